/*
 * Checks the timing and the place of the three firework bursts. The particle systems start one
 * after another, a second apart, and the test then steps in whole three-second rounds and compares
 * positions.
 */
#include "dialogs/FireworksLayer.h"

#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "stage/particles/ParticleSystem.h"
#include "utils/Util.h"

namespace {

class FireworksTest : public DialogFixture {};

TEST_F(FireworksTest, ThreeBurstsOneSecondApartRepeatEveryThreeSecondsInTheUpperMiddle) {
    FireworksLayer* fireworks = FireworksLayer::create();
    scene->addChild(fireworks);
    const auto& systems = fireworks->getSystems();
    ASSERT_EQ(systems.size(), 3u);
    // The allowed box is the middle half of the width and the upper half of the height.
    auto inUpperMiddle = [](stage::ParticleSystem* s) {
        stage::Vec2 p = s->getPosition();
        return p.x >= kFIXED_WIDTH / 4 && p.x <= kFIXED_WIDTH * 3 / 4 && p.y >= kFIXED_HEIGHT / 2 &&
               p.y <= kFIXED_HEIGHT;
    };
    EXPECT_TRUE(systems[0]->isActive());
    EXPECT_FALSE(systems[1]->isActive());
    EXPECT_FALSE(systems[2]->isActive());
    // The extra 0.05 s puts the check safely past the start at one second.
    harness.advanceSeconds(1.05f);
    EXPECT_TRUE(systems[1]->isActive());
    EXPECT_FALSE(systems[2]->isActive());
    harness.advanceSeconds(1.0f);
    EXPECT_TRUE(systems[2]->isActive());
    for (int round = 0; round < 3; ++round) {
        for (auto* s : systems) EXPECT_TRUE(inUpperMiddle(s));
        // The loop begins at about 2.05 s, and the first system bursts at 3, 6 and 9 s, so one new
        // burst falls between each pair of readings.
        stage::Vec2 before = systems[0]->getPosition();
        harness.advanceSeconds(3.0f);
        EXPECT_NE(systems[0]->getPosition(), before);  // a new point each burst
    }
}

}  // namespace
