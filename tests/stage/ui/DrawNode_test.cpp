/*
 * Draws DrawNode's shapes into an offscreen target and samples pixels on both sides of their
 * outlines. Shapes stay on the node until clear(), and a pixel check reads the last rendered
 * frame, so a change needs another frame() to show.
 */
#include "stage/ui/DrawNode.h"

#include <gtest/gtest.h>

#include "tests/stage/fixtures/OffscreenStage.h"

namespace stage {
namespace {

constexpr uint32_t kBlack = 0x000000FF;

TEST(DrawNode, SegmentsRectsPolygonsAndDotsCoverTheirShapes) {
    fixtures::OffscreenStage stage(200, 200);
    ASSERT_TRUE(stage.ok());
    DrawNode* d = DrawNode::create();
    // Radius 4 covers y from 16 to 24, and the round cap reaches left to x = 16.
    d->drawSegment(Vec2(20, 20), Vec2(120, 20), 4, Color4F(1, 0, 0, 1));
    d->drawSolidRect(Vec2(20, 50), Vec2(60, 90), Color4F(0, 1, 0, 1));
    Vec2 triangle[3] = {Vec2(100, 50), Vec2(180, 50), Vec2(140, 120)};
    d->drawPolygon(triangle, 3, Color4F(0, 0, 1, 1), 2, Color4F(1, 1, 1, 1));
    d->drawDot(Vec2(50, 150), 20, Color4F(1, 1, 0, 1));
    stage.scene->addChild(d);
    stage.frame();
    EXPECT_PIXEL(stage, 70, 20, 0xFF0000FF);
    EXPECT_PIXEL(stage, 70, 23, 0xFF0000FF);     // within the radius
    EXPECT_PIXEL(stage, 70, 26, kBlack);         // past it
    EXPECT_PIXEL(stage, 17.5f, 20, 0xFF0000FF);  // the round end
    EXPECT_PIXEL(stage, 40, 70, 0x00FF00FF);
    EXPECT_PIXEL(stage, 140, 70, 0x0000FFFF);
    EXPECT_PIXEL(stage, 140, 50.5f, 0xFFFFFFFF);  // the border
    EXPECT_PIXEL(stage, 50, 165, 0xFFFF00FF);
    // 16 right and 16 up is about 22.6 from the centre, outside radius 20.
    EXPECT_PIXEL(stage, 66, 166, kBlack);
    d->clear();
    stage.frame();
    EXPECT_PIXEL(stage, 40, 70, kBlack);
}

TEST(DrawNode, OpacityFadesTheShapes) {
    fixtures::OffscreenStage stage(64, 64);
    ASSERT_TRUE(stage.ok());
    DrawNode* d = DrawNode::create();
    d->drawSolidRect(Vec2(0, 0), Vec2(64, 64), Color4F(1, 1, 1, 1));
    d->setOpacity(128);
    stage.scene->addChild(d);
    stage.frame();
    // White at 128/255 over black gives 0x80 per channel.
    EXPECT_PIXEL(stage, 32, 32, 0x808080FF);
}

}  // namespace
}  // namespace stage
