/*
 * Steps a percentage timer through both progress actions and compares its value at the start, on
 * the way and at the end. ProgressTo begins at the value the timer holds, while ProgressFromTo
 * sets its own start on its first step.
 */
#include "stage/actions/ProgressTo.h"

#include <gtest/gtest.h>

#include "stage/actions/ProgressFromTo.h"
#include "stage/scene/Scene.h"
#include "stage/sprites/Sprite.h"
#include "stage/testing/Harness.h"
#include "stage/ui/ProgressTimer.h"

namespace stage {
namespace {

TEST(ProgressActions, ToGoesFromTheCurrentValueAndFromToFromTheGivenOne) {
    testing::Harness harness(Size(100, 100));
    Scene* scene = Scene::create();
    harness.runScene(scene);
    ProgressTimer* timer = ProgressTimer::create(Sprite::create());
    scene->addChild(timer);
    timer->setPercentage(20);
    timer->runAction(ProgressTo::create(0.3f, 80));
    harness.stepFrames(1);
    EXPECT_NEAR(timer->getPercentage(), 20, 0.01);
    harness.stepFrames(9);  // 0.15 s: half way
    EXPECT_NEAR(timer->getPercentage(), 50, 0.5);
    // 20 frames in all are 19 frames of time, one more than the 0.3 s need.
    harness.stepFrames(10);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 80);
    timer->runAction(ProgressFromTo::create(0.3f, 100, 40));
    harness.stepFrames(1);
    EXPECT_NEAR(timer->getPercentage(), 100, 0.01);
    harness.stepFrames(19);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 40);
    // The reverse runs from 90 to 10, so its first step must show 90.
    ProgressFromTo* back = ProgressFromTo::create(1, 10, 90)->reverse();
    timer->runAction(back);
    harness.stepFrames(1);
    EXPECT_NEAR(timer->getPercentage(), 90, 0.01);
}

}  // namespace
}  // namespace stage
