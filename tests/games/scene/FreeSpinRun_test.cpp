// The free-spin series of a game scene against the data centre it is kept in.
#include "games/FreeSpinRun.h"

#include "GameFixture.h"
#include "korvel/machine_rules.h"

namespace gametest {
namespace {

class FreeSpinRunTest : public GameFixture {
  protected:
    void TearDown() override {
        centre->clearFreeSpinSeries();
        GameFixture::TearDown();
    }
};

// Awarded at a stake, stepped, kept after each free spin's pay: a run cut short resumes where it was,
// at the awarding stake, not at the bet shown.
TEST_F(FreeSpinRunTest, AKeptSeriesResumesWithItsCountTotalAndStake) {
    const int award = korvel::machine_rules::free_spins_per_award;
    FreeSpinRun run(centre, 2);
    run.award();
    run.keepStake(FreeSpinSeries{2, award, 0, 20, 50});
    run.settled(korvel::tapped_spin, 900);  // the awarding spin: its win is not the series'
    EXPECT_EQ(run.total(), 0);
    EXPECT_FALSE(centre->freeSpinSeries().has_value()) << "the awarding charge keeps it, not the pay";
    run.step();
    run.settled(korvel::free_spin, 100);
    run.step();
    run.settled(korvel::free_spin, 50);
    EXPECT_EQ(run.left(), award - 2);
    EXPECT_EQ(run.total(), 150);

    FreeSpinRun again(centre, 2);
    ASSERT_TRUE(again.resume(1, 9));
    EXPECT_EQ(again.left(), award - 2);
    EXPECT_EQ(again.total(), 150);
    EXPECT_EQ(again.betPerLine(korvel::free_spin), 20);
    EXPECT_EQ(again.lines(korvel::free_spin), 50);
    EXPECT_EQ(again.betPerLine(korvel::tapped_spin), 0) << "a paid spin plays at the bet shown";
    EXPECT_TRUE(logs->contains("free spins resumed: 8 left"));
}

TEST_F(FreeSpinRunTest, OnlyThisMachinesSeriesWithSpinsLeftResumes) {
    const struct {
        const char* name;
        FreeSpinSeries stored;
        bool resumes;
        int64_t bet;
    } cases[] = {
        {"this machine's", {3, 4, 10, 20, 50}, true, 20},
        {"another machine's", {4, 4, 10, 20, 50}, false, 0},
        {"none left", {3, 0, 10, 20, 50}, false, 0},
        {"an earlier version's, without a stake", {3, 4, 10, 0, 0}, true, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        centre->saveFreeSpinSeries(c.stored);
        FreeSpinRun run(centre, 3);
        EXPECT_EQ(run.resume(7, 25), c.resumes);
        EXPECT_EQ(run.playing(), c.resumes);
        EXPECT_EQ(run.betPerLine(korvel::free_spin), c.bet);
    }
    EXPECT_TRUE(logs->contains("free-spin series kept no bet: resumed at bet 7"));
}

TEST_F(FreeSpinRunTest, APauseKeepsTheStoredSeriesAndTheEndClearsIt) {
    centre->saveFreeSpinSeries(FreeSpinSeries{1, 5, 300, 20, 50});
    FreeSpinRun run(centre, 1);
    ASSERT_TRUE(run.resume(20, 50));
    run.pause();
    EXPECT_FALSE(run.playing());
    ASSERT_TRUE(centre->freeSpinSeries().has_value());
    EXPECT_EQ(centre->freeSpinSeries()->left, 5);
    EXPECT_EQ(run.end(), 300);
    EXPECT_FALSE(centre->freeSpinSeries().has_value());
}

}  // namespace
}  // namespace gametest
