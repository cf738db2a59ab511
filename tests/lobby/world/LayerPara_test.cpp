/*
 * Exercises the horizontal scroller on which the lobby worlds are built: panels that follow the
 * finger one to one, and background strips that move by a smaller factor. A helper builds one
 * strip and one panel through the scroller's builder callbacks and keeps pointers to both. The
 * tests then drag or set the offset and compare world positions with it. Offsets run from 0 at the
 * start of the road down to a negative minimum at its end.
 */
#include "utils/comp/LayerPara.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "stage/sprites/Sprite.h"
#include "stage/ui/ParallaxNode.h"

namespace {

class LayerParaTest : public WorldFixture {
  protected:
    // A scroller laid out as the worlds do it: one background strip and one panel.
    LayerPara* make(float backgroundWidth, float contentWidth) {
        // The builders run inside create(), so both sprite pointers are set by the time it
        // returns. They belong to the latest scroller made and are valid while it lives.
        LayerPara* para = LayerPara::create(
            stage::Size(backgroundWidth, 1280), stage::Size(contentWidth, 1280),
            [this](stage::ParallaxNode* node, float factor) {
                background = stage::Sprite::create();
                // The strip takes its width from the member, not from the argument, so a test must
                // give both the same value. The default of 5000 suits tests that pass 5000.
                background->setContentSize(stage::Size(_backgroundWidth, 1280));
                background->setAnchorPoint(stage::Vec2(0, 0.5f));
                // With the left edge as anchor, the strip starts factor x 1920 to the left of the
                // screen. For a factor of 0.2956 that is about 567, which leaves spare picture on
                // that side.
                node->addChild(background, 0, stage::Vec2(factor, 0), stage::Vec2(-factor * 1920, 640));
            },
            [this](stage::Layer* layer) {
                panel = stage::Sprite::create();
                panel->setContentSize(stage::Size(100, 100));
                panel->setPosition(600, 600);
                layer->addChild(panel);
            },
            nullptr);
        scene->addChild(para);
        harness.stepFrames(1);
        return para;
    }
    // Measured at the panel's anchor, so it reads 600 at offset 0. The background below is
    // measured at its left edge instead; only differences matter there.
    float panelX() const { return panel->convertToWorldSpaceAR(stage::Vec2()).x; }
    float backgroundX() const { return background->convertToWorldSpace(stage::Vec2()).x; }

    float _backgroundWidth = 5000;
    stage::Sprite* background = nullptr;
    stage::Sprite* panel = nullptr;
};

TEST_F(LayerParaTest, DragMovesPanelsWithTheFingerAndBackgroundsByTheFactor) {
    struct Case {
        float backgroundWidth, contentWidth, factor;
        const char* logLine;
    };
    // The factor is (background - 1920) / (content + 1920): (5000 - 1920) / (8500 + 1920) = 3080 /
    // 10420 = 0.295585. A background of 1920 makes the numerator 0.
    const Case cases[] = {
        {5000, 8500, 3080.0f / 10420.0f, "bg factor:0.295585, sels factor:1.000000"},
        // A background as wide as the screen stays still.
        {1920, 6500, 0.0f, "bg factor:0.000000, sels factor:1.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.backgroundWidth);
        _backgroundWidth = c.backgroundWidth;
        logs->clear();
        LayerPara* para = make(c.backgroundWidth, c.contentWidth);
        EXPECT_NEAR(para->getBackgroundFactor(), c.factor, 1e-5);
        EXPECT_EQ(para->getSelectorsFactor(), 1.0f);
        EXPECT_TRUE(logs->contains(c.logLine));

        const float panel0 = panelX(), background0 = backgroundX(), offset0 = para->getContentOffset();
        harness.touchDown(stage::Vec2(1500, 600));
        harness.stepFrames(1);
        // Twelve moves of 50 take the finger 600 to the left. The test asks just for more than 300
        // of scrolling and then measures both nodes against the offset actually reached, so it
        // does not depend on how much of the drag is used up before scrolling starts.
        for (float x = 1450; x >= 900; x -= 50) {
            harness.touchMove(stage::Vec2(x, 600));
            harness.stepFrames(1);
        }
        const float d = para->getContentOffset() - offset0;
        EXPECT_LT(d, -300) << "the drag scrolls";
        EXPECT_NEAR(panelX() - panel0, d, 0.5f);
        EXPECT_NEAR(backgroundX() - background0, d * c.factor, 0.5f);
        harness.touchUp(stage::Vec2(900, 600));
        harness.advanceSeconds(3);
        // The scene is shared by the cases, so the old scroller must go before the next one is
        // made, or both would lie under the same touches.
        para->removeFromParent();
    }
}

TEST_F(LayerParaTest, OffsetsJumpOrAnimateAndStayInTheScrollableRange) {
    LayerPara* para = make(5000, 8500);
    EXPECT_FLOAT_EQ(para->minOffset(), 1920 - 8500);

    // No frame is stepped before the check, so a zero duration has to take effect within the call.
    para->setContentOffset(-500, 0);
    EXPECT_FLOAT_EQ(para->getContentOffset(), -500) << "no duration jumps";

    para->setContentOffset(-1500, 1.0f);
    harness.advanceSeconds(0.5f);
    EXPECT_LT(para->getContentOffset(), -500);
    EXPECT_GT(para->getContentOffset(), -1500);
    harness.advanceSeconds(0.6f);
    EXPECT_FLOAT_EQ(para->getContentOffset(), -1500);
    // The offset is already final here; one more frame is given for the panel's position to follow
    // it.
    harness.stepFrames(1);
    EXPECT_NEAR(panelX(), 600 - 1500, 0.5f) << "the panels follow the animation";

    // Past the start (a marker left of the middle of the screen) and past the end: the animation
    // stops at the edge instead of showing a gap.
    para->setContentOffset(44.5f, 1.0f);
    // Seventy frames are about 1.17 s, a little more than the animation. Checking after each one
    // catches an overshoot that is corrected by the end.
    for (int i = 0; i < 70; ++i) {
        harness.stepFrames(1);
        ASSERT_LE(para->getContentOffset(), 0.0f);
    }
    EXPECT_FLOAT_EQ(para->getContentOffset(), 0);
    para->setContentOffset(-99999, 2.0f);
    harness.advanceSeconds(2.1f);
    EXPECT_FLOAT_EQ(para->getContentOffset(), 1920 - 8500);
}

TEST_F(LayerParaTest, BackgroundAndSelectorsBuildersAreRequired) {
    auto backgrounds = [](stage::ParallaxNode*, float) {};
    auto selectors = [](stage::Layer*) {};
    // A missing background or panel builder makes create() return null. The last builder is
    // optional: the helper above passes null for it.
    EXPECT_EQ(LayerPara::create({5000, 1280}, {8500, 1280}, nullptr, selectors, nullptr), nullptr);
    EXPECT_EQ(LayerPara::create({5000, 1280}, {8500, 1280}, backgrounds, nullptr, nullptr), nullptr);
    bool betweens = false;
    LayerPara* para = LayerPara::create(
        {5000, 1280}, {8500, 1280}, backgrounds, selectors,
        [&betweens](stage::Layer* layer) { betweens = layer->getLocalZOrder() == LayerPara::kMiddleZ; });
    ASSERT_NE(para, nullptr);
    EXPECT_TRUE(betweens) << "the decorations go on the fixed middle layer";
    EXPECT_EQ(para->getSelectorsLayer()->getLocalZOrder(), LayerPara::kSelectorsZ);
}

}  // namespace
