/*
 * Checks that money survives two kinds of trouble: a process that ends between a spin's charge and
 * its settlement, and a purchase that cannot be credited in the usual way. The recovery tests
 * store a player, charge a spin through DataCenter, drop that object without settling, then reopen
 * the store and compare what a second DataCenter loads. The purchase tests pass the host's JSON to
 * receivePurchase, run the main-thread queue dry, and compare the balances with the messages
 * recorded by host. The store on disk links two starts, so the player is stored before start() and
 * the store is reopened before the next one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataFixture.h"
#include "LedgerCheck.h"
#include "data/Amounts.h"
#include "data/DataCenter.h"
#include "data/Ledger.h"
#include "dialogs/RecoveredSpinNotice.h"
#include "korvel/machine_rules.h"
#include "korvel/wwSpinConf.h"

// What a kill right after a spin's charge leaves, and purchases the caps, the product table or a
// missing order id would have paid wrongly.

namespace {

using rules = korvel::machine_rules;

class MoneyFaultsTest : public datatest::DataFixture {
  protected:
    // The middle argument is the stored experience, which these tests keep at zero.
    void player(const std::string& chips, const std::string& gems) { storedPlayer(chips, "0", gems); }
    // A tapped spin costs betPerLine times lines, 100 * 25 = 2,500 chips, and pays 700; a free
    // spin pays the same 700 but costs nothing. Machine 3 matches the series the tests store,
    // which matters because a free spin lowers the count of its own machine's series.
    static PendingSpin spin(int type, const std::vector<int>& ruleCodes) {
        PendingSpin s;
        s.machine = 3;
        s.betPerLine = 100;
        s.lines = 25;
        s.spinType = type;
        s.payout = 700;
        // The window has to be well-formed UTF-8, since chargeSpin refuses a spin whose window
        // would not read back; plain text will do here.
        s.window = "kill-after-charge";
        s.rules = ruleCodes;
        return s;
    }
    void deliver(DataCenter& dc, const std::string& paramsJson) {
        dc.receivePurchase(datatest::parse(paramsJson));
        // receivePurchase leaves work for the main thread, and a task may queue another one, so
        // the queue is drained until a pass runs nothing.
        while (stage::MainThreadQueue::getInstance().drain() > 0) {
        }
    }
};

struct KillCase {
    const char* what;
    int spinType;
    // Codes written into the spin record. The awards go to chargeSpin separately, so a row has to
    // set these and the two flags below to agree.
    std::vector<int> rules;
    bool awardsSeries, awardsBonus;
    int seriesLeftBefore;  // a stored series the spin plays in, 0: none
    int seriesLeftAfter;   // what the next start finds, -1: none
    bool bonusAfter;
};

// The process ends right after the charge: the next start pays the spin and still finds what it
// awarded, and a free spin's series one spin shorter.
TEST_F(MoneyFaultsTest, KillRightAfterTheChargeKeepsWhatTheSpinAwardedAndMintsNoFreeSpin) {
    // clang-format off
    const KillCase cases[] = {
        {"a tapped spin awarding free spins",   korvel::tapped_spin, {rules::scatter_code}, true,  false, 0, 10, false},
        {"a tapped spin awarding a bonus game", korvel::tapped_spin, {rules::bonus_code},   false, true,  0, -1, true},
        {"a free spin of a series",             korvel::free_spin,   {},                    false, false, 6, 5,  false},
        {"the last free spin",                  korvel::free_spin,   {},                    false, false, 1, 0,  false},
        {"a free spin awarding ten more",       korvel::free_spin,   {rules::scatter_code}, true,  false, 4, 10, false},
    };
    // clang-format on
    int n = 0;
    // The old store is closed before the path moves, so a row starts in a folder of its own
    // (kill0, kill1, ...) and inherits no series, bonus or ledger entry.
    for (const KillCase& c : cases) {
        stage::localStorageFree();
        stage::FileUtils::getInstance().setWritablePath(dir.path("kill" + std::to_string(n++)));
        store()->open();
        player("50000", "10");
        {
            // This scope plays the part of the killed process: dc is destroyed with the spin
            // charged and no settleSpin call, so what survives is what was written by the charge.
            auto dc = start();
            if (c.seriesLeftBefore > 0)
                dc->saveFreeSpinSeries(FreeSpinSeries{3, c.seriesLeftBefore, 900, 100, 25});
            SpinAwards awards;
            // An awarded series is stored as given and replaces the one being played: a free spin
            // with 4 left that awards ten leaves 10, not 3 + 10 = 13.
            if (c.awardsSeries) awards.series = FreeSpinSeries{3, rules::free_spins_per_award, 0, 100, 25};
            if (c.awardsBonus) awards.bonus = PendingBonus{3, 100, {13, 13, 13}, {}};
            ASSERT_TRUE(dc->chargeSpin(spin(c.spinType, c.rules), awards)) << c.what;
        }
        reopenStore();
        auto next = start();
        EXPECT_FALSE(next->pendingSpin()) << c.what;
        // A tapped spin ends at 50,000 - 2,500 + 700 = 48,200 and a free one at 50,000 + 700 =
        // 50,700. Paying twice, or charging for the free spin, would miss these numbers.
        EXPECT_EQ(next->getChips(), 50000 - (c.spinType == korvel::free_spin ? 0 : 2500) + 700) << c.what;
        std::optional<FreeSpinSeries> series = next->freeSpinSeries();
        // A series played to its end is still stored with 0 left, which -1 keeps apart from no
        // series at all.
        EXPECT_EQ(series ? series->left : -1, c.seriesLeftAfter) << c.what;
        EXPECT_EQ(next->pendingBonus().has_value(), c.bonusAfter) << c.what;
        if (c.bonusAfter) {
            EXPECT_EQ(next->pendingBonus()->betPerLine, 100) << c.what;
        }
        // ledgerProblem answers with an empty text when the ledger agrees with the balances, so a
        // recovered payout without its ledger entry would show here.
        EXPECT_EQ(datatest::ledgerProblem(datatest::wholeLedger(), next->getChips(), next->getGems(),
                                          next->getXp()),
                  "")
            << c.what;
    }
}

// The machine or lobby that opens next tells the player what the load paid, once.
TEST_F(MoneyFaultsTest, ASpinPaidAtTheLoadIsHandedOutOnceForTheNotice) {
    player("50000", "10");
    {
        auto dc = start();
        EXPECT_FALSE(dc->takeRecoveredPay()) << "nothing recovered at a clean start";
        PendingSpin interrupted = spin(korvel::tapped_spin, {});
        // The recovered pay is 700 * 2 = 1,400, so the booster has to be stored with the charge
        // for the next start to know it.
        interrupted.booster = 2;
        ASSERT_TRUE(dc->chargeSpin(interrupted));
    }
    reopenStore();
    auto next = start();
    EXPECT_EQ(next->takeRecoveredPay(), std::optional<int64_t>(1400)) << "the payout times its booster";
    // Taking the amount also clears it, so a second screen that asks has nothing to show.
    EXPECT_FALSE(next->takeRecoveredPay());
    EXPECT_EQ(RecoveredSpinNotice::text(1400), "Your interrupted spin paid 1400");
}

// The count starts at 4 and ends at 3: the refused tapped spin and the free spin on machine 5 take
// nothing off, and the free spin on machine 3 takes one.
TEST_F(MoneyFaultsTest, ARefusedChargeWritesNoAwardAndLowersNoCount) {
    player("100", "0");
    auto dc = start();
    dc->saveFreeSpinSeries(FreeSpinSeries{3, 4, 0, 100, 25});
    SpinAwards awards;
    awards.bonus = PendingBonus{3, 100, {13}, {}};
    EXPECT_FALSE(dc->chargeSpin(spin(korvel::tapped_spin, {rules::bonus_code}), awards))
        << "2,500 > 100 chips";
    EXPECT_FALSE(dc->pendingBonus());
    // 100 chips are enough here because a free spin costs nothing. It is settled before the next
    // charge so that no spin is left pending.
    ASSERT_TRUE(dc->chargeSpin(spin(korvel::free_spin, {})));
    ASSERT_TRUE(dc->settleSpin());
    PendingSpin elsewhere = spin(korvel::free_spin, {});
    elsewhere.machine = 5;
    ASSERT_TRUE(dc->chargeSpin(elsewhere));
    EXPECT_EQ(dc->freeSpinSeries()->left, 3) << "a free spin on another machine plays no spin of this series";
}

struct PurchaseCase {
    const char* what;
    const char* chips;
    const char* gems;
    const char* buy;  // "buy" parameters
    int64_t chipsAfter, gemsAfter;
    // True when consumePurchase is expected; the pay event is expected under the same condition.
    bool acknowledged;
    bool toldOverCap;
};

TEST_F(MoneyFaultsTest, APurchaseIsCreditedWholeOrLeftUnacknowledged) {
    // cp001 holds 33,000 chips, so a start at the cap - 32,999 would end one over it, while the
    // cap - 33,000 ends exactly on it. bt001 holds 20 gems, hence the 19. The strings are named
    // variables because the rows keep their c_str() pointers, which would dangle if they came from
    // temporaries.
    const std::string nearChipCap = std::to_string(Amounts::kMaxChips - 32999);
    const std::string chipCapFits = std::to_string(Amounts::kMaxChips - 33000);
    const std::string nearGemCap = std::to_string(Amounts::kMaxGems - 19);
    const std::string gemCap = std::to_string(Amounts::kMaxGems);
    // clang-format off
    const PurchaseCase cases[] = {
        {"chips one short of room", nearChipCap.c_str(), "0", R"({"sku":"com.tenmoor.brimvale.cp001","orderId":"A1"})", Amounts::kMaxChips - 32999, 0, false, true},
        {"chips that just fit",     chipCapFits.c_str(), "0", R"({"sku":"com.tenmoor.brimvale.cp001","orderId":"A2"})", Amounts::kMaxChips, 0, true, false},
        {"gems one short of room",  "0", nearGemCap.c_str(),  R"({"sku":"com.tenmoor.brimvale.bt001","orderId":"A3"})", 0, Amounts::kMaxGems - 19, false, true},
        {"gems at the cap",         "0", gemCap.c_str(),      R"({"sku":"com.tenmoor.brimvale.bt001","orderId":"A4"})", 0, Amounts::kMaxGems, false, true},
    };
    // clang-format on
    int n = 0;
    for (const PurchaseCase& c : cases) {
        stage::localStorageFree();
        stage::FileUtils::getInstance().setWritablePath(dir.path("cap" + std::to_string(n++)));
        store()->open();
        player(c.chips, c.gems);
        // Forgets the messages recorded so far, so the counts below belong to this row's purchase
        // alone.
        host->clear();
        auto dc = start();
        std::vector<std::string> told;
        // Set before the delivery, because a refusal is reported while deliver runs.
        dc->setOverCapCallback([&told](std::string sku) { told.push_back(sku); });
        deliver(*dc, c.buy);
        EXPECT_EQ(dc->getChips(), c.chipsAfter) << c.what;
        EXPECT_EQ(dc->getGems(), c.gemsAfter) << c.what;
        EXPECT_EQ(host->count("consumePurchase"), c.acknowledged ? 1u : 0u) << c.what;
        EXPECT_EQ(told.size(), c.toldOverCap ? 1u : 0u) << c.what;
        EXPECT_EQ(host->count("umeng_pay"), c.acknowledged ? 1u : 0u) << c.what;
    }
    EXPECT_TRUE(dir.log().contains("would pass the cap"));
}

// A product outside the table changes no balance, yet both deliveries are reported. The repeated
// order id does not suppress the second report, since an order that was not credited is not
// treated as a duplicate.
TEST_F(MoneyFaultsTest, UnknownProductIsReportedAtPriceZeroAndNeverAcknowledged) {
    player("1000", "5");
    auto dc = start();
    deliver(*dc, R"({"sku":"com.tenmoor.brimvale.cp999","orderId":"U1"})");
    deliver(*dc, R"({"sku":"com.tenmoor.brimvale.cp999","orderId":"U1"})");
    EXPECT_EQ(dc->getChips(), 1000);
    EXPECT_EQ(host->count("consumePurchase"), 0u) << "the store refunds what is never acknowledged";
    ASSERT_EQ(host->count("umeng_pay"), 2u);
    for (const auto& sent : host->sent("umeng_pay")) {
        EXPECT_EQ(sent.params["price"].asString(), "0");
        EXPECT_EQ(sent.params["item"].asString(), "com.tenmoor.brimvale.cp999");
    }
    EXPECT_EQ(dir.log().count("purchase of unknown product"), 1u) << "logged once per start";
}

// With no order id, the time sent by the host tells deliveries apart: the same time twice credits
// 33,000 once (34,000 in all), and a new time credits again (67,000).
TEST_F(MoneyFaultsTest, PurchaseWithoutAnOrderIdIsCreditedOncePerDelivery) {
    player("1000", "5");
    auto dc = start();
    const char* once = R"({"sku":"com.tenmoor.brimvale.cp001","time":"1767430000"})";
    deliver(*dc, once);
    deliver(*dc, once);
    EXPECT_EQ(dc->getChips(), 1000 + 33000) << "the same message delivered twice";
    deliver(*dc, R"({"sku":"com.tenmoor.brimvale.cp001","time":"1767430999"})");
    EXPECT_EQ(dc->getChips(), 1000 + 2 * 33000) << "another delivery the host tells apart";
    EXPECT_TRUE(dir.log().contains("keyless"));
}

}  // namespace
