#include <gtest/gtest.h>

#include <cstdlib>

#include "stage/render/Texture2D.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrame.h"
#include "stage/testing/RenderFixtures.h"
#include "tests/stage/fixtures/OffscreenStage.h"

namespace stage {
namespace {

TEST(SoftwareFallback, DrawsRotatedAtlasFramesUpright) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);  // no GL: the offscreen renderer falls back to software
    fixtures::OffscreenStage stage(64, 64);
    ASSERT_TRUE(stage.ok());
    ASSERT_EQ(stage.renderer->getBackendName(), "software");
    // A 40x20 sprite in four colours by quadrant (image space: A B over C D), stored turned clockwise
    // as a 20x40 region: SDL's software renderer is a texel or so off, so only the quadrants are probed.
    const uint32_t A = 0xFF0000FF, B = 0x00FF00FF, C = 0x0000FFFF, D = 0xFFFF00FF;
    auto upright = [&](int sx, int sy) { return sy < 10 ? (sx < 20 ? A : B) : (sx < 20 ? C : D); };
    // Region pixel (u, v) holds sprite pixel (v, h - 1 - u) with h = 20.
    SDL_Surface* s = fixtures::makeSurface(20, 40, [&](int u, int v) { return upright(v, 19 - u); });
    auto* texture = new Texture2D();
    texture->initWithSurface(s);
    SDL_FreeSurface(s);
    Sprite* sprite = Sprite::createWithSpriteFrame(
        SpriteFrame::createWithTextureInPixels(texture, Rect(0, 0, 40, 20), true, Vec2(0, 0), Size(40, 20)));
    texture->release();
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(10, 10);
    stage.scene->addChild(sprite);
    stage.frame();
    EXPECT_PIXEL(stage, 20, 25, A);  // top left (node space y up)
    EXPECT_PIXEL(stage, 40, 25, B);
    EXPECT_PIXEL(stage, 20, 15, C);
    EXPECT_PIXEL(stage, 40, 15, D);
}

}  // namespace
}  // namespace stage
