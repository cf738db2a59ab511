/*
 * Shows the played time and the session's coin result on a small panel with two buttons. The
 * constructor only stores the values and callbacks; layout turns them into labels and buttons.
 * Both buttons end in _choose, which lets one choice through, closes the dialog and then calls the
 * owner.
 */
#include "dialogs/history/PlayReminderDialog.h"

#include "dialogs/DialogParts.h"
#include "stage/base/Create.h"
#include "stage/labels/Label.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

namespace {

const float kButtonsFromTop = 768.5f;
const float kTextX = 939;

// Only exactly 1 takes the singular, so zero reads "0 minutes".
std::string count(int64_t value, const char* one, const char* many) {
    return std::to_string(value) + " " + (value == 1 ? one : many);
}

// Heights are given from the top of the design and flipped here, because the stage's y grows
// upwards.
stage::Label* centred(stage::Node* parent, const std::string& text, float fromTop) {
    stage::Label* label = stage::Label::createWithTTF(text, "arial.ttf", 46, stage::TextHAlignment::CENTER);
    label->setPosition(kTextX, kFIXED_HEIGHT - fromTop);
    parent->addChild(label);
    return label;
}

}  // namespace

PlayReminderDialog* PlayReminderDialog::create(double playedSeconds, int64_t coins, Choice keepPlaying,
                                               Choice toLobby) {
    return stage::makeAutoreleased(
        new PlayReminderDialog(playedSeconds, coins, std::move(keepPlaying), std::move(toLobby)),
        &PlayReminderDialog::init);
}

PlayReminderDialog::PlayReminderDialog(double playedSeconds, int64_t coins, Choice keepPlaying,
                                       Choice toLobby)
    : _seconds(playedSeconds),
      _amount(coins),
      _keepPlaying(std::move(keepPlaying)),
      _toLobby(std::move(toLobby)) {}

// Seconds are cut to whole minutes, never rounded up. 3900 s is 65 minutes and reads "1 hour 5
// minutes"; 7200 s drops the empty minutes and reads "2 hours"; 59 s has no hours, so the minutes
// stay and it reads "0 minutes".
std::string PlayReminderDialog::playedText(double seconds) {
    const int64_t minutes = static_cast<int64_t>(seconds / 60);
    const int64_t hours = minutes / 60;
    std::string text = "You have played ";
    if (hours > 0) text += count(hours, "hour", "hours") + (minutes % 60 ? " " : "");
    if (minutes % 60 || hours == 0) text += count(minutes % 60, "minute", "minutes");
    return text + ".";
}

std::string PlayReminderDialog::coinsText(int64_t coins) {
    // The word says which way; a sign as well would read as a double negative.
    if (coins < 0) return "Coins lost: " + Util::formatMoney2(-coins, false);
    return "Coins won: " + Util::formatMoney2(coins, false);
}

void PlayReminderDialog::layout(stage::Layer* content) {
    DialogParts::smallPanel(content);
    DialogParts::image(content, "img_reminder_title.png", 944.5f, 330);
    _played = centred(content, playedText(_seconds), 480);
    _coins = centred(content, coinsText(_amount), 570);
    _keep = DialogParts::button(content, _modal, "btn_keep_playing.png", 689, kButtonsFromTop, 1,
                                [this]() { _choose(_keepPlaying); });
    _lobby = DialogParts::button(content, _modal, "btn_back_lobby.png", 1192, kButtonsFromTop, 1,
                                 [this]() { _choose(_toLobby); });
}

void PlayReminderDialog::_choose(const Choice& choice) {
    // Two taps in one frame choose once.
    if (_chosen) return;
    // Set before closing and before the callback, so a tap arriving during either is ignored.
    _chosen = true;
    _dimiss();
    // The reference points at a member of this dialog, so it is valid only while the dialog
    // exists. An empty callback just closes.
    if (choice) choice();
}
