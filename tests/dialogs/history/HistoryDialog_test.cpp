/*
 * Taps through the spin history dialog on a headless scene and compares the text it shows with
 * what was played. Most tests charge and settle spins through the data centre first and open the
 * dialog afterwards, so its rows come from recorded play; two hand made-up spins straight to
 * create() to reach states that are awkward to play into. Ledger lists run oldest first while the
 * dialog's rows run newest first, so expected values are walked backwards. Taps go to fixed screen
 * positions or node centres, which ties the tests to the dialog's layout.
 */
#include "dialogs/history/HistoryDialog.h"

#include <gtest/gtest.h>

#include <iterator>

#include "../DialogFixture.h"
#include "data/Ledger.h"
#include "data/LedgerWords.h"
#include "data/SpinHistory.h"
#include "dialogs/OptionDialog.h"
#include "dialogs/PaytableDialog.h"
#include "dialogs/history/HistoryWindow.h"
#include "games/MachineCatalogue.h"
#include "stage/labels/Label.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

namespace {

class HistoryDialogTest : public DialogFixture {
  protected:
    // The games draw a recalled spin, as the game's start registers them.
    void SetUp() override {
        DialogFixture::SetUp();
        HistoryWindow::setMachineLook(&MachineCatalogue::presentation);
    }
    // Opens the dialog as a child of the scene, which keeps it alive, and runs one second so that
    // it has settled before a test taps it. A test that reads the dialog after it closes must
    // retain it first.
    HistoryDialog* open() {
        HistoryDialog* dialog = HistoryDialog::create();
        scene->addChild(dialog, 11);
        harness.advanceSeconds(1.0f);
        return dialog;
    }
    // Takes y measured down from the top edge and turns it into the stage's upward y, so fromTop
    // 988 becomes kFIXED_HEIGHT - 988.
    void tapAt(float x, float fromTop) { harness.tap(stage::Vec2(x, kFIXED_HEIGHT - fromTop)); }
    // Converts the middle of the node's own box to world space, so it works for a node nested in
    // moved or scaled parents.
    void tapCentre(stage::Node* node) {
        const stage::Size size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(stage::Vec2(size.width / 2, size.height / 2)));
    }
    // Next and previous sit 360 to either side of the back button at x 969.5. The same two buttons
    // turn pages in the list and step between spins in the one-spin view.
    void next() { tapAt(1329.5f, 988); }
    void prev() { tapAt(609.5f, 988); }
    // One spin on machine 2 at 50 lines, charged and paid through the data centre.
    void playSpin(int spinType, int64_t betPerLine, int64_t payout) {
        // The charge must come before the settlement: the first writes the "spin" entry and the
        // second the "win" entry right after it, the pair that the ledger checks look for. A paid
        // spin costs betPerLine x 50, so a bet of 10 takes 500 chips.
        PendingSpin spin;
        spin.machine = 2;
        spin.betPerLine = betPerLine;
        spin.lines = 50;
        spin.spinType = spinType;
        spin.payout = payout;
        spin.window = "window,\nrow 0:1,2,3,4,5,\n";
        // A failed ASSERT here leaves only this helper, not the calling test, which then goes on
        // with fewer spins recorded.
        ASSERT_TRUE(centre->chargeSpin(spin));
        ASSERT_TRUE(centre->settleSpin());
    }
    // Tapped spins at bets 10, 20, 30 ... with the given payouts, oldest first.
    void playSession(const std::vector<int64_t>& payouts) {
        // Each spin gets its own bet so that a row can be matched to one spin even where payouts
        // repeat, as the zeros do. The bet starts at 10 again on each call.
        int64_t bet = 10;
        for (int64_t payout : payouts) {
            playSpin(1, bet, payout);
            bet += 10;
        }
    }
    static bool contains(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

TEST_F(HistoryDialogTest, ListsTheSessionsSpinsNewestFirstWithTheLedgersAmountsAndPages) {
    setAmounts(500000, 10);
    playSession({0, 150, 0, 4000, 20, 0, 900, 70});
    // What the ledger says, newest first: each charge and the win that follows it.
    std::vector<std::pair<int64_t, int64_t>> ledger;  // (bet, win)
    const std::vector<LedgerEntry> entries = Ledger::latest(100);
    // Walks from the newest entry to the oldest. The condition tests i before lowering it, so the
    // body sees size - 1 down to 1 and entries[i - 1] stays in range; an empty list skips the
    // body. The charge is stored as a negative amount and is negated to give the bet.
    for (size_t i = entries.size(); i-- > 1;) {
        if (entries[i].reason == "win" && entries[i - 1].reason == "spin")
            ledger.push_back({-entries[i - 1].chips, entries[i].chips});
    }
    // Three of the eight spins paid nothing, so this also shows that a payout of 0 still leaves a
    // "win" entry.
    ASSERT_EQ(ledger.size(), 8u);

    HistoryDialog* dialog = open();
    EXPECT_EQ(dialog->pageCount(), 2);
    // rowTexts() gives the rows of the page being shown, so the second page has to be opened and
    // its rows appended to get all eight.
    std::vector<std::string> rows = dialog->rowTexts();
    next();
    EXPECT_EQ(dialog->getPage(), 1);
    for (const std::string& row : dialog->rowTexts()) rows.push_back(row);
    ASSERT_EQ(rows.size(), 8u);
    for (size_t i = 0; i < rows.size(); ++i) {
        // The space after the amount stops a bet from matching the start of a longer number.
        EXPECT_TRUE(contains(rows[i], "Bet " + Util::formatMoney2(ledger[i].first, false) + " ")) << rows[i];
        EXPECT_TRUE(contains(rows[i], "Win " + Util::formatMoney2(ledger[i].second, false))) << rows[i];
        EXPECT_TRUE(contains(rows[i], "Machine 2")) << rows[i];
    }
    EXPECT_EQ(ledger.front(), std::make_pair(int64_t{4000}, int64_t{70})) << "the newest: bet 80 x 50";

    next();
    EXPECT_EQ(dialog->getPage(), 1) << "no page after the last";
    prev();
    prev();
    EXPECT_EQ(dialog->getPage(), 0) << "none before the first";

    // Newest first the payouts read 70, 900, 0, 20, 4000, so row 4 is the fourth spin played: bet
    // 40 x 50 lines = 2,000 charged and 4,000 won.
    tapCentre(dialog->rowButtons()[4]);
    EXPECT_EQ(dialog->getSpinShown(), 4);
    EXPECT_TRUE(contains(dialog->detailText(), "Win 4,000"));
    EXPECT_TRUE(contains(dialog->detailText(), "Spin win +4,000 coins")) << dialog->detailText();
    // The bytes are the UTF-8 minus sign, not a hyphen. The literal is split because a hex escape
    // takes in every hex digit after it, and would swallow the 2 of "2,000".
    EXPECT_TRUE(contains(dialog->detailText(),
                         "Spin \xE2\x88\x92"
                         "2,000 coins"))
        << dialog->detailText();
    next();
    EXPECT_EQ(dialog->getSpinShown(), 5) << "next goes to the spin before it";
    tapAt(969.5f, 988);  // back
    EXPECT_EQ(dialog->getSpinShown(), -1);
    EXPECT_EQ(dialog->getPage(), 0);
    dialog->retain();    // a closed dialog is freed; held so that its parent can be read
    tapAt(969.5f, 988);  // back again closes
    harness.advanceSeconds(0.5f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    dialog->release();
    EXPECT_TRUE(missingAssets().empty());
}

TEST_F(HistoryDialogTest, AFreeSpinReadsAsAFreeSpinAndTheOthersAsTheirBet) {
    setAmounts(500000, 10);
    struct Case {
        int spinType;
        const char* row;     // part of its line in the list
        const char* detail;  // part of the one-spin view
    };
    // Played oldest first, each at 100 x 50 lines and paying 300.
    const Case cases[] = {
        {1, "   Machine 2   Bet 5,000   Win 300", "Machine 2, Spin\nBet 100 x 50 lines\nWin 300\n"},
        {2, "   Machine 2   Bet 5,000   Win 300", "Machine 2, Auto spin\nBet 100 x 50 lines\nWin 300\n"},
        {3, "   Machine 2   Free spin   Win 300",
         "Machine 2, Free spin\nFree spin at 100 x 50 lines\nWin 300\n"},
    };
    for (const Case& c : cases) playSpin(c.spinType, 100, 300);
    // The last two entries are the free spin's charge and win, oldest first, so front() is the
    // charge. Its amount of 0 means the bet of 100 x 50 cannot be read back from the ledger entry.
    const std::vector<LedgerEntry> entries = Ledger::latest(2);
    ASSERT_EQ(entries.front().reason, "spin");
    EXPECT_EQ(entries.front().chips, 0) << "the free spin charged nothing, which once read as Bet 0";

    HistoryDialog* dialog = open();
    const std::vector<std::string> rows = dialog->rowTexts();
    ASSERT_EQ(rows.size(), std::size(cases));
    for (size_t i = 0; i < rows.size(); ++i) {
        // With three cases, row 0 is matched with cases[2], the free spin, and row 2 with
        // cases[0].
        const Case& c = cases[std::size(cases) - 1 - i];  // the list is newest first
        EXPECT_TRUE(contains(rows[i], c.row)) << rows[i];
        tapCentre(dialog->rowButtons()[i]);
        ASSERT_EQ(dialog->getSpinShown(), static_cast<int>(i));
        EXPECT_TRUE(contains(dialog->detailText(), c.detail)) << dialog->detailText();
        // The row buttons belong to the list, so the list must be showing again before the next
        // row is tapped.
        dialog->backToList();
    }
}

TEST_F(HistoryDialogTest, TheOtherMoneyTabListsTheEntriesThatAreNotSpinsInWords) {
    setAmounts(100000, 10);
    playSession({300});
    // The change carries a net 1, while its row is expected to spell out both sides, 2 gems paid
    // and 3 received.
    LedgerChange chest{"chest", "chest:1", 0, 1, 0, {}, false};
    ASSERT_EQ(centre->applyChange(chest), ChangeStatus::Applied);
    // This spin falls between the chest and the purchase, so finding those two in neighbouring
    // rows shows that spins are left out of the tab.
    playSession({0});
    centre->addChips(140000, "purchase");

    HistoryDialog* dialog = open();
    tapAt(1180, 318);
    EXPECT_EQ(dialog->getTab(), HistoryDialog::Tab::Money);
    const std::vector<std::string> rows = dialog->rowTexts();
    // Only the two newest rows are pinned; older entries that are not spins may follow them.
    ASSERT_GE(rows.size(), 2u);
    EXPECT_TRUE(contains(rows[0], "Store purchase +140,000 coins")) << rows[0];
    EXPECT_TRUE(contains(rows[1],
                         "Chest \xE2\x88\x92"
                         "2 gems, +3 gems"))
        << rows[1];
    for (const std::string& row : rows) EXPECT_FALSE(contains(row, "Spin")) << row;
    tapAt(760, 318);
    EXPECT_EQ(dialog->getTab(), HistoryDialog::Tab::Spins);
    EXPECT_EQ(dialog->rowTexts().size(), 2u);
}

TEST_F(HistoryDialogTest, ARecoveredSpinSaysSo) {
    HistorySpin recovered;
    recovered.machine = 1;
    recovered.recovered = true;
    // The second spin is left at its defaults as a control: exactly one mark must appear, so the
    // label depends on the flag of its own spin.
    HistoryDialog* dialog = HistoryDialog::create({recovered, HistorySpin{}}, {});
    scene->addChild(dialog, 11);
    harness.advanceSeconds(1.0f);
    int marks = 0;
    for (stage::Label* label : harness.findAllByType<stage::Label>())
        marks += label->getString() == "recovered";
    EXPECT_EQ(marks, 1);
    dialog->showSpin(0);
    EXPECT_TRUE(contains(dialog->detailText(), "(recovered)"));
}

TEST_F(HistoryDialogTest, ASpinOfAMachineWhoseArtIsNotInstalledShowsItsCodes) {
    HistorySpin spin;
    spin.machine = 4;  // its art comes in a package this pack has not unpacked
    // Five groups of four codes. 13 occurs once among the twenty, so exactly one label reading
    // "13" shows that the codes are drawn, and drawn once.
    spin.window = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 1, 2, 3}, {4, 5, 6, 7}};
    spin.paidLines = {{0, 3, 40, 0xff0000}};
    HistoryDialog* dialog = HistoryDialog::create({spin}, {});
    scene->addChild(dialog, 11);
    dialog->showSpin(0);
    harness.advanceSeconds(1.0f);
    ASSERT_NE(dialog->getWindow(), nullptr);
    EXPECT_EQ(dialog->getWindow()->getLines().size(), 1u);
    int codes = 0;
    for (stage::Label* label : harness.findAllByType<stage::Label>()) codes += label->getString() == "13";
    EXPECT_EQ(codes, 1);
    // The message is evaluated only when the check fails, which is when the list has a front() to
    // read.
    EXPECT_TRUE(missingAssets().empty()) << missingAssets().front();
}

TEST_F(HistoryDialogTest, ThePayTableAndTheOptionsOpenItAboveThemselves) {
    const std::function<stage::Node*()> owners[] = {[] { return PaytableDialog::create(1); },
                                                    [] { return OptionDialog::create(); }};
    for (const auto& make : owners) {
        stage::Node* owner = make();
        scene->addChild(owner, 11);
        harness.advanceSeconds(1.0f);
        // Both owners are expected to have their history button at this same position.
        tapAt(480, 214.5f);
        HistoryDialog* history = nullptr;
        for (stage::Node* child : scene->getChildren()) {
            if (auto* found = dynamic_cast<HistoryDialog*>(child)) history = found;
        }
        ASSERT_NE(history, nullptr);
        EXPECT_EQ(scene->getChildren().back(), history) << "drawn above its owner";
        EXPECT_NE(owner->getParent(), nullptr) << "the owner stays underneath";
        // Both are removed before the next round, so the search through the scene's children can
        // find only the history opened by the current owner.
        history->removeFromParent();
        owner->removeFromParent();
    }
}

}  // namespace
