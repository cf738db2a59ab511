/*
 * Lays out the options panel and ties its controls to stored settings. The toggles take their
 * first state from the store and write each change back at once, so there is nothing to save on
 * closing. The user's identifier is asked for from the host and arrives later through a callback
 * that writes into a label; onExit drops that request, because the label does not outlive the
 * dialog.
 */
#include "dialogs/OptionDialog.h"

#include <json/json.h>

#include "bridge/Dispather.h"
#include "bridge/HostMethods.h"
#include "data/PlayReminder.h"
#include "dialogs/DialogParts.h"
#include "dialogs/history/HistoryDialog.h"
#include "stage/base/Create.h"
#include "stage/labels/Label.h"
#include "stage/ui/Menu.h"
#include "stage/ui/MenuItemSprite.h"
#include "stage/ui/MenuItemToggle.h"
#include "utils/Util.h"

namespace {

const char* const kNotify = "notify_on";
const char* const kMusic = "music_on";
const char* const kSound = "sound_on";
// These follow the order in which _toggle passes its two images; swapping the images without these
// numbers would show each option reversed.
const unsigned kOn = 0;  // toggle states: the "on" image first
const unsigned kOff = 1;
const float kToggleX = 1265;
const float kReminderX = 1395;
const float kReminderFromTop = 214.5f;

// The reminder toggle's state of a setting: its place among the choices.
unsigned reminderState(int minutes) {
    // Counts the places passed until the setting is found: if 30 is the second choice, 30 gives
    // state 1. The result serves as an image index, so the reminder's images must stand in the
    // same order as the choices.
    unsigned state = 0;
    for (int choice : PlayReminder::kChoices) {
        if (choice == minutes) return state;
        ++state;
    }
    // A stored value that is not among the choices shows as the first state; the setting itself is
    // left as it is.
    return 0;
}

}  // namespace

OptionDialog* OptionDialog::create() {
    return stage::makeAutoreleased(new OptionDialog(), &OptionDialog::init);
}

void OptionDialog::layout(stage::Layer* content) {
    DialogParts::largePanel(content);
    DialogParts::image(content, "img_option_title.png", 973, 214.5f);
    DialogParts::image(content, "img_option_content.png", 641.5f, 673);
    _addButtons(content);
    _addToggles(content);
    // The volumes follow the stored options from the moment the dialog opens.
    Util::setOpt(kMusic, Util::getOpt(kMusic));
    Util::setOpt(kSound, Util::getOpt(kSound));
    _uuid = stage::Label::createWithSystemFont("", "arial.ttf", 40);
    _uuid->setPosition(897, kFIXED_HEIGHT - 1050);
    content->addChild(_uuid);
    // Asked last, so that the label exists whenever the reply comes.
    _askUuid();
}

void OptionDialog::_addButtons(stage::Layer* content) {
    // The close button's hit area is twice its picture, the others' equals theirs. The modal must
    // exist before this runs, as each button is made known to it.
    DialogParts::button(content, _modal, "btn_close.png", 1586.5f, 192.5f, 2, [this]() { _dimiss(); });
    DialogParts::button(content, _modal, "btn_option_rate.png", 1266, 821.5f, 1, []() {
        Dispather::review();
        Util::disableRateCounter();  // the rating request is never shown again
    });
    DialogParts::button(content, _modal, "btn_option_email.png", 1266, 963.5f, 1,
                        []() { Dispather::email(); });
    HistoryDialog::addEntryButton(content, _modal, this);
}

void OptionDialog::_addToggles(stage::Layer* content) {
    _notify = _toggle(kNotify, 398.5f, false);
    _music = _toggle(kMusic, 538.5f, true);
    _sound = _toggle(kSound, 679.5f, true);
    _reminder = _reminderToggle();
    stage::Menu* menu = stage::Menu::create(_notify, _music, _sound, _reminder, nullptr);
    // With the menu at the origin, the positions given to the toggles count directly in the
    // content layer.
    menu->setPosition(0, 0);
    content->addChild(menu);
}

stage::MenuItemToggle* OptionDialog::_toggle(const std::string& key, float fromTop, bool withSound) {
    // The key is captured by value: the callback outlives this call, and a reference to the
    // parameter would dangle by the first tap.
    auto callback = [key, withSound](stage::Ref*) {
        if (withSound) Util::playEffect("sfx/button");
        // Only the stored option is flipped here. The picture relies on the item's own step to its
        // next state, so the two agree because they start out equal below.
        Util::setOpt(key, !Util::getOpt(key));
    };
    stage::MenuItemToggle* toggle = stage::MenuItemToggle::createWithCallback(
        callback, Util::cretaeMenuItem("toggle_on.png", nullptr, false),
        Util::cretaeMenuItem("toggle_off.png", nullptr, false), nullptr);
    toggle->setSelectedIndex(Util::getOpt(key) ? kOn : kOff);
    toggle->setPosition(kToggleX, kFIXED_HEIGHT - fromTop);
    return toggle;
}

// Off, every 30 and every 60 minutes of play, in the order of PlayReminder's choices.
stage::MenuItemToggle* OptionDialog::_reminderToggle() {
    auto callback = [](stage::Ref* sender) {
        Util::playEffect("sfx/button");
        // The next choice is worked out from the stored minutes, not from the picture, and the
        // picture is then set from what was stored. The toggle thus shows the real setting even if
        // its own step had led elsewhere.
        PlayReminder::setMinutes(PlayReminder::nextChoice(PlayReminder::minutes()));
        static_cast<stage::MenuItemToggle*>(sender)->setSelectedIndex(reminderState(PlayReminder::minutes()));
    };
    stage::MenuItemToggle* toggle = stage::MenuItemToggle::createWithCallback(
        callback, Util::cretaeMenuItem("btn_reminder_off.png", nullptr, false),
        Util::cretaeMenuItem("btn_reminder_30.png", nullptr, false),
        Util::cretaeMenuItem("btn_reminder_60.png", nullptr, false), nullptr);
    toggle->setSelectedIndex(reminderState(PlayReminder::minutes()));
    toggle->setPosition(kReminderX, kFIXED_HEIGHT - kReminderFromTop);
    return toggle;
}

// Finds a toggle by the key of its setting; an unknown key gives nullptr, so callers must check.
stage::MenuItemToggle* OptionDialog::getToggle(const std::string& key) const {
    if (key == kNotify) return _notify;
    if (key == kMusic) return _music;
    if (key == kSound) return _sound;
    if (key == PlayReminder::kKey) return _reminder;
    return nullptr;
}

void OptionDialog::_askUuid() {
    stage::Label* label = _uuid;
    Dispather::getUUID([label](const Json::Value& reply) {
        // The object test comes first because looking up a member by name is not valid on every
        // kind of JSON value. A reply without a string "uuid" leaves just the prefix "UUID:".
        std::string uuid = reply.isObject() && reply["uuid"].isString() ? reply["uuid"].asString() : "";
        label->setString("UUID:" + uuid);
    });
}

// The reply's callback holds a bare pointer to the label and does not keep it alive, so the
// request must be dropped on every way out, not just after the close button.
void OptionDialog::onExit() {
    // The reply may come after the dialog (and its label) are gone.
    Dispather::reset(HostMethods::kGetUUID);
    DialogInterface::onExit();
}
