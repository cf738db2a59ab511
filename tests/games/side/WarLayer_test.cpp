/*
 * Drives the war road from outside: make() takes a stored record and an experience total, gainXp()
 * and onWin() play the part of the reels, and the tests compare position, enemies, payments and
 * log with expected values. WarCenter is one shared instance, so make() writes the record and has
 * it read again before the layer is created; otherwise the road of the previous case would still
 * be in memory. Cases run in a loop remove their layer before the next one is built, and nodes
 * that move are measured only after their animation has had time to end.
 */
#include "games/war/WarLayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "SideFixture.h"
#include "WarRecordText.h"
#include "games/war/EvilView.h"
#include "games/war/Mover.h"
#include "games/war/RoadView.h"
#include "games/war/WarCenter.h"
#include "stage/ui/ProgressTimer.h"

namespace {

using wartext::RecordFields;
using wartext::recordText;

// Level 2 runs from 100 to 600 experience.
int64_t level2(float progress) {
    // Progress 0.10 gives 150 and 0.40 gives 300. The thirds of this level end near 267 and 433,
    // and the tests use values well clear of both.
    return 100 + static_cast<int64_t>(progress * 500);
}

class WarLayerTest : public SideFixture {
  protected:
    // The strip as the game scene sets it up, over the given stored record ("" for none).
    WarLayer* make(const std::string& record, int64_t xp) {
        setPlayer(100000, xp);
        war = WarCenter::getInstance();  // reads once on first use
        UserDefaultSQL::getInstance()->setStringForKey("war", record);
        // getInstance() reads the store at its first use only, so later cases depend on this call
        // to take in the record just written.
        war->read();
        WarLayer* layer = WarLayer::create();
        wwWarLayerConf conf;
        conf.x = -4;
        conf.y = 1280 - 1164;
        conf.size = stage::Size(260, 1095);
        conf.reward = [this](const stage::Vec2&, int64_t amount) { rewards.push_back(amount); };
        layer->prepare(conf);
        scene->addChild(layer);
        // Messages from the setup are dropped last, so a log check in a test cannot be met by
        // something make() caused.
        logs->clear();
        return layer;
    }
    // xp is the new total, not the amount gained: with 150 held, a call with 300 adds 150. The
    // centre is changed first because onExpChanged() is given only the spin type and has to find
    // the new total there.
    void gainXp(WarLayer* layer, int64_t xp, int spinType = 1) {
        centre->addXp(xp - centre->getXp(), false);
        layer->onExpChanged(spinType);
    }
    const Evil& evilAt(int index) { return war->getRoad().evils()[static_cast<size_t>(index)]; }

    WarCenter* war = nullptr;
    std::vector<int64_t> rewards;
};

struct StepCase {
    const char* name;
    int64_t start;
    std::vector<int64_t> gains;  // experience after each change
    int steps;
};

// One change moves the token by at most one cell, even when it passes two marks: 150 to 450
// crosses both 267 and 433 for one step, while 150 to 300 to 450 makes two. Level 3 runs from 600
// to 2000, so 700 is a level-up alone and 1160, two fifths of the way, passes the next third.
TEST_F(WarLayerTest, TokenStepsAtEachThirdAndAtALevelUp) {
    const StepCase cases[] = {
        {"first third", level2(0.10f), {level2(0.40f)}, 1},
        {"both thirds at once", level2(0.10f), {level2(0.70f)}, 1},
        {"both thirds one by one", level2(0.10f), {level2(0.40f), level2(0.70f)}, 2},
        {"inside a third", level2(0.10f), {level2(0.20f), level2(0.30f)}, 0},
        {"past two thirds", level2(0.70f), {level2(0.95f)}, 0},
        {"level up", level2(0.70f), {700}, 1},
        {"level up, then a third", level2(0.70f), {700, 600 + 1400 * 2 / 5}, 2},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        WarLayer* layer = make("", c.start);
        for (int64_t xp : c.gains) gainXp(layer, xp);
        EXPECT_EQ(war->getCurPos(), 1 + c.steps);
        harness.advanceSeconds(0.6f);
        EXPECT_EQ(layer->getMover()->getPosition(), war->getRoad().cellPosition(war->getCurPos()));
        layer->removeFromParent();
    }
}

// The steps refused at 450 and 700 are not saved up. Once the enemy has lost its 100 hit points,
// the change to 1300 passes the first third of level 3 and moves the token by a single cell, from
// 4 to 5.
TEST_F(WarLayerTest, AnEnemyAliveBlocksTheTokenUntilItIsDefeated) {
    RecordFields fields;
    fields.pos = "3";
    WarLayer* layer = make(recordText(fields), level2(0.10f));
    gainXp(layer, level2(0.40f));
    EXPECT_EQ(war->getCurPos(), 4);
    EXPECT_EQ(war->getCurStatus(), 2);
    EXPECT_TRUE(logged("move return status:1"));

    gainXp(layer, level2(0.70f));
    gainXp(layer, 700);
    EXPECT_EQ(war->getCurPos(), 4);
    EXPECT_TRUE(logged("evil still alive, can not move"));
    EXPECT_TRUE(logged("move return status:3"));

    layer->onWin(1, 100, 100 * 100);
    EXPECT_FALSE(evilAt(0).isAlive());
    gainXp(layer, 600 + 1400 / 2);
    EXPECT_EQ(war->getCurPos(), 5);
}

TEST_F(WarLayerTest, TheLastCellIsTheEndOfTheRoad) {
    RecordFields fields;
    fields.pos = "12";
    WarLayer* layer = make(recordText(fields), level2(0.10f));
    gainXp(layer, level2(0.40f));
    EXPECT_EQ(war->getCurPos(), 12);
    EXPECT_TRUE(logged(">>at the end of the road, can not move"));
}

struct HitCase {
    const char* name;
    int spinType;
    int64_t multiples;
    int64_t payout;
    int remain;
    int64_t cost;
};

// Each bet won takes one hit point, so 30 bets leave 70, and the count stops at 0. The payout goes
// into the enemy's cost, which stays at 1000000000000 for the largest win here. Free spins and
// wins below one bet change neither number. For (1LL << 32) + 1 bets, a count cut to 32 bits would
// be 1 and leave 99 hit points instead of 0.
TEST_F(WarLayerTest, EveryWinningSpinHitsTheEnemyUnderTheToken) {
    const HitCase cases[] = {
        {"150 at 100 a line", 1, 1, 150, 99, 150},
        {"automatic spin", 2, 30, 3000, 70, 3000},
        {"win below the bet", 1, 0, 50, 100, 0},
        {"nothing won", 1, 5, 0, 100, 0},
        {"free spin", 3, 5, 500, 100, 0},
        {"more bets than hit points", 1, 5000000000LL, 500000000000LL, 0, 500000000000LL},
        {"a win beyond the coin cap", 1, 20, 900000000000000LL, 80, 1000000000000LL},
        {"beyond 32 bits", 1, (1LL << 32) + 1, 500, 0, 500},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordFields fields;
        fields.pos = "4";
        WarLayer* layer = make(recordText(fields), 0);
        layer->onWin(c.spinType, c.multiples, c.payout);
        EXPECT_EQ(evilAt(0).remain_exp, c.remain);
        EXPECT_EQ(evilAt(0).cost, c.cost);
        if (c.remain < 100) {
            EXPECT_TRUE(logged("kill scuess, update evil"));
            EvilView* view = layer->getRoadView()->evilView(evilAt(0).id);
            EXPECT_TRUE(view->getBar()->isVisible() || c.remain == 0);
            harness.advanceSeconds(0.4f);
            EXPECT_FLOAT_EQ(view->getBar()->getPercentage(), static_cast<float>(c.remain));
        }
        layer->removeFromParent();
    }
}

TEST_F(WarLayerTest, AWinAwayFromAnEnemyFails) {
    RecordFields fields;
    fields.pos = "2";
    WarLayer* layer = make(recordText(fields), 0);
    layer->onWin(1, 3, 300);
    EXPECT_TRUE(logged("kill fail as evil not found at pos:2"));
    EXPECT_TRUE(logged("kill fail"));
}

// The two hits cost 500 and 9500, and the reward lies between 20 and 59 percent of that 10000.
// Forty seeds try the range with different draws.
TEST_F(WarLayerTest, DefeatPaysAShareOfItsCostOnceWithTheRecord) {
    for (long seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        RecordFields fields;
        fields.pos = "4";
        WarLayer* layer = make(recordText(fields), 0);
        srand48(seed);
        const int64_t before = centre->getChips();
        layer->onWin(1, 5, 500);
        layer->onWin(1, 95, 9500);
        ASSERT_EQ(rewards.size(), 1u);
        const int64_t reward = rewards.front();
        EXPECT_GE(reward, 2000);
        EXPECT_LE(reward, 5900);
        EXPECT_EQ(centre->getChips(), before + reward);
        EXPECT_EQ(storedChips(), before + reward);
        EXPECT_TRUE(logged("get reward for kill a evil, cost:10000, reward:" + std::to_string(reward)));
        ASSERT_FALSE(entriesOf("war").empty());
        EXPECT_EQ(entriesOf("war").back().chips, reward);
        // A restart finds the enemy defeated: its reward cannot be paid again.
        war->read();
        EXPECT_FALSE(evilAt(0).isAlive());
        layer->onWin(1, 5, 500);
        EXPECT_TRUE(logged("kill fail as evil has already dead"));
        EXPECT_EQ(rewards.size(), 1u);
        // The list lives through the whole loop; without this the next seed would find two rewards
        // and fail its size check.
        rewards.clear();
        layer->removeFromParent();
    }
}

// The last enemy has 1 hit point left and 100 in its cost. The win of 200 raises that to 300, of
// which 20 to 59 percent is 60 to 177.
TEST_F(WarLayerTest, DefeatOnTheLastCellOfRoad3OpensRoad1) {
    RecordFields fields;
    fields.roadId = "3";
    fields.pos = "12";
    fields.status = "2";
    fields.evils[0].remain = "0";
    fields.evils[1].remain = "0";
    fields.evils[2].remain = "1";
    fields.evils[2].cost = "100";
    WarLayer* layer = make(recordText(fields), 0);
    RoadView* old = layer->getRoadView();
    layer->onWin(1, 1, 200);
    EXPECT_TRUE(logged("kill scuess, update road"));
    EXPECT_EQ(war->getRoad().getID(), 1);
    EXPECT_EQ(war->getCurPos(), 1);
    EXPECT_EQ(war->getCurStatus(), 1);
    for (const Evil& evil : war->getRoad().evils()) EXPECT_EQ(evil.remain_exp, 100);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_GE(rewards.front(), 60);
    EXPECT_LE(rewards.front(), 177);

    EXPECT_NE(layer->getRoadView(), old);
    EXPECT_FALSE(layer->getMover()->isVisible());
    harness.advanceSeconds(3.5f);
    EXPECT_EQ(harness.findAllByType<RoadView>().size(), 1u);
    EXPECT_TRUE(layer->getMover()->isVisible());
    EXPECT_FLOAT_EQ(layer->getMover()->getScale(), 1.0f);
    // The new road comes to rest at 663.5, the middle of the strip: its lower edge at 116 plus
    // half of its height of 1095.
    EXPECT_FLOAT_EQ(layer->getRoadView()->getPositionY(), 1280 - 616.5f);
}

TEST_F(WarLayerTest, FreeSpinsNeverMoveTheToken) {
    WarLayer* layer = make("", level2(0.10f));
    gainXp(layer, 700, 3);
    EXPECT_EQ(war->getCurPos(), 1);
    // The level-up still counts at the first spin after the free spins.
    gainXp(layer, 710, 1);
    // 700 and 710 lie in the same third of level 3, so this step can only come from the level-up
    // that the free spin left uncounted.
    EXPECT_EQ(war->getCurPos(), 2);
}

}  // namespace
