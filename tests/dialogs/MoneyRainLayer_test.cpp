/*
 * Checks the falling coins: how the particle system is set up, and the two ways it ends. Left
 * alone, the coins run out and the layer stays; with autoDismiss the layer removes itself as well.
 */
#include "dialogs/MoneyRainLayer.h"

#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "stage/particles/ParticleSystem.h"
#include "utils/Util.h"

namespace {

// A screen wider than the layout area, so that the rain has margins to cover.
class MoneyRainTest : public DialogFixture {};

TEST_F(MoneyRainTest, RainsAHundredCoinsFromTheTopEdgeAcrossTheWholeScreen) {
    MoneyRainLayer* rain = MoneyRainLayer::create();
    scene->addChild(rain);
    EXPECT_EQ(effects(), std::vector<std::string>{"sfx/win.mp3"});
    stage::ParticleSystem* coins = rain->getParticles();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getTotalParticles(), 100);
    EXPECT_EQ(coins->getGravity(), stage::Vec2(0, -3000));
    // The offsets are the margins around the layout area, so this is the top left corner of the
    // whole screen.
    EXPECT_EQ(coins->getPosition(), stage::Vec2(-Util::offsetX(), kFIXED_HEIGHT + Util::offsetY()));
    // Measured from that corner, the spread of the layout width plus both margins reaches the
    // right edge.
    EXPECT_FLOAT_EQ(coins->getPosVar().x, kFIXED_WIDTH + 2 * Util::offsetX());
    EXPECT_FLOAT_EQ(coins->getConfig().startSize, 128);
    EXPECT_FLOAT_EQ(coins->getConfig().startSizeVar, 32);
    EXPECT_FLOAT_EQ(coins->getConfig().endSize, 128);
    EXPECT_FLOAT_EQ(coins->getDuration(), 5);
    harness.advanceSeconds(1.0f);
    EXPECT_GT(coins->getParticleCount(), 0u);
    EXPECT_LE(coins->getParticleCount(), 100u);
    // Without autoDismiss the coins stop after 5 s and the system goes once they have landed.
    harness.advanceSeconds(20.0f);
    EXPECT_EQ(coins->getParent(), nullptr);
    EXPECT_EQ(rain->getParent(), scene);
}

TEST_F(MoneyRainTest, AutoDismissStopsTheCoinsAndRemovesTheLayerTwoSecondsLater) {
    MoneyRainLayer* rain = MoneyRainLayer::create();
    // Set before the layer joins the scene, so its three seconds are counted from the first frame
    // there.
    rain->autoDismiss(3.0f);
    scene->addChild(rain);
    // Keeps the layer readable after it has removed itself.
    rain->retain();
    stage::ParticleSystem* coins = rain->getParticles();
    harness.advanceSeconds(3.1f);
    EXPECT_FALSE(coins->isActive());
    // The coins stop at 3 s and the layer goes at 5 s: this check falls at 4.9 s, the next one at
    // 5.1 s.
    harness.advanceSeconds(1.8f);
    EXPECT_EQ(rain->getParent(), scene);
    harness.advanceSeconds(0.2f);
    EXPECT_EQ(rain->getParent(), nullptr);
    rain->release();
}

}  // namespace
