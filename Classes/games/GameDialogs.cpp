#include "games/GameDialogs.h"

#include "games/PlaceholderDialog.h"
#include "utils/Util.h"

namespace {

// Celebrations close on their own, as the finished ones will.
constexpr float kCelebration = 3.0f;

PlaceholderDialog* placeholder(const std::string& caption, float autoClose,
                               const GameDialogs::Done& done = {}) {
    PlaceholderDialog* dialog = PlaceholderDialog::create(caption, autoClose);
    if (dialog && done) dialog->dismissCallback = done;
    return dialog;
}

}  // namespace

stage::Node* GameDialogs::fiveAKind(int64_t win) {
    return placeholder("FIVE OF A KIND " + Util::formatMoney2(win, false), kCelebration);
}

stage::Node* GameDialogs::megaWin(int64_t win) {
    return placeholder("MEGA WIN " + Util::formatMoney2(win, false), kCelebration);
}

stage::Node* GameDialogs::freeSpins(int count) {
    return placeholder(std::to_string(count) + " FREE SPINS", kCelebration);
}

stage::Node* GameDialogs::freeSpinTotal(int64_t total) {
    return placeholder("FREE SPINS WIN " + Util::formatMoney2(total, false), kCelebration);
}

stage::Node* GameDialogs::levelUp(int level, int64_t reward, const Done& done) {
    return placeholder("LEVEL " + std::to_string(level) + " +" + Util::formatMoney2(reward, false),
                       kCelebration, done);
}

stage::Node* GameDialogs::bonus(const std::vector<std::string>&, const std::vector<stage::Vec2>&,
                                const Done& done) {
    return placeholder("BONUS", 0, done);
}

stage::Node* GameDialogs::rate() {
    return placeholder("RATE US", 0);
}

stage::Node* GameDialogs::store(int kind) {
    return placeholder(kind == 2 ? "GEM STORE" : "COIN STORE", 0);
}

stage::Node* GameDialogs::options() {
    return placeholder("OPTIONS", 0);
}

stage::Node* GameDialogs::paytable(int machine) {
    return placeholder("PAY TABLE " + std::to_string(machine), 0);
}

stage::Node* GameDialogs::boost(int, const Done&, const std::function<void(int)>&, const Done&) {
    return placeholder("BOOSTERS", 0);
}

bool GameDialogs::passTap(stage::Node* dialog, stage::Vec2* at) {
    auto* shown = dynamic_cast<PlaceholderDialog*>(dialog);
    if (!shown || shown->isClosing()) return false;
    *at = stage::Vec2(kFIXED_WIDTH / 2, kFIXED_HEIGHT / 2);
    return true;
}
