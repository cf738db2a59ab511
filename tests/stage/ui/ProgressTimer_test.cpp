/*
 * Draws progress timers on an offscreen stage and reads pixels back to see which part of the
 * sprite shows, for horizontal and vertical bars and for the radial sweep. Each timer is a plain
 * red sprite on black, so a pixel's colour tells whether it is covered. The last test looks at the
 * clamped percentage and the triangle list without rendering a frame.
 */
#include "stage/ui/ProgressTimer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "stage/render/Texture2D.h"
#include "stage/sprites/Sprite.h"
#include "stage/testing/RenderFixtures.h"
#include "tests/stage/fixtures/OffscreenStage.h"

namespace stage {
namespace {

using fixtures::OffscreenStage;

constexpr uint32_t kRed = 0xFF0000FF, kBlack = 0x000000FF;

// The release gives up this function's own reference once the sprite has the texture. Anchoring at
// (0, 0) makes a later setPosition place the lower left corner, which the pixel sums in the tests
// rely on.
ProgressTimer* redTimer(int w, int h) {
    SDL_Surface* s = fixtures::makeSurface(w, h, [](int, int) { return kRed; });
    auto* t = new Texture2D();
    t->initWithSurface(s);
    SDL_FreeSurface(s);
    ProgressTimer* timer = ProgressTimer::create(Sprite::createWithTexture(t));
    t->release();
    timer->setAnchorPoint(Vec2(0, 0));
    return timer;
}

// Red pixels along a row of the last frame, within [x0, x1).
int redRun(OffscreenStage& stage, float y, int x0, int x1) {
    int n = 0;
    // Samples at pixel centres, half a pixel in, and adds 1 for each match.
    for (int x = x0; x < x1; ++x) n += fixtures::near(stage.at(x + 0.5f, y), kRed);
    return n;
}

TEST(ProgressTimer, FortyPercentBarFillsFortyPercentOfItsWidthFromTheChosenEdge) {
    struct Case {
        const char* name;
        Vec2 midpoint;
        // 40 of 100 pixels are red: from the right they start at 100 - 40 = 60, from the centre at
        // 50 - 20 = 30.
        int firstRed;  // of the 100 pixels of the bar, from its left edge
    } cases[] = {{"from the left", Vec2(0, 0.5f), 0},
                 {"from the right", Vec2(1, 0.5f), 60},
                 {"from the centre", Vec2(0.5f, 0.5f), 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OffscreenStage stage(200, 100);
        ASSERT_TRUE(stage.ok());
        ProgressTimer* bar = redTimer(100, 20);
        bar->setType(ProgressTimer::Type::BAR);
        bar->setMidpoint(c.midpoint);
        // Only the width follows the percentage; the height stays full, as the probes near y 41
        // and 59 confirm.
        bar->setBarChangeRate(Vec2(1, 0));
        bar->setPercentage(40);
        bar->setPosition(50, 40);
        stage.scene->addChild(bar);
        stage.frame();
        EXPECT_EQ(redRun(stage, 50, 50, 150), 40);
        // The bar starts at x = 50, so the case from the right is probed at 110.5 and 149.5, its
        // first and last red pixels.
        EXPECT_PIXEL(stage, 50 + c.firstRed + 0.5f, 50, kRed);
        EXPECT_PIXEL(stage, 50 + c.firstRed + 39.5f, 50, kRed);
        EXPECT_PIXEL(stage, 50 + c.firstRed + 20.5f, 41, kRed);  // the full height of the bar
        EXPECT_PIXEL(stage, 50 + c.firstRed + 20.5f, 59, kRed);
        EXPECT_PIXEL(stage, 50 + c.firstRed + 20.5f, 61, kBlack);
    }
}

TEST(ProgressTimer, VerticalBarGrowsUpFromTheBottom) {
    OffscreenStage stage(100, 200);
    ASSERT_TRUE(stage.ok());
    ProgressTimer* bar = redTimer(20, 100);
    bar->setType(ProgressTimer::Type::BAR);
    bar->setMidpoint(Vec2(0.5f, 0));
    bar->setBarChangeRate(Vec2(0, 1));
    bar->setPercentage(25);
    bar->setPosition(40, 50);
    stage.scene->addChild(bar);
    stage.frame();
    // The bar's bottom is at y = 50 and 25% of its 100 pixels reaches y = 75, so 74 is red and 76
    // black.
    EXPECT_PIXEL(stage, 50, 51, kRed);
    EXPECT_PIXEL(stage, 50, 74, kRed);
    EXPECT_PIXEL(stage, 50, 76, kBlack);
}

TEST(ProgressTimer, RadialSweepsClockwiseFromTwelveOClock) {
    OffscreenStage stage(100, 100);
    ASSERT_TRUE(stage.ok());
    ProgressTimer* pie = redTimer(80, 80);
    pie->setPercentage(40);  // 144 degrees clockwise from straight up
    // Puts the centre of the 80 by 80 pie at (50, 50), the point the probe circles at radius 30.
    pie->setPosition(10, 10);
    stage.scene->addChild(pie);
    stage.frame();
    auto probe = [&](float clockwiseDegrees) {
        // Sine for x and cosine for y make 0 degrees point straight up and growing angles run
        // clockwise.
        float a = clockwiseDegrees * 3.14159265f / 180;
        return stage.at(50 + 30 * std::sin(a), 50 + 30 * std::cos(a));
    };
    EXPECT_TRUE(fixtures::near(probe(10), kRed));
    EXPECT_TRUE(fixtures::near(probe(90), kRed));
    EXPECT_TRUE(fixtures::near(probe(135), kRed));
    EXPECT_TRUE(fixtures::near(probe(155), kBlack));
    EXPECT_TRUE(fixtures::near(probe(270), kBlack));
    EXPECT_TRUE(fixtures::near(probe(350), kBlack));
    // The same 144 degrees now run the other way, covering 216 to 360, so 225 and 350 turn red and
    // 90 turns black.
    pie->setReverseDirection(true);
    stage.frame();
    EXPECT_TRUE(fixtures::near(probe(350), kRed));
    EXPECT_TRUE(fixtures::near(probe(225), kRed));
    EXPECT_TRUE(fixtures::near(probe(90), kBlack));
}

TEST(ProgressTimer, PercentageIsClampedAndEmptyDrawsNothing) {
    OffscreenStage stage(16, 16);
    ProgressTimer* t = redTimer(10, 10);
    t->setPercentage(150);
    EXPECT_FLOAT_EQ(t->getPercentage(), 100);
    t->setPercentage(-3);
    EXPECT_FLOAT_EQ(t->getPercentage(), 0);
    EXPECT_TRUE(t->buildTriangles().empty());
    t->setType(ProgressTimer::Type::BAR);
    EXPECT_TRUE(t->buildTriangles().empty());
    t->setPercentage(100);
    // A full bar is one rectangle, made of two triangles with three corners each.
    EXPECT_EQ(t->buildTriangles().size(), 6u);
    EXPECT_EQ(t->getContentSize(), Size(10, 10));
}

}  // namespace
}  // namespace stage
