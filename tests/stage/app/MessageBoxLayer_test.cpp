/*
 * Checks the message box drawn over a running scene: its labels, wrapping, blocking of touches and
 * closing through OK. A listener on the layer below counts the touches that get through to it.
 * Tests present a box, step frames, tap at a point and then look the box up again by name.
 */
#include "stage/app/MessageBoxLayer.h"

#include <gtest/gtest.h>

#include "stage/events/EventDispatcher.h"
#include "stage/events/EventListenerTouchOneByOne.h"
#include "stage/labels/Label.h"
#include "stage/scene/Director.h"
#include "stage/scene/Layer.h"
#include "stage/scene/Scene.h"
#include "stage/testing/Harness.h"
#include "stage/ui/MenuItemSprite.h"

namespace {

using stage::MessageBoxLayer;
using stage::Vec2;

// A scene whose layer counts the touches that reach it.
class MessageBoxLayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* scene = stage::Scene::create();
        auto* layer = stage::Layer::create();
        scene->addChild(layer);
        auto* listener = stage::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](stage::Touch*, stage::Event*) {
            ++touchesBelow;
            // Claims the touch, although only its start is counted.
            return true;
        };
        harness.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
        harness.runScene(scene);
    }
    MessageBoxLayer* box() const {
        // Gives null once no child has that name, which is how the tests see that the box has
        // closed. A scene must be running.
        return dynamic_cast<MessageBoxLayer*>(harness.runningScene()->getChildByName(MessageBoxLayer::kName));
    }
    // The middle of the OK item in world coordinates, as a tap needs. Valid only while a box is
    // shown.
    Vec2 okPoint() const {
        stage::Node* ok = box()->getOkItem();
        Vec2 middle(ok->getContentSize().width / 2, ok->getContentSize().height / 2);
        return ok->convertToWorldSpace(middle);
    }

    stage::testing::Harness harness;
    int touchesBelow = 0;
};

TEST_F(MessageBoxLayerTest, ShowsTitleTextAndOkOverTheRunningScene) {
    MessageBoxLayer::present("Brimvale", "Sync success!");
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->getLocalZOrder(), MessageBoxLayer::kZOrder);
    EXPECT_EQ(box()->getTitleLabel()->getString(), "Brimvale");
    EXPECT_EQ(box()->getMessageLabel()->getString(), "Sync success!");
    auto* ok = dynamic_cast<stage::Label*>(box()->getOkItem()->getNormalImage());
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getString(), "OK");
    // A label that found no usable font could hold the right string and still have no width.
    EXPECT_GT(box()->getMessageLabel()->getContentSize().width, 0.f) << "the text was laid out in a font";
}

TEST_F(MessageBoxLayerTest, ALongTextWrapsInsideThePanel) {
    MessageBoxLayer::present("Brimvale",
                             "Missing Coins added! You got 100,000 coins back, and some gems too.");
    stage::Node* panel = box()->getMessageLabel()->getParent();
    stage::Rect text = box()->getMessageLabel()->getBoundingBox();
    EXPECT_GE(text.getMinX(), 0.f);
    EXPECT_LE(text.getMaxX(), panel->getContentSize().width);
    MessageBoxLayer::present("Brimvale", "one\ntwo");
    // The first box was never closed, so there are two now, and the newer one comes last.
    auto boxes = harness.findAllByType<MessageBoxLayer>();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes.back()->getMessageLabel()->getString(), "one\ntwo") << "line ends stay";
}

TEST_F(MessageBoxLayerTest, TouchesOutsideOkDoNothingAndReachNothingBelow) {
    MessageBoxLayer::present("Brimvale", "Reward");
    harness.stepFrames(1);
    harness.tap(Vec2(5, 5));
    harness.stepFrames(2);
    EXPECT_NE(box(), nullptr);
    // The corner lies outside OK, yet the box must still swallow the touch.
    EXPECT_EQ(touchesBelow, 0);
}

TEST_F(MessageBoxLayerTest, OkClosesTheBox) {
    MessageBoxLayer::present("Brimvale", "Reward");
    harness.stepFrames(1);
    harness.tap(okPoint());
    // The box is looked up two frames after the tap, so it need not vanish at once.
    harness.stepFrames(2);
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(touchesBelow, 0);
    harness.tap(Vec2(5, 5));
    // Also proves that the counter works, which gives the zero above its meaning.
    EXPECT_EQ(touchesBelow, 1) << "the scene is live again";
}

TEST_F(MessageBoxLayerTest, TwoBoxesCloseOneAfterTheOther) {
    MessageBoxLayer::present("A", "first");
    MessageBoxLayer::present("B", "second");
    harness.stepFrames(1);
    // The point is worked out again for each tap, from whichever box is found by name. One tap
    // must close one box and leave the other.
    harness.tap(okPoint());
    harness.stepFrames(2);
    ASSERT_NE(box(), nullptr);
    harness.tap(okPoint());
    harness.stepFrames(2);
    EXPECT_EQ(box(), nullptr);
}

TEST(MessageBoxLayerWithoutScene, IsSkippedWithALogLine) {
    // Has its own harness because the fixture would start a scene. The lookup helper is no use
    // here, as it reads the running scene.
    stage::testing::Harness harness;
    MessageBoxLayer::present("Brimvale", "nobody sees this");  // must not crash
    EXPECT_EQ(harness.runningScene(), nullptr);
}

}  // namespace
