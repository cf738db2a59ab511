/*
 * Checks that a ParallaxNode places each child at its offset plus its ratio times the node's
 * absolute position, so a parent's movement counts too. A frame is stepped after each move before
 * positions are read.
 */
#include "stage/ui/ParallaxNode.h"

#include <gtest/gtest.h>

#include "stage/scene/Scene.h"
#include "stage/testing/Harness.h"

namespace stage {
namespace {

TEST(ParallaxNode, ChildrenFollowTheAbsolutePositionByTheirRatio) {
    testing::Harness harness(Size(400, 400));
    Scene* scene = Scene::create();
    harness.runScene(scene);
    Node* holder = Node::create();
    ParallaxNode* parallax = ParallaxNode::create();
    Node* background = Node::create();
    Node* tracking = Node::create();
    parallax->addChild(background, 0, Vec2(0.25f, 0), Vec2(10, 200));
    parallax->addChild(tracking, 1, Vec2(1, 0), Vec2(0, 0));
    holder->addChild(parallax);
    scene->addChild(holder);
    harness.stepFrames(1);
    EXPECT_EQ(background->convertToWorldSpace(Vec2(0, 0)), Vec2(10, 200));
    holder->setPosition(-400, 0);  // a scroll of 400 moves the background by 400 * 0.25
    // Absolute x is now -400 - 100 = -500. The background lands at 10 - 0.25 * 500 = -115, and its
    // y ratio of 0 keeps it at 200.
    parallax->setPosition(-100, 0);
    harness.stepFrames(1);
    EXPECT_EQ(background->convertToWorldSpace(Vec2(0, 0)), Vec2(10 - 125, 200));
    EXPECT_EQ(tracking->convertToWorldSpace(Vec2(0, 0)), Vec2(-500, 0));
    EXPECT_EQ(background->getLocalZOrder(), 0);
    EXPECT_EQ(tracking->getLocalZOrder(), 1);
}

}  // namespace
}  // namespace stage
