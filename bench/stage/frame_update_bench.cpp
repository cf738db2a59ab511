// One frame of a busy headless scene: 2,000 nodes, each running a repeat-forever sequence of three
// actions. "Update" is the scheduler's work for one frame (actions and callbacks); "Frame" is the whole
// director frame (input, scheduler, queue, visiting the tree for the null renderer, pool).
#include <benchmark/benchmark.h>

#include "bench/stage/BenchActions.h"
#include "stage/scene/Director.h"
#include "stage/scene/Node.h"
#include "stage/scene/Scene.h"
#include "stage/scene/Scheduler.h"
#include "stage/testing/Harness.h"

namespace {

constexpr int kNodes = 2000;

void buildScene(stage::testing::Harness& harness) {
    stage::Scene* scene = stage::Scene::create();
    harness.runScene(scene);
    for (int i = 0; i < kNodes; ++i) {
        stage::Node* node = stage::Node::create();
        node->setPosition(static_cast<float>(i % 40) * 40.f, static_cast<float>(i / 40) * 20.f);
        scene->addChild(node);
        node->runAction(benchactions::busyLoop(i));
    }
    harness.stepFrames(2);  // past the actions' first steps
}

void BM_SceneUpdate2000RepeatingSequences(benchmark::State& state) {
    stage::testing::Harness harness;
    buildScene(harness);
    stage::Scheduler* scheduler = harness.director()->getScheduler();
    const float dt = harness.frameInterval();
    for (auto _ : state) scheduler->update(dt);
    state.counters["nodes"] = kNodes;
}
BENCHMARK(BM_SceneUpdate2000RepeatingSequences)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrame2000RepeatingSequences(benchmark::State& state) {
    stage::testing::Harness harness;
    buildScene(harness);
    stage::Director* director = harness.director();
    for (auto _ : state) director->mainLoop();
    state.counters["nodes"] = kNodes;
}
BENCHMARK(BM_HeadlessFrame2000RepeatingSequences)->Unit(benchmark::kMicrosecond);

}  // namespace
