#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "stage/actions/Actions.h"
#include "stage/base/Ref.h"
#include "stage/scene/Node.h"
#include "stage/scene/Scene.h"
#include "stage/testing/Harness.h"

namespace stagetest {

// A headless running scene with one node on it. Frame numbers count the frames stepped after the
// action was run: an action run before frame 1 takes its first step on frame 1.
class ActionFixture : public ::testing::Test {
  protected:
    ActionFixture() {
        scene = stage::Scene::create();
        h.runScene(scene);
        node = stage::Node::create();
        scene->addChild(node);
    }
    ~ActionFixture() override {
        for (stage::Ref* ref : kept) ref->release();
    }
    // Keeps an action readable after the manager lets go of it.
    template <typename T>
    T* keep(T* action) {
        action->retain();
        kept.push_back(action);
        return action;
    }
    void frames(unsigned count) { h.stepFrames(count); }
    // Steps until the node has no action left; returns that frame, or limit + 1 when it never ends.
    unsigned framesUntilDone(stage::Node* target = nullptr, unsigned limit = 2000) {
        if (!target) target = node;
        for (unsigned frame = 1; frame <= limit; ++frame) {
            h.stepFrames(1);
            if (target->getNumberOfRunningActions() == 0) return frame;
        }
        return limit + 1;
    }

    std::vector<stage::Ref*> kept;
    stage::testing::Harness h;
    stage::Scene* scene;
    stage::Node* node;
};

}  // namespace stagetest
