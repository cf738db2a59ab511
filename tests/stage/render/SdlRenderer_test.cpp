/*
 * Renders small scenes off screen and checks the pixels, the draw call counts and the mapping from
 * design points to pixels. A test builds its own OffscreenStage, checks ok(), adds nodes to
 * stage.scene and calls frame(); pixels and counts are read only after that, since they belong to
 * the last frame drawn. Sample points lie a few pixels inside or outside an expected edge, so that
 * rounding at the edge itself does not decide a result.
 */
#include "stage/render/SdlRenderer.h"

#include <gtest/gtest.h>

#include "stage/render/Image.h"
#include "stage/render/Texture2D.h"
#include "stage/scene/LayerColor.h"
#include "stage/sprites/Sprite.h"
#include "stage/testing/RenderFixtures.h"
#include "stage/ui/ScissorNode.h"
#include "tests/stage/fixtures/OffscreenStage.h"
#include "tests/support/TempDir.h"

namespace stage {
namespace {

using fixtures::OffscreenStage;

// Colours are 0xRRGGBBAA. Opaque black is what a frame holds where nothing was drawn.
constexpr uint32_t kRed = 0xFF0000FF, kBlack = 0x000000FF;

// A texture of one colour. The surface is freed once the texture is initialised from it, and the
// texture is autoreleased, so callers have nothing to release.
Texture2D* solidTexture(int w, int h, uint32_t rgba) {
    SDL_Surface* s = fixtures::makeSurface(w, h, [rgba](int, int) { return rgba; });
    auto* t = new Texture2D();
    t->initWithSurface(s);
    SDL_FreeSurface(s);
    t->autorelease();
    return t;
}

TEST(SdlRenderer, OffscreenUsesTheOpenGlRenderer) {
    OffscreenStage stage(64, 64);
    ASSERT_TRUE(stage.ok());
    EXPECT_EQ(stage.renderer->getBackendName(), "opengl");
    EXPECT_TRUE(stage.renderer->supportsCustomBlending());
}

TEST(SdlRenderer, RedQuadRotated90DegreesCoversTheExpectedPixels) {
    OffscreenStage stage(200, 200);
    ASSERT_TRUE(stage.ok());
    Sprite* quad = Sprite::createWithTexture(solidTexture(80, 20, kRed));
    quad->setPosition(100, 100);
    quad->setRotation(90);  // 80 wide, 20 high -> 20 wide, 80 high
    stage.scene->addChild(quad);
    stage.frame();
    // Turned about its centre (100, 100), the quad covers x 90 to 110 and y 60 to 140. The red
    // samples are 2 pixels inside two opposite corners, the black ones 3 pixels past each end.
    EXPECT_PIXEL(stage, 100, 100, kRed);
    EXPECT_PIXEL(stage, 92, 62, kRed);
    EXPECT_PIXEL(stage, 108, 138, kRed);
    EXPECT_PIXEL(stage, 100, 143, kBlack);  // past the rotated ends
    EXPECT_PIXEL(stage, 100, 57, kBlack);
    EXPECT_PIXEL(stage, 125, 100, kBlack);  // where the unrotated quad would have been
    EXPECT_PIXEL(stage, 75, 100, kBlack);
}

TEST(SdlRenderer, BlendFunctionsMixAsTheirFactorsSay) {
    // Over a background of 100, with source alpha 128/255 (about 0.5): normal alpha gives red 200
    // * 0.5 + 100 * 0.5 = 150 (0x96) and green 0 + 50 (0x32). Additive keeps the whole background,
    // 100 + 100 = 200 (0xC8). The last two sources already hold red 100, so their colour is added
    // unscaled, to the whole background for one one and to half of it for premultiplied.
    struct Case {
        const char* name;
        BlendFunc blend;
        uint32_t source;
        uint32_t expected;
    } cases[] = {
        {"normal alpha", BlendFunc::ALPHA_NON_PREMULTIPLIED, 0xC8000080, 0x963232FF},
        {"additive", BlendFunc::ADDITIVE, 0xC8000080, 0xC86464FF},
        {"one one", BlendFunc::ONE_ONE, 0x64000080, 0xC86464FF},
        {"premultiplied", BlendFunc::ALPHA_PREMULTIPLIED, 0x64000080, 0x963232FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OffscreenStage stage(64, 64);
        ASSERT_TRUE(stage.ok());
        stage.scene->addChild(LayerColor::create(Color4B(100, 100, 100, 255)));
        Sprite* s = Sprite::createWithTexture(solidTexture(32, 32, c.source));
        s->setPosition(32, 32);
        s->setBlendFunc(c.blend);
        stage.scene->addChild(s);
        stage.frame();
        EXPECT_PIXEL(stage, 32, 32, c.expected);
        // The sprite covers 16 to 48, so this point shows the background untouched.
        EXPECT_PIXEL(stage, 2, 2, 0x646464FF);
    }
}

TEST(SdlRenderer, AdditiveBlendingBrightensWhatIsBelow) {
    OffscreenStage stage(64, 64);
    ASSERT_TRUE(stage.ok());
    stage.scene->addChild(LayerColor::create(Color4B(60, 60, 60, 255)));
    Sprite* glow = Sprite::createWithTexture(solidTexture(32, 32, 0x808080FF));
    glow->setPosition(32, 32);
    glow->setBlendFunc(BlendFunc::ADDITIVE);
    stage.scene->addChild(glow);
    stage.frame();
    // The opaque glow adds 128 to 60, so the centre is near 188 and the margin of 100 leaves room
    // for rounding. Alpha is not compared, as it is full in both places.
    uint32_t centre = stage.at(32, 32), outside = stage.at(2, 2);
    for (int ch = 0; ch < 3; ++ch)
        EXPECT_GT(fixtures::channel(centre, ch), fixtures::channel(outside, ch) + 100);
}

TEST(SdlRenderer, ColourAndOpacityTintTheTexture) {
    OffscreenStage stage(64, 64);
    ASSERT_TRUE(stage.ok());
    Sprite* s = Sprite::createWithTexture(solidTexture(32, 32, 0xFFFFFFFF));
    s->setPosition(32, 32);
    s->setColor(Color3B(0, 255, 0));
    s->setOpacity(128);
    stage.scene->addChild(s);
    stage.frame();
    // White times green leaves only green, and opacity 128 over black brings it to 128 (0x80).
    EXPECT_PIXEL(stage, 32, 32, 0x008000FF);
}

TEST(SdlRenderer, ScissorNodeClipsItsChildrenToItsRegion) {
    OffscreenStage stage(100, 100);
    ASSERT_TRUE(stage.ok());
    ScissorNode* clip = ScissorNode::create(Rect(10, 20, 30, 40));
    clip->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    stage.scene->addChild(clip);
    stage.frame();
    // The region spans x 10 to 40 and y 20 to 60. Two samples lie just inside opposite corners,
    // and the four black ones lie 2 outside each side in turn.
    EXPECT_PIXEL(stage, 11, 21, kRed);
    EXPECT_PIXEL(stage, 38, 58, kRed);
    EXPECT_PIXEL(stage, 8, 30, kBlack);
    EXPECT_PIXEL(stage, 42, 30, kBlack);
    EXPECT_PIXEL(stage, 20, 18, kBlack);
    EXPECT_PIXEL(stage, 20, 62, kBlack);
}

TEST(SdlRenderer, NestedScissorsIntersectAndDisjointOnesShowNothing) {
    OffscreenStage stage(100, 100);
    ASSERT_TRUE(stage.ok());
    ScissorNode* outer = ScissorNode::create(Rect(0, 0, 50, 50));
    ScissorNode* inner = ScissorNode::create(Rect(25, 25, 50, 50));
    inner->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    outer->addChild(inner);
    ScissorNode* apart = ScissorNode::create(Rect(80, 80, 10, 10));
    ScissorNode* elsewhere = ScissorNode::create(Rect(0, 0, 10, 10));
    elsewhere->addChild(LayerColor::create(Color4B(0, 255, 0, 255)));
    apart->addChild(elsewhere);
    stage.scene->addChild(outer);
    stage.scene->addChild(apart);
    stage.frame();
    // The two regions share only 25 to 50 on both axes: (20, 30) is inside outer alone and (55,
    // 30) inside inner alone.
    EXPECT_PIXEL(stage, 30, 30, kRed);
    EXPECT_PIXEL(stage, 20, 30, kBlack);
    EXPECT_PIXEL(stage, 55, 30, kBlack);
    // If the inner region replaced the outer one instead of narrowing it, this point would be
    // green.
    EXPECT_PIXEL(stage, 5, 5, kBlack);  // the empty intersection draws nowhere
    EXPECT_PIXEL(stage, 85, 85, kBlack);
}

TEST(SdlRenderer, DesignPointsMapThroughTheShowAllViewport) {
    // Design 400x200 on a 200x200 frame: scale 0.5, bars above and below.
    OffscreenStage stage(200, 200, 400, 200);
    ASSERT_TRUE(stage.ok());
    stage.scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 400, 200));
    stage.frame();
    // The 400x200 design shrinks to 200x100 pixels, centred in rows 50 to 150; rows 48 and 152
    // fall in the bars.
    EXPECT_TRUE(fixtures::near(stage.renderer->pixelAt(100, 100), kRed));
    EXPECT_TRUE(fixtures::near(stage.renderer->pixelAt(100, 52), kRed));
    EXPECT_TRUE(fixtures::near(stage.renderer->pixelAt(100, 48), kBlack));
    EXPECT_TRUE(fixtures::near(stage.renderer->pixelAt(100, 152), kBlack));
    // Design y grows upwards and pixel y downwards, so the bottom right corner lands at x = 400 *
    // 0.5 = 200, y = 50 + 100 = 150.
    Vec2 p = stage.renderer->designToPixels(Vec2(400, 0));
    EXPECT_FLOAT_EQ(p.x, 200);
    EXPECT_FLOAT_EQ(p.y, 150);
}

TEST(SdlRenderer, ContentScaleFactorMakesHalfSizeArtShowAtDesignSize) {
    OffscreenStage stage(100, 100);
    ASSERT_TRUE(stage.ok());
    Director::getInstance()->setContentScaleFactor(0.5f);
    Sprite* s = Sprite::createWithTexture(solidTexture(10, 10, kRed));
    // 10 texture pixels / 0.5 = 20 design points, so with its anchor at the corner the sprite
    // covers 40 to 60.
    EXPECT_EQ(s->getContentSize(), Size(20, 20));
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(40, 40);
    stage.scene->addChild(s);
    stage.frame();
    EXPECT_PIXEL(stage, 41, 41, kRed);
    EXPECT_PIXEL(stage, 59, 59, kRed);
    EXPECT_PIXEL(stage, 61, 50, kBlack);
}

TEST(SdlRenderer, SpritesOfOneTextureShareOneDrawCall) {
    OffscreenStage stage(100, 100);
    ASSERT_TRUE(stage.ok());
    Texture2D* t = solidTexture(8, 8, kRed);
    for (int i = 0; i < 50; ++i) {
        Sprite* s = Sprite::createWithTexture(t);
        s->setPosition(float(i * 2), 50);
        s->setRotation(float(i * 7));
        stage.scene->addChild(s);
    }
    stage.frame();
    // Different positions and rotations do not split the batch.
    EXPECT_EQ(stage.renderer->getDrawCallsLastFrame(), 1u);
    Sprite* other = Sprite::createWithTexture(solidTexture(8, 8, 0x00FF00FF));
    stage.scene->addChild(other);
    Sprite* again = Sprite::createWithTexture(t);
    stage.scene->addChild(again);
    stage.frame();
    // Drawing order must hold, so the last sprite cannot join the first batch across the green
    // one: t, other, t makes three calls.
    EXPECT_EQ(stage.renderer->getDrawCallsLastFrame(), 3u);
}

// An image without alpha is opaque: copied rather than blended, it shows the same; at less than
// full opacity it still blends. A rectangle of alpha 0 is not drawn at all.
TEST(SdlRenderer, WastedBlendingIsLeftOutAndThePictureStaysTheSame) {
    OffscreenStage stage(100, 100);
    ASSERT_TRUE(stage.ok());
    stage.scene->addChild(LayerColor::create(Color4B(0, 0, 0, 0)));  // as every scene is wrapped
    stage.frame();
    EXPECT_EQ(stage.renderer->getDrawCallsLastFrame(), 0u) << "the transparent layer draws nothing";

    // RGB24 has no alpha channel, which is what makes the texture opaque. The red one below is
    // refused although its pixels all have alpha 255: the format decides, not the contents.
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 0, 0, 255));
    auto* blue = new Texture2D();
    ASSERT_TRUE(blue->initWithSurface(rgb));
    SDL_FreeSurface(rgb);
    blue->autorelease();
    EXPECT_TRUE(blue->isOpaque());
    EXPECT_FALSE(solidTexture(4, 4, kRed)->isOpaque()) << "an alpha channel may hold anything";

    stage.scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    Sprite* full = Sprite::createWithTexture(blue);
    full->setPosition(30, 50);
    stage.scene->addChild(full);
    Sprite* half = Sprite::createWithTexture(blue);
    half->setPosition(70, 50);
    half->setOpacity(128);
    stage.scene->addChild(half);
    stage.frame();
    EXPECT_PIXEL(stage, 30, 50, 0x0000FFFFu);
    const uint32_t mixed = stage.at(70, 50);
    // Opacity 128 leaves red at 255 * 127 / 255 = 127 and brings blue to 128. Copying instead of
    // blending would give red 0 and blue 255.
    EXPECT_NEAR(static_cast<int>(mixed >> 24), 127, 2) << std::hex << mixed;
    EXPECT_NEAR(static_cast<int>((mixed >> 8) & 0xFF), 128, 2) << std::hex << mixed;
}

TEST(SdlRenderer, LastFrameSavesAsPng) {
    OffscreenStage stage(32, 16);
    ASSERT_TRUE(stage.ok());
    stage.scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    stage.frame();
    testsupport::TempDir temp{"png", testsupport::TempDir::Writable::No};
    std::string path = temp.path("frame.png");
    // The saved file is decoded again through Image, so size and colour are checked as well as the
    // success of the write.
    ASSERT_TRUE(stage.renderer->saveLastFrame(path));
    auto* image = new Image();
    ASSERT_TRUE(image->initWithImageFile(path));
    EXPECT_EQ(image->getFileType(), Image::Format::PNG);
    EXPECT_EQ(image->getWidth(), 32);
    EXPECT_EQ(image->getHeight(), 16);
    EXPECT_EQ(image->getPixel(5, 5), 0x0000FFFFu);
    image->release();
}

}  // namespace
}  // namespace stage
