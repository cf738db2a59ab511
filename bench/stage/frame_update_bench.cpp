// One frame of a busy headless scene: 2,000 nodes, each running a repeat-forever sequence of three
// actions. "Update" is the scheduler's work for one frame (actions and callbacks); "Frame" is the whole
// director frame (input, scheduler, queue, visiting the tree for the null renderer, pool).
#include <benchmark/benchmark.h>

#include "stage/actions/DelayTime.h"
#include "stage/actions/MoveBy.h"
#include "stage/actions/RepeatForever.h"
#include "stage/actions/Sequence.h"
#include "stage/scene/ActionManager.h"
#include "stage/scene/Director.h"
#include "stage/scene/Node.h"
#include "stage/scene/Scene.h"
#include "stage/scene/Scheduler.h"
#include "stage/testing/Harness.h"

namespace {

constexpr int kNodes = 2000;

// Out and back, then a pause: every node is always inside one of its three children.
stage::Action* busyLoop(int i) {
    float side = (i % 2) ? 1.f : -1.f;
    return stage::RepeatForever::create(
        stage::Sequence::create(stage::MoveBy::create(0.5f, stage::Vec2(10.f * side, 0.f)),
                                stage::MoveBy::create(0.5f, stage::Vec2(-10.f * side, 0.f)),
                                stage::DelayTime::create(0.25f), nullptr));
}

// False when the actions do not run (the figures would mean nothing).
bool buildScene(stage::testing::Harness& harness) {
    stage::Scene* scene = stage::Scene::create();
    harness.runScene(scene);
    for (int i = 0; i < kNodes; ++i) {
        stage::Node* node = stage::Node::create();
        node->setPosition(static_cast<float>(i % 40) * 40.f, static_cast<float>(i / 40) * 20.f);
        scene->addChild(node);
        node->runAction(busyLoop(i));
    }
    harness.stepFrames(2);  // past the actions' first steps
    stage::Node* first = scene->getChildren().front();
    stage::Vec2 before = first->getPosition();
    harness.stepFrames(1);
    return first->getPosition() != before &&
           harness.director()->getActionManager()->getNumberOfRunningActions() == static_cast<size_t>(kNodes);
}

void BM_SceneUpdate2000RepeatingSequences(benchmark::State& state) {
    stage::testing::Harness harness;
    if (!buildScene(harness)) state.SkipWithError("the actions do not run");
    stage::Scheduler* scheduler = harness.director()->getScheduler();
    const float dt = harness.frameInterval();
    for (auto _ : state) scheduler->update(dt);
    state.counters["nodes"] = kNodes;
}
BENCHMARK(BM_SceneUpdate2000RepeatingSequences)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrame2000RepeatingSequences(benchmark::State& state) {
    stage::testing::Harness harness;
    if (!buildScene(harness)) state.SkipWithError("the actions do not run");
    stage::Director* director = harness.director();
    for (auto _ : state) director->mainLoop();
    state.counters["nodes"] = kNodes;
}
BENCHMARK(BM_HeadlessFrame2000RepeatingSequences)->Unit(benchmark::kMicrosecond);

}  // namespace
