/*
 * Creates the dialogs a game scene asks for, sets their numbers and callbacks where they take any,
 * and returns them as plain nodes. The caller still has to add the returned node, except for the
 * boost panel, which is placed in its parent here. In the other direction, passTap takes such a
 * node, finds its concrete type by casting and reports the screen point of the button that gets
 * past it. No state is kept between calls.
 */
#include "games/GameDialogs.h"

#include "dialogs/FiveAKindDialog.h"
#include "dialogs/FreeSpinDialog.h"
#include "dialogs/LevelupDialog.h"
#include "dialogs/MegaWinDialog.h"
#include "dialogs/OptionDialog.h"
#include "dialogs/PaytableDialog.h"
#include "dialogs/RateDialog.h"
#include "dialogs/WinDialogFS.h"
#include "dialogs/history/PlayReminderDialog.h"
#include "dialogs/store/BoostDialog.h"
#include "dialogs/store/StoreDialog.h"
#include "games/Booster.h"
#include "games/bonus/BonusDialog.h"
#include "stage/base/Log.h"
#include "stage/sprites/Sprite.h"
#include "stage/ui/MenuItemSprite.h"
#include "utils/Util.h"
#include "utils/comp/BMFontEx.h"

namespace {

// Half the content size is the centre in the node's own space: a 100 by 40 button gives (50, 20),
// which is then converted to screen coordinates.
stage::Vec2 centreOf(const stage::Node* node) {
    const stage::Size& size = node->getContentSize();
    return node->convertToWorldSpace(stage::Vec2(size.width / 2, size.height / 2));
}

}  // namespace

// The win goes to the log only; the dialog is not given the amount.
stage::Node* GameDialogs::fiveAKind(int64_t win) {
    stage::log("dialog: five of a kind %lld", static_cast<long long>(win));
    return FiveAKindDialog::create();
}

stage::Node* GameDialogs::megaWin(int64_t win) {
    stage::log("dialog: mega win %lld", static_cast<long long>(win));
    return MegaWinDialog::create();
}

stage::Node* GameDialogs::freeSpins(int count) {
    stage::log("dialog: %d free spins", count);
    return FreeSpinDialog::create();
}

stage::Node* GameDialogs::freeSpinTotal(int64_t total) {
    stage::log("dialog: free spins won %lld", static_cast<long long>(total));
    WinDialogFS* dialog = WinDialogFS::create();
    if (dialog) dialog->getAmount()->update2Value(total, false);
    return dialog;
}

stage::Node* GameDialogs::levelUp(int level, int64_t reward, const Done& done) {
    stage::log("dialog: level %d, reward %lld", level, static_cast<long long>(reward));
    LevelupDialog* dialog = LevelupDialog::create();
    // Without a dialog, done is never stored and so never runs; a caller waiting for it has to
    // check for nullptr.
    if (!dialog) return nullptr;
    dialog->getLevelLabel()->update2Value(level, true);
    dialog->getRewardLabel()->update2Value(reward, true);
    dialog->dismissCallback = done;
    return dialog;
}

stage::Node* GameDialogs::bonus(const std::vector<std::string>& names,
                                const std::vector<stage::Vec2>& positions, const Done& done) {
    BonusDialog* intro = BonusDialog::create();
    if (!intro) return nullptr;
    intro->callback = done;
    intro->prepare(names, positions);
    return intro;
}

stage::Node* GameDialogs::rate() {
    stage::log("dialog: rate");
    return RateDialog::create();
}

stage::Node* GameDialogs::store(int kind) {
    // Any kind other than 2, not just 1, opens the coins tab.
    return StoreDialog::create(kind == 2 ? StoreDialog::kGemsTab : StoreDialog::kCoinsTab);
}

stage::Node* GameDialogs::options() {
    return OptionDialog::create();
}

stage::Node* GameDialogs::paytable(int machine) {
    return PaytableDialog::create(machine);
}

stage::Node* GameDialogs::playReminder(double playedSeconds, int64_t coins, const Done& keepPlaying,
                                       const Done& toLobby) {
    return PlayReminderDialog::create(playedSeconds, coins, keepPlaying, toLobby);
}

stage::Node* GameDialogs::boost(stage::Node* parent, int current, const Done& buy,
                                const std::function<void(int)>& select, const Done& cancel) {
    // The wrappers capture copies, because the buttons are pressed long after the references
    // passed in are gone. They call the functions untested, so buy, select and cancel must all be
    // set.
    BoostDialog* dialog = BoostDialog::create(
        current, [buy](stage::Ref*) { buy(); },
        [select](stage::Ref* sender) { select(Booster::fromSender(sender)); },
        [cancel](stage::Ref*) { cancel(); });
    if (dialog) dialog->placeIn(parent);
    return dialog;
}

// Points are on the screen. Celebrations that leave by themselves wait for nothing.
bool GameDialogs::passTap(stage::Node* dialog, stage::Vec2* at) {
    if (auto* levelup = dynamic_cast<LevelupDialog*>(dialog)) {
        // A dialog already closing needs no second tap, so the point is left untouched.
        if (levelup->isDismissing()) return false;
        *at = centreOf(levelup->getCloseButton());
        return true;
    }
    if (auto* rate = dynamic_cast<RateDialog*>(dialog)) {
        *at = centreOf(rate->getNoThanksButton());
        return true;
    }
    if (auto* store = dynamic_cast<StoreDialog*>(dialog)) {
        *at = centreOf(store->getCloseButton());
        return true;
    }
    if (auto* win = dynamic_cast<WinDialog*>(dialog)) {
        *at = centreOf(win->getCloseButton());
        return true;
    }
    if (auto* reminder = dynamic_cast<PlayReminderDialog*>(dialog)) {
        if (reminder->isDismissing()) return false;
        *at = centreOf(reminder->getKeepButton());
        return true;
    }
    // A null dialog ends here too, since every cast of nullptr fails.
    return false;
}
