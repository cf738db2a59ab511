/*
 * Runs actions that take no time of their own on a fixture node and checks what has happened after
 * one or a few steps. Callbacks placed between the actions record the node's state as the sequence
 * passes them. The removal test then looks at the node after it has left its parent, and the last
 * test checks the kinds that reverse() gives and that clones work by themselves.
 */
#include <string>
#include <vector>

#include "tests/stage/actions/ActionFixture.h"

namespace {

using namespace stage;
using InstantActions = stagetest::ActionFixture;

TEST_F(InstantActions, EachDoesItsWholeJobOnItsOneStep) {
    node->setVisible(true);
    node->setPosition(0, 0);
    std::vector<std::string> seen;
    auto visible = [&](const char* label) {
        // The callback reads visibility when it runs, not when the sequence is built, so the log
        // shows the state between neighbouring actions.
        return CallFunc::create(
            [&seen, label, this] { seen.push_back(std::string(label) + (node->isVisible() ? "+" : "-")); });
    };
    node->runAction(Sequence::create(Hide::create(), visible("hide"), Show::create(), visible("show"),
                                     ToggleVisibility::create(), visible("toggle"),
                                     ToggleVisibility::create(), visible("toggle"),
                                     Place::create(Vec2(12, 34)), nullptr));
    // Nine actions in a row still finish in a single step.
    EXPECT_EQ(framesUntilDone(), 1u);
    EXPECT_EQ(seen, (std::vector<std::string>{"hide-", "show+", "toggle-", "toggle+"}));
    EXPECT_EQ(node->getPosition(), Vec2(12, 34));
}

TEST_F(InstantActions, CallFuncNPassesItsTarget) {
    Node* received = nullptr;
    node->runAction(CallFuncN::create([&](Node* target) { received = target; }));
    frames(1);
    EXPECT_EQ(received, node);
}

TEST_F(InstantActions, RemoveSelfCleansUpUnlessToldNotTo) {
    Node* doomed = Node::create();
    scene->addChild(doomed);
    // Holds the node past its removal, so that its parent and action count can still be read; the
    // matching release is at the end.
    doomed->retain();
    doomed->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    doomed->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), nullptr));
    frames(10);
    EXPECT_EQ(doomed->getParent(), nullptr);
    EXPECT_EQ(doomed->getNumberOfRunningActions(), 0u);  // clean-up stopped the endless spin too

    Node* kept = Node::create();
    scene->addChild(kept);
    kept->retain();
    kept->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    kept->runAction(RemoveSelf::create(false));
    frames(2);
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1u);  // paused with the node, not ended
    doomed->release();
    kept->release();
}

TEST_F(InstantActions, ClonesAndReversesAreFreshActionsOfTheRightKind) {
    EXPECT_NE(dynamic_cast<Hide*>(Show::create()->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<Show*>(Hide::create()->reverse()), nullptr);
    int calls = 0;
    auto* call = CallFunc::create([&] { ++calls; });
    // Two clones run side by side and the original does not run, so a count of 2 means that both
    // carry the callback.
    node->runAction(call->clone());
    node->runAction(call->clone());
    frames(1);
    EXPECT_EQ(calls, 2);
}

}  // namespace
