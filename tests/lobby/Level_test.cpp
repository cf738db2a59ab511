/*
 * Checks the level badge against the experience held by the data centre. Each test starts half-way
 * through a level, adds experience to the centre, and then calls updateData or checkUp on the
 * badge. The badge does not follow the centre by itself: until updateData runs it keeps its old
 * number, and checkUp reports that difference through onLevelChanged.
 */
#include "lobby/Level.h"

#include <gtest/gtest.h>

#include "LobbyFixture.h"
#include "stage/ui/ProgressTimer.h"
#include "utils/comp/BMFontEx.h"

namespace {

class LevelTest : public LobbyFixture {
  protected:
    void SetUp() override {
        // The base set-up must come first, since it loads the centre and provides the scene. The
        // badge is created after the experience is set, so it starts at about 50 %.
        LobbyFixture::SetUp();
        // Half-way through the current level.
        centre->addXp(lowerXp() + span() / 2 - centre->getXp(), false);
        badge = Level::create();
        scene->addChild(badge);
        badge->onLevelChanged = [this] { ++changes; };
    }
    int64_t lowerXp() {
        const int level = centre->getLevel();
        // With an argument getXp gives the total at which that level ends, so a level starts where
        // the one before it ended. Level 1 has no predecessor and starts at 0.
        return level == 1 ? 0 : centre->getXp(level - 1);
    }
    int64_t span() { return centre->getXp(centre->getLevel()) - lowerXp(); }
    // Experience up to a fraction of the way through the next level.
    void levelUp(float into) {
        const int level = centre->getLevel();
        const int64_t span = centre->getXp(level + 1) - centre->getXp(level);
        // addXp takes an amount to add, so the current total is subtracted from the wanted one. If
        // level 1 ends at 100 and level 2 at 300, then 0.25 from a total of 50 aims at 150 and
        // adds 100.
        centre->addXp(centre->getXp(level) + static_cast<int64_t>(span * into) - centre->getXp(), false);
    }

    Level* badge = nullptr;
    int changes = 0;
};

TEST_F(LevelTest, ShowsTheLevelAndItsProgressOnTheBadge) {
    EXPECT_EQ(badge->getLevelLabel()->getCurrentValue(), centre->getLevel());
    EXPECT_FALSE(badge->getLevelLabel()->isDollar());
    EXPECT_NEAR(badge->getProgressRing()->getPercentage(), centre->getLevelProgress() * 100, 1e-3);
    EXPECT_NEAR(badge->getProgressRing()->getPercentage(), 50, 1);
    EXPECT_EQ(badge->getProgressRing()->getType(), stage::ProgressTimer::Type::RADIAL);
    const stage::Size size = badge->getContentSize();
    EXPECT_EQ(badge->getProgressRing()->getPosition(), stage::Vec2(size.width / 2, size.height - 153));
    EXPECT_EQ(badge->getLevelLabel()->getPosition(), stage::Vec2(size.width / 2 - 10, size.height - 153.5f));
    EXPECT_FLOAT_EQ(badge->getLevelLabel()->getScale(), 0.9f);
}

TEST_F(LevelTest, UpdateWithoutAnimationJumps) {
    const int before = centre->getLevel();
    levelUp(0.25f);
    badge->updateData(false);
    EXPECT_EQ(badge->getLevelLabel()->getCurrentValue(), before + 1);
    EXPECT_NEAR(badge->getProgressRing()->getPercentage(), 25, 1);
}

TEST_F(LevelTest, AnimatedUpdateMovesTheRingInAThirdOfASecond) {
    const int64_t levelSpan = span();
    centre->addXp(levelSpan / 4, false);  // 50 % to 75 %
    const float target = centre->getLevelProgress() * 100;
    badge->updateData(true);
    harness.stepFrames(9);  // 0.15 s
    const float midway = badge->getProgressRing()->getPercentage();
    EXPECT_GT(midway, 51);
    EXPECT_LT(midway, target - 1);
    harness.stepFrames(10);
    // Nineteen frames have now passed, about 0.32 s, and the ring must be at its target.
    EXPECT_NEAR(badge->getProgressRing()->getPercentage(), target, 1e-3);
    // A later jump is not undone by the earlier movement.
    badge->updateData(true);
    centre->addXp(levelSpan / 8, false);
    // The ring jumps to 87.5 % while a movement toward 75 % is pending. If that movement were left
    // running, the 30 frames below would pull the ring back.
    badge->updateData(false);
    harness.stepFrames(30);
    EXPECT_NEAR(badge->getProgressRing()->getPercentage(), centre->getLevelProgress() * 100, 1e-3);
}

TEST_F(LevelTest, CheckUpReportsEveryCallWhileTheBadgeIsBehind) {
    badge->checkUp();
    EXPECT_EQ(changes, 0);
    levelUp(0.1f);
    // Nothing remembers that the change was already reported, so each call counts until updateData
    // gives the badge the new level as its target.
    badge->checkUp();
    badge->checkUp();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(badge->getLevelLabel()->getCurrentValue(), centre->getLevel() - 1);  // left alone
    badge->updateData(true);
    badge->checkUp();  // the number is still counting toward the new level
    EXPECT_EQ(changes, 2);
    badge->onLevelChanged = nullptr;
    levelUp(0.1f);
    badge->checkUp();  // no owner: nothing to call
    EXPECT_EQ(changes, 2);
}

}  // namespace
