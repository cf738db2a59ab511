#include "stage/ui/ClippingNode.h"

#include <gtest/gtest.h>

#include "stage/render/Texture2D.h"
#include "stage/scene/LayerColor.h"
#include "stage/sprites/Sprite.h"
#include "stage/testing/RenderFixtures.h"
#include "stage/ui/DrawNode.h"
#include "tests/stage/fixtures/OffscreenStage.h"

namespace stage {
namespace {

using fixtures::OffscreenStage;

constexpr uint32_t kRed = 0xFF0000FF, kGrey = 0x404040FF;

// A grey background, and a red full-screen layer clipped by the given stencil.
ClippingNode* clipped(OffscreenStage& stage, Node* stencil) {
    stage.scene->addChild(LayerColor::create(Color4B(64, 64, 64, 255)));
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    stage.scene->addChild(clip);
    return clip;
}

DrawNode* disc(float x, float y, float r) {
    DrawNode* d = DrawNode::create();
    d->drawDot(Vec2(x, y), r, Color4F(1, 1, 1, 1));
    return d;
}

TEST(ClippingNode, RoundStencilHidesEverythingOutsideIt) {
    OffscreenStage stage(100, 100);
    ASSERT_TRUE(stage.ok());
    clipped(stage, disc(50, 50, 20));
    stage.frame();
    EXPECT_PIXEL(stage, 50, 50, kRed);
    EXPECT_PIXEL(stage, 65, 50, kRed);
    EXPECT_PIXEL(stage, 50, 33, kRed);
    EXPECT_PIXEL(stage, 66, 66, kGrey);  // inside the bounding square, outside the circle
    EXPECT_PIXEL(stage, 5, 5, kGrey);
    EXPECT_PIXEL(stage, 50, 75, kGrey);
}

TEST(ClippingNode, InvertedShowsOnlyOutsideTheStencil) {
    OffscreenStage stage(100, 100);
    ASSERT_TRUE(stage.ok());
    clipped(stage, disc(50, 50, 20))->setInverted(true);
    stage.frame();
    EXPECT_PIXEL(stage, 50, 50, kGrey);
    EXPECT_PIXEL(stage, 5, 5, kRed);
    EXPECT_PIXEL(stage, 66, 66, kRed);
}

TEST(ClippingNode, AlphaThresholdCutsTheStencilAtItsTransparentTexels) {
    // Left half opaque, right half nearly transparent (alpha 8 < 0.05 * 255).
    SDL_Surface* s =
        fixtures::makeSurface(40, 40, [](int x, int) { return x < 20 ? 0xFFFFFFFFu : 0xFFFFFF08u; });
    for (float threshold : {0.05f, 1.0f}) {
        SCOPED_TRACE(threshold);
        OffscreenStage stage(100, 100);
        ASSERT_TRUE(stage.ok());
        auto* texture = new Texture2D();
        texture->initWithSurface(s);
        Sprite* stencil = Sprite::createWithTexture(texture);
        texture->release();
        stencil->setPosition(50, 50);
        clipped(stage, stencil)->setAlphaThreshold(threshold);
        stage.frame();
        EXPECT_PIXEL(stage, 40, 50, kRed);
        // Below the threshold the texel does not count; threshold 1 takes the whole quad.
        EXPECT_PIXEL(stage, 60, 50, threshold < 1 ? kGrey : kRed);
        EXPECT_PIXEL(stage, 80, 50, kGrey);
    }
    SDL_FreeSurface(s);
}

TEST(ClippingNode, StencilFollowsTheClippingNodesTransformAndNests) {
    OffscreenStage stage(100, 100);
    ASSERT_TRUE(stage.ok());
    ClippingNode* outer = clipped(stage, disc(0, 0, 30));
    outer->setPosition(50, 50);  // the stencil is placed in the clipping node's space
    outer->getChildren()[0]->setPosition(-50, -50);
    // Inside the outer disc, blue shows only outside a disc of radius 90 around the screen's corner.
    ClippingNode* inner = ClippingNode::create(disc(-50, -50, 90));
    inner->setInverted(true);
    LayerColor* blue = LayerColor::create(Color4B(0, 0, 255, 255));
    blue->setPosition(-50, -50);
    inner->addChild(blue);
    outer->addChild(inner);
    stage.frame();
    EXPECT_PIXEL(stage, 50, 50, kRed);
    EXPECT_PIXEL(stage, 35, 60, kRed);
    EXPECT_PIXEL(stage, 72, 68, 0x0000FFFF);
    EXPECT_PIXEL(stage, 50, 85, kGrey);
    EXPECT_PIXEL(stage, 10, 10, kGrey);
    EXPECT_PIXEL(stage, 90, 90, kGrey);
}

TEST(ClippingNode, ReusedTargetsLeakNothingFromEarlierFrames) {
    OffscreenStage stage(100, 100);
    ASSERT_TRUE(stage.ok());
    ClippingNode* clip = clipped(stage, disc(50, 50, 10));
    clip->setInverted(true);  // frame 1 fills the whole target with red around the disc
    stage.frame();
    EXPECT_PIXEL(stage, 80, 80, kRed);
    clip->setInverted(false);  // frame 2 masks only the disc's box of the same, reused target
    stage.frame();
    EXPECT_PIXEL(stage, 50, 50, kRed);
    EXPECT_PIXEL(stage, 80, 80, kGrey);
    EXPECT_PIXEL(stage, 58, 58, kGrey);    // inside the disc's box, outside the disc
    clip->setStencil(DrawNode::create());  // a stencil that draws nothing shows nothing
    stage.frame();
    EXPECT_PIXEL(stage, 50, 50, kGrey);
}

TEST(ClippingNode, HeadlessDrawsNothingAndStaysBalanced) {
    Director::getInstance()->reset();
    Director::getInstance()->setRenderer(nullptr);
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    ClippingNode* clip = ClippingNode::create(disc(0, 0, 10));
    clip->addChild(Node::create());
    scene->addChild(clip);
    for (int i = 0; i < 3; ++i) Director::getInstance()->mainLoop();
    EXPECT_TRUE(clip->getStencil()->isRunning());
    RefGuard keep(clip);
    clip->removeFromParent();
    EXPECT_FALSE(clip->getStencil()->isRunning());
    Director::getInstance()->reset();
}

}  // namespace
}  // namespace stage
