/*
 * Checks LayerColor, a node that fills its own rectangle with one colour, both by its properties
 * and by what reaches the renderer. RectRecorder stands in for the real renderer: the director
 * draws the running scene into it, and the test then reads the fills in the order they were made.
 * Each layer gets its own red value, so a fill can be traced back to its layer.
 */
#include "stage/scene/LayerColor.h"

#include <gtest/gtest.h>

#include <vector>

#include "stage/render/Renderer.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"
#include "stage/testing/Harness.h"

namespace {

using stage::Color4B;

// Keeps the colour and world origin of every filled rectangle of a frame.
class RectRecorder : public stage::Renderer {
  public:
    struct Fill {
        Color4B color;
        stage::Vec2 origin;
    };
    // Starting afresh here means that fills describes the latest frame only, however many were
    // stepped.
    void beginFrame(const Color4B&) override { fills.clear(); }
    void endFrame() override {}
    void drawSolidRect(const stage::AffineTransform& t, const stage::Rect& r, const Color4B& c) override {
        // The rectangle is in the node's own space, so its corner goes through the node's
        // transform to become a world position.
        fills.push_back({c, t.apply(r.origin)});
    }
    std::vector<Fill> fills;
};

TEST(LayerColor, HoldsColourOpacityAndSizeWithTheDesignSizeAsDefault) {
    stage::testing::Harness h(stage::Size(1920.f, 1280.f));
    // The fourth colour component becomes the opacity, 120 here, while getColor returns just the
    // other three.
    auto* dim = stage::LayerColor::create(Color4B(0, 0, 0, 120), 300.f, 200.f);
    EXPECT_EQ(dim->getColor(), stage::Color3B::BLACK);
    EXPECT_EQ(dim->getOpacity(), 120);
    EXPECT_EQ(dim->getContentSize(), stage::Size(300.f, 200.f));
    EXPECT_TRUE(dim->isIgnoreAnchorPointForPosition());
    dim->changeWidthAndHeight(10.f, 20.f);
    EXPECT_EQ(dim->getContentSize(), stage::Size(10.f, 20.f));
    // Without a width and height the layer takes the harness's design size, even when it is fully
    // transparent.
    auto* flash = stage::LayerColor::create(Color4B(255, 0, 0, 0));
    EXPECT_EQ(flash->getContentSize(), stage::Size(1920.f, 1280.f));
    EXPECT_EQ(stage::Scene::create()->getContentSize(), stage::Size(1920.f, 1280.f));
}

TEST(LayerColor, DrawsInTreeOrderSkippingHiddenSubtrees) {
    RectRecorder recorder;
    stage::testing::Harness h;
    h.director()->setRenderer(&recorder);
    auto* scene = stage::Scene::create();
    h.runScene(scene);
    auto* parent = stage::LayerColor::create(Color4B(1, 0, 0, 255), 10.f, 10.f);
    parent->setPosition(100.f, 50.f);
    scene->addChild(parent);
    parent->addChild(stage::LayerColor::create(Color4B(2, 0, 0, 255), 10.f, 10.f), -1);
    parent->addChild(stage::LayerColor::create(Color4B(3, 0, 0, 255), 10.f, 10.f), 1);
    // Left at z 0, it would be drawn between the other fills; hiding it must also suppress its
    // child, which is itself visible.
    auto* hidden = stage::LayerColor::create(Color4B(4, 0, 0, 255), 10.f, 10.f);
    hidden->addChild(stage::LayerColor::create(Color4B(5, 0, 0, 255), 10.f, 10.f));
    hidden->setVisible(false);
    parent->addChild(hidden);
    parent->setCascadeOpacityEnabled(true);
    // With cascading on, a child's own 255 becomes 255 * 128 / 255 = 128, the alpha expected in
    // each fill.
    parent->setOpacity(128);
    h.stepFrames(1);
    ASSERT_EQ(recorder.fills.size(), 3u);
    EXPECT_EQ(recorder.fills[0].color, Color4B(2, 0, 0, 128));  // z < 0 below its parent
    EXPECT_EQ(recorder.fills[1].color, Color4B(1, 0, 0, 128));
    EXPECT_EQ(recorder.fills[2].color, Color4B(3, 0, 0, 128));
    // The child has no position of its own, so its corner lands exactly on its parent's, at (100,
    // 50).
    EXPECT_EQ(recorder.fills[2].origin, stage::Vec2(100.f, 50.f));
}

}  // namespace
