/*
 * Registers gallery entries that open the history dialog, and the play reminder, on made-up data.
 * spins runs fixed reel windows through a real engine by way of decided, so the paying lines, wins
 * and features shown are the engine's own results; money is a hand-written list. The entries
 * registered by addTo build their dialog when the gallery calls them, bring it to the wanted view
 * and attach it through over.
 */
#include "dialogs/history/HistorySamples.h"

#include <string>

#include "data/SpinCost.h"
#include "dialogs/DialogGallery.h"
#include "dialogs/history/HistoryDialog.h"
#include "dialogs/history/PlayReminderDialog.h"
#include "korvel/engine.h"
#include "korvel/machine_config.h"
#include "stage/base/Log.h"
#include "stage/scene/Node.h"

namespace {

const int kZOrder = 11;
const int64_t kFirstAt = 1767434400;  // a sample afternoon
const uint32_t kColors[] = {0xffc040, 0x60e0ff, 0xff70c0, 0x90ff70, 0xc0a0ff};

struct SampleSpin {
    std::vector<std::string> reels;  // codes top first, one text per column
    int64_t bet;
    int type;
    int booster;
    bool recovered;
};

// Builds a history record from a fixed window: the sample supplies the stake, type, booster and
// recovered mark, and the engine's result supplies the cells, paid lines and features.
HistorySpin decided(const korvel::engine& engine, const SampleSpin& sample, int64_t at) {
    const korvel::result result = engine.spin_debug(sample.reels, sample.bet);
    HistorySpin spin;
    spin.at = at;
    spin.machine = 1;
    spin.betPerLine = sample.bet;
    spin.lines = static_cast<int>(engine.parser.paylines.size());
    spin.spinType = sample.type;
    spin.booster = sample.booster;
    spin.recovered = sample.recovered;
    for (const korvel::reel& reel : result.window.reels) {
        std::vector<int> cells;
        for (const korvel::usymbol& cell : reel.codes) cells.push_back(cell.code);
        spin.window.push_back(cells);
    }
    const auto& paylines = engine.parser.paylines;
    for (const korvel::outcome& o : result.outcomes) {
        if (!o.is_win) continue;
        PaidLine line;
        // An outcome carries the payline itself and not its number, so the number is found by
        // comparing it with the engine's list.
        for (size_t i = 0; i < paylines.size(); ++i) {
            if (paylines[i] == o.payline) line.line = static_cast<int>(i);
        }
        // Counts the nonzero cells: a lookline of 1, 1, 1, 0, 0 adds 3.
        for (int look : o.lookline) line.length += look != 0;
        line.pay = o.payout;
        // Picked by the number of lines collected so far, hence before the push: the first takes
        // colour 0, and the sixth, 5 % 5, takes colour 0 again.
        line.color = kColors[spin.paidLines.size() % 5];
        spin.paidLines.push_back(line);
    }
    // Only the fields set here are filled in for SpinCost::win, which works out the win from the
    // booster, type and payout.
    PendingSpin paid;
    paid.booster = sample.booster;
    paid.spinType = sample.type;
    paid.payout = result.payout;
    spin.win = SpinCost::win(paid);
    for (const korvel::wicombination& rule : result.wicombinations) spin.features.push_back(rule.code);
    return spin;
}

LedgerEntry entry(const char* reason, int64_t chips, int64_t gems, int64_t at) {
    LedgerEntry e;
    e.reason = reason;
    e.chips = chips;
    e.gems = gems;
    e.at = at;
    return e;
}

// Passes a null dialog through without attaching it, so a failed create reaches the gallery as
// null.
stage::Node* over(stage::Node* parent, stage::Node* dialog) {
    if (dialog) parent->addChild(dialog, kZOrder);
    return dialog;
}

}  // namespace

std::vector<HistorySpin> HistorySamples::spins() {
    korvel::engine engine;
    // Without a configured engine there are no samples, and the dialog then shows its empty list.
    // The machine set up here is the one that decided writes into its records.
    if (!korvel::machine_config::configure(engine, 1, 1).ok()) return {};
    const SampleSpin samples[] = {
        {{"1,2,3,4", "1,5,6,7", "1,2,8,9", "10,3,2,1", "4,5,6,7"}, 100, 1, 0, false},
        {{"2,2,3,4", "5,2,6,7", "8,9,2,1", "3,4,5,6", "7,8,9,10"}, 100, 2, 0, false},
        {{"1,2,3,4", "5,6,7,8", "1,2,3,4", "5,6,7,8", "9,9,9,9"}, 100, 2, 0, false},
        {{"1,2,3,4", "1,2,3,4", "1,2,3,4", "1,2,3,4", "1,2,3,4"}, 200, 1, 3, false},
        {{"4,12,3,4", "5,6,12,8", "12,2,3,4", "5,6,7,8", "9,9,9,9"}, 50, 1, 0, true},
        {{"7,7,3,4", "7,7,6,5", "7,2,3,4", "5,6,7,8", "9,10,9,1"}, 50, 3, 0, false},
        {{"3,3,3,4", "5,3,7,8", "3,2,1,4", "5,6,7,8", "9,9,9,9"}, 50, 3, 0, false},
        {{"1,2,3,4", "5,6,7,8", "9,10,1,2", "3,4,5,6", "7,8,9,10"}, 50, 1, 0, false},
    };
    std::vector<HistorySpin> spins;
    // With eight samples this starts 480 seconds after kFirstAt. Each step goes back 47 before
    // use, so the times run from +433 down to +104: newest first, as the dialog expects.
    int64_t at = kFirstAt + 60 * static_cast<int64_t>(std::size(samples));
    for (const SampleSpin& sample : samples) spins.push_back(decided(engine, sample, at -= 47));
    return spins;
}

std::vector<LedgerEntry> HistorySamples::money() {
    // Also newest first, and older than the sample spins. Amounts are signed: the last entry
    // spends 2 gems.
    return {entry("purchase", 140000, 0, kFirstAt - 300), entry("mini", 2690, 0, kFirstAt - 3900),
            entry("chest", 0, 1, kFirstAt - 4000),        entry("refund", 50000, 20, kFirstAt - 86400),
            entry("video", 500, 0, kFirstAt - 90000),     entry("bonus", 18000, 0, kFirstAt - 93000),
            entry("speedup", 0, -2, kFirstAt - 99000)};
}

void HistorySamples::addTo() {
    DialogGallery::add("history", [](stage::Node* parent) -> stage::Node* {
        return over(parent, HistoryDialog::create(spins(), money()));
    });
    DialogGallery::add("history_spin", [](stage::Node* parent) -> stage::Node* {
        HistoryDialog* dialog = HistoryDialog::create(spins(), money());
        // The fourth sample, with a booster of 3 and five equal columns. The view can be chosen
        // before the dialog has a parent; with no samples the index is out of range and the list
        // stays.
        if (dialog) dialog->showSpin(3);
        return over(parent, dialog);
    });
    DialogGallery::add("history_free", [](stage::Node* parent) -> stage::Node* {
        HistoryDialog* dialog = HistoryDialog::create(spins(), money());
        if (dialog) dialog->showSpin(5);  // the sixth sample, a free spin
        return over(parent, dialog);
    });
    DialogGallery::add("history_money", [](stage::Node* parent) -> stage::Node* {
        HistoryDialog* dialog = HistoryDialog::create(spins(), money());
        if (dialog) dialog->showTab(HistoryDialog::Tab::Money);
        return over(parent, dialog);
    });
    DialogGallery::add("reminder", [](stage::Node* parent) -> stage::Node* {
        PlayReminderDialog* dialog = nullptr;
        // Both callbacks only write to the log, so the gallery can show the dialog without a
        // running game behind it.
        dialog = PlayReminderDialog::create(
            1830, -4500, [] { stage::log("dialog gallery: keep playing"); },
            [] { stage::log("dialog gallery: back to the lobby"); });
        return over(parent, dialog);
    });
}
