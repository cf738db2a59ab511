/*
 * Checks stage::Node from its place in the tree to its release: child order and lookup,
 * transforms, cascading opacity and colour, enter and exit, and freeing. Nodes come from create
 * with just the autorelease pool holding them, so one that is outside the tree while frames are
 * stepped has to be retained by its test. The life-cycle tests count action updates and timer
 * ticks to see when a node's work runs, and HookNode lets them change the tree in the middle of an
 * enter or exit. The lifetime tests compare the number of live objects before and after.
 */
#include "stage/scene/Node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "stage/base/Integer.h"
#include "stage/events/EventDispatcher.h"
#include "stage/events/EventListenerTouchOneByOne.h"
#include "stage/scene/Director.h"
#include "stage/scene/Layer.h"
#include "stage/scene/Scene.h"
#include "stage/testing/Harness.h"
#include "tests/stage/scene/TestActions.h"

namespace {

using stage::Node;
using stage::Vec2;

// Returns the names in the order getChildren gives them, so a single comparison checks the sorting
// and the set of children.
std::vector<std::string> childNames(const Node* parent) {
    std::vector<std::string> names;
    for (const Node* child : parent->getChildren()) names.push_back(child->getName());
    return names;
}

// The caller gets no reference of its own; the node lasts until the pool is drained unless a
// parent takes it.
Node* named(const std::string& name) {
    Node* node = Node::create();
    node->setName(name);
    return node;
}

TEST(NodeTree, ChildrenAreOrderedByZThenArrivalAndReorderingGoesOnTopOfEquals) {
    stage::testing::Harness h;
    Node* parent = Node::create();
    parent->addChild(named("a"));
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"));
    Node* d = named("d");
    d->setLocalZOrder(5);  // kept by addChild without z
    parent->addChild(d);
    parent->addChild(named("e"), 5);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "a", "c", "d", "e"}));
    // Setting the z value it already has is not a no-op: "a" leaves its place and goes behind "c",
    // the last child with z 0.
    parent->getChildByName("a")->setLocalZOrder(0);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "c", "a", "d", "e"}));
    // The same move among the children with z 5, where "d" was first because it arrived first.
    d->setLocalZOrder(5);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "c", "a", "e", "d"}));
}

TEST(NodeTree, LookUpByTagAndNameAndRemoveByTag) {
    stage::testing::Harness h;
    Node* parent = Node::create();
    // The third argument is a tag when it is an int and a name when it is a string.
    parent->addChild(named("x"), 0, 100);
    parent->addChild(Node::create(), 0, "y");
    EXPECT_EQ(parent->getChildByTag(100)->getName(), "x");
    EXPECT_NE(parent->getChildByName("y"), nullptr);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    parent->removeChildByTag(100);
    EXPECT_EQ(parent->getChildByTag(100), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST(NodeTree, ANodeWithAParentOrItsOwnAncestorIsRefused) {
    stage::testing::Harness h;
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    Node* other = Node::create();
    // The second parent is refused and the first keeps the node, so moving a node means removing
    // it first.
    other->addChild(b);
    EXPECT_EQ(b->getParent(), a);
    // Here "a" has no parent, so only the check for ancestors can refuse it. Accepting it would
    // make a cycle in which each node keeps the other alive.
    b->addChild(a);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getChildrenCount(), 0u);
}

TEST(NodeTree, UserObjectIsRetainedAndReleasedWithTheNode) {
    stage::testing::Harness h;
    long before = stage::Ref::liveObjectCount();
    {
        // Neither object is retained by the test, so draining the pool frees the node and, through
        // it, the integer.
        Node* node = Node::create();
        node->setUserObject(stage::Integer::create(3));
        h.stepFrames(1);  // pool drained: only the node's reference keeps the integer
        EXPECT_EQ(before, stage::Ref::liveObjectCount());
    }
    Node* node = Node::create();
    // Now the node survives the drain. The integer has lost its pool reference by then, so reading
    // 3 from it proves that the node holds its own, and the release below frees both.
    node->retain();
    node->setUserObject(stage::Integer::create(3));
    h.stepFrames(1);
    EXPECT_EQ(static_cast<stage::Integer*>(node->getUserObject())->getValue(), 3);
    node->release();
    EXPECT_EQ(before, stage::Ref::liveObjectCount());
}

// ---- transforms --------------------------------------------------------------------------------

TEST(NodeTransform, RotationIsClockwiseAboutTheAnchor) {
    stage::testing::Harness h;
    Node* node = Node::create();
    node->setContentSize(stage::Size(100.f, 50.f));
    // The anchor is a fraction of the content size, here the point (50, 25). The position places
    // that point and rotation leaves it where it is; (100, 25) lies 50 to its right and so ends up
    // 50 below, at y = 300 - 50 = 250.
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(200.f, 300.f);
    EXPECT_TRUE(node->convertToWorldSpace(Vec2(50.f, 25.f)).fuzzyEquals(Vec2(200.f, 300.f), 1e-4f));
    node->setRotation(90.f);
    // The right edge's middle turns to below the centre.
    EXPECT_TRUE(node->convertToWorldSpace(Vec2(100.f, 25.f)).fuzzyEquals(Vec2(200.f, 250.f), 1e-3f));
}

TEST(NodeTransform, WorldAndNodeSpaceRoundTripThroughNestedScaledParents) {
    stage::testing::Harness h;
    Node* parent = Node::create();
    parent->setPosition(100.f, 100.f);
    parent->setScale(2.f);
    Node* child = Node::create();
    child->setPosition(10.f, 20.f);
    child->setScale(0.5f, 3.f);
    child->setRotation(30.f);
    parent->addChild(child);
    // The child's own scale and rotation do not move its origin, but the parent's scale applies to
    // its position: 100 + 2 * 10 = 120 and 100 + 2 * 20 = 140.
    EXPECT_TRUE(child->convertToWorldSpace(Vec2::ZERO).fuzzyEquals(Vec2(120.f, 140.f), 1e-4f));
    // Unequal scales combined with a rotation make the inverse depend on the order of the steps,
    // which the round trip would reveal.
    Vec2 local(7.f, -4.f);
    EXPECT_TRUE(child->convertToNodeSpace(child->convertToWorldSpace(local)).fuzzyEquals(local, 1e-3f));
}

TEST(NodeTransform, LayersArePlacedByTheirLowerLeftCornerButScaleAboutTheirCentre) {
    stage::testing::Harness h(stage::Size(1920.f, 1280.f));
    stage::Layer* layer = stage::Layer::create();
    EXPECT_EQ(layer->getContentSize(), stage::Size(1920.f, 1280.f));
    layer->setPosition(10.f, 20.f);
    EXPECT_TRUE(layer->convertToWorldSpace(Vec2::ZERO).fuzzyEquals(Vec2(10.f, 20.f), 1e-3f));
    // The centre (960, 640) stays at (10 + 960, 20 + 640) = (970, 660). The lower left corner is
    // now half as far from it: 970 - 480 = 490 and 660 - 320 = 340.
    layer->setScale(0.5f);
    EXPECT_TRUE(layer->convertToWorldSpace(Vec2(960.f, 640.f)).fuzzyEquals(Vec2(970.f, 660.f), 1e-3f));
    EXPECT_TRUE(layer->convertToWorldSpace(Vec2::ZERO).fuzzyEquals(Vec2(490.f, 340.f), 1e-3f));
}

TEST(NodeTransform, BoundingBoxIsTheContentBoxInParentSpace) {
    stage::testing::Harness h;
    Node* node = Node::create();
    node->setContentSize(stage::Size(40.f, 20.f));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(100.f, 100.f);
    node->setScale(2.f, 1.f);
    // The scaled width is 40 * 2 = 80, centred on x = 100, which gives 60 to 140. The height stays
    // 20, giving 90 to 110.
    stage::Rect box = node->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), 60.f);
    EXPECT_FLOAT_EQ(box.getMaxX(), 140.f);
    EXPECT_FLOAT_EQ(box.getMinY(), 90.f);
    EXPECT_FLOAT_EQ(box.getMaxY(), 110.f);
}

// ---- opacity and colour ------------------------------------------------------------------------

TEST(NodeAppearance, OpacityAndColourPassToChildrenOnlyWhereCascadingIsOn) {
    stage::testing::Harness h;
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    child->setOpacity(200);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);  // off by default
    parent->setCascadeOpacityEnabled(true);
    // The division is done in integers: 200 * 128 / 255 is 100, with the fraction dropped.
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
    parent->setOpacity(0);
    EXPECT_EQ(child->getDisplayedOpacity(), 0);
    // Cascading changes only the displayed value. The node's own 200 is kept, which is how
    // switching the cascade off can restore it exactly.
    EXPECT_EQ(child->getOpacity(), 200);
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);

    parent->setCascadeColorEnabled(true);
    parent->setColor(stage::Color3B(90, 90, 90));
    Node* late = Node::create();
    parent->addChild(late);  // joins the cascade when added
    EXPECT_EQ(late->getDisplayedColor(), stage::Color3B(90, 90, 90));
    EXPECT_EQ(late->getColor(), stage::Color3B::WHITE);
    // No frame is stepped in this test, so the pool still holds the node and it can be read after
    // leaving its parent.
    late->removeFromParent();
    EXPECT_EQ(late->getDisplayedColor(), stage::Color3B::WHITE);
}

// ---- enter, exit, clean-up ---------------------------------------------------------------------

TEST(NodeLifeCycle, WorkSetUpBeforeEnteringStartsOnEnterPausesOnExitAndEndsWithCleanup) {
    stage::testing::Harness h;
    stage::Scene* scene = stage::Scene::create();
    h.runScene(scene);
    Node* node = Node::create();
    // The node spends several frames outside the tree, where each drain of the pool would
    // otherwise free it.
    node->retain();
    auto* action = stagetest::RecordingAction::create(10.f);
    action->retain();  // read after the manager lets go
    node->runAction(action);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    h.stepFrames(3);
    EXPECT_TRUE(action->updates.empty());  // not in the running scene yet
    EXPECT_EQ(ticks, 0);

    scene->addChild(node);
    EXPECT_TRUE(node->isRunning());
    h.stepFrames(3);
    EXPECT_EQ(action->updates.size(), 3u);
    EXPECT_EQ(ticks, 3);

    // Without clean-up the action and the timer stay registered, so the node still counts one
    // running action while neither advances.
    node->removeFromParentAndCleanup(false);  // exit only: paused
    h.stepFrames(3);
    EXPECT_EQ(action->updates.size(), 3u);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    scene->addChild(node);  // enters again: resumes
    h.stepFrames(1);
    EXPECT_EQ(action->updates.size(), 4u);
    EXPECT_EQ(ticks, 4);

    node->removeFromParent();  // with clean-up: gone for good
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled("tick"));
    EXPECT_EQ(action->stops, 1);
    // Entering again brings nothing back, because clean-up removed the work instead of pausing it;
    // the tick count stays at 4.
    scene->addChild(node);
    h.stepFrames(2);
    EXPECT_EQ(ticks, 4);
    node->release();
    action->release();
}

TEST(NodeLifeCycle, WorkAddedToAPausedNodeWaitsForResume) {
    stage::testing::Harness h;
    stage::Scene* scene = stage::Scene::create();
    h.runScene(scene);
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "first");
    // One timer exists before the pause, while the action and the second timer are added during
    // it. All three have to wait, and one resume has to start them all.
    node->pause();
    auto* action = stagetest::RecordingAction::create(1.f);
    action->retain();
    node->runAction(action);
    node->schedule([&](float) { ++ticks; }, "second");
    h.stepFrames(2);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(action->updates.empty());
    node->resume();
    h.stepFrames(1);
    // Two timers each fire once in that single frame; neither catches up on the frames spent
    // paused.
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(action->updates.size(), 1u);
    action->release();
}

// Logs its enter and exit and runs optional hooks at fixed points around the base calls, so a test
// can alter the tree exactly while its parent is walking the children.
class HookNode : public Node {
  public:
    static HookNode* create(std::vector<std::string>* log, const std::string& name) {
        auto* node = new HookNode();
        node->init();
        node->_log = log;
        node->setName(name);
        node->autorelease();
        return node;
    }
    void onEnter() override {
        // The base call enters the children, so a child's line comes before that of its parent:
        // "enter c", then "enter b".
        Node::onEnter();
        _log->push_back("enter " + getName());
        if (onEnterHook) onEnterHook();
    }
    void onExit() override {
        // Runs while the node is still running and still in its tree. onExitHook below runs when
        // the base exit is already done, and so meets a different state.
        if (beforeBaseExitHook) beforeBaseExitHook();
        Node::onExit();
        _log->push_back("exit " + getName());
        if (onExitHook) onExitHook();
    }
    // Empty unless a test sets them, and checked before each call, since calling an empty
    // std::function throws.
    std::function<void()> onEnterHook, onExitHook, beforeBaseExitHook;

  private:
    std::vector<std::string>* _log = nullptr;
};

TEST(NodeLifeCycle, AHookThatRemovesASiblingDuringEnterOrExitIsSafeAndTheSiblingStillExits) {
    std::vector<std::string> log;
    stage::testing::Harness h;
    stage::Scene* scene = stage::Scene::create();
    HookNode* a = HookNode::create(&log, "a");
    HookNode* b = HookNode::create(&log, "b");
    HookNode* c = HookNode::create(&log, "c");
    scene->addChild(a);
    scene->addChild(b);
    b->addChild(c);
    h.runScene(scene);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter c", "enter b"}));
    log.clear();
    // The scene is walking its children when "b" is taken out. The removal itself makes "b" and
    // "c" exit, and the walk must not make them exit a second time.
    a->onExitHook = [&] { b->removeFromParent(); };  // b is freed unless the walk holds it
    h.runScene(stage::Scene::create());
    h.stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"exit a", "exit c", "exit b"}));

    log.clear();
    stage::Scene* second = stage::Scene::create();
    HookNode* d = HookNode::create(&log, "d");
    HookNode* e = HookNode::create(&log, "e");
    second->addChild(d);
    second->addChild(e);
    d->onEnterHook = [&] { e->removeFromParent(); };  // e has not entered yet: no exit for it
    h.runScene(second);
    h.stepFrames(1);
    // Only "d" appears: the walk must skip a child that was removed before its turn.
    EXPECT_EQ(log, (std::vector<std::string>{"enter d"}));
    EXPECT_EQ(second->getChildrenCount(), 1u);
}

TEST(NodeLifeCycle, ANodeAddedWhileItsParentEntersEntersAndRunsItsWork) {
    std::vector<std::string> log;
    stage::testing::Harness h;
    stage::Scene* scene = stage::Scene::create();
    HookNode* first = HookNode::create(&log, "first");
    scene->addChild(first);
    HookNode* late = HookNode::create(&log, "late");
    int ticks = 0;
    late->schedule([&](float) { ++ticks; }, "tick");
    // The node might be missed, or entered both by addChild and by the walk; the log accepts
    // exactly one "enter late". No frame is stepped before this point, so the pool still keeps the
    // node alive.
    first->onEnterHook = [&] { scene->addChild(late); };  // the scene is still entering its children
    h.runScene(scene);
    h.stepFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"enter first", "enter late"}));
    EXPECT_TRUE(late->isRunning());
    EXPECT_EQ(ticks, 2);
}

// An onExit that takes its node out of the tree before the base onExit, whatever made it exit.
TEST(NodeLifeCycle, ANodeThatRemovesItselfInOnExitBeforeTheBaseExitsOnce) {
    enum class Removal { Itself, ByItsParentRemovingAll };
    enum class Cause { SceneReplaced, RemovedByItsParent };
    // Runs all four combinations. The trace shows them as numbers, so "1/0" is the parent removing
    // all its children during a scene replacement.
    for (Removal removal : {Removal::Itself, Removal::ByItsParentRemovingAll})
        for (Cause cause : {Cause::SceneReplaced, Cause::RemovedByItsParent}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(removal) << "/" << static_cast<int>(cause));
            std::vector<std::string> log;
            stage::testing::Harness h;
            stage::Scene* scene = stage::Scene::create();
            HookNode* parent = HookNode::create(&log, "parent");
            HookNode* leaving = HookNode::create(&log, "leaving");
            // Gives removeAllChildren another node to remove besides the one that is already
            // exiting.
            HookNode* sibling = HookNode::create(&log, "sibling");
            scene->addChild(parent);
            parent->addChild(leaving);
            parent->addChild(sibling);
            h.runScene(scene);
            // The node is read after the removal, when its parent has given up its reference.
            leaving->retain();
            // When the parent removes the node, this starts a second removal inside the first, and
            // the two together must still give one exit. The getParent call is dereferenced
            // unchecked, so it relies on the link to the parent being in place while onExit runs.
            leaving->beforeBaseExitHook = [&] {
                if (removal == Removal::Itself)
                    leaving->removeFromParent();
                else
                    leaving->getParent()->removeAllChildren();
            };
            if (cause == Cause::SceneReplaced) {
                h.runScene(stage::Scene::create());
                h.stepFrames(1);
            } else {
                leaving->removeFromParent();
            }
            EXPECT_EQ(std::count(log.begin(), log.end(), "exit leaving"), 1);
            EXPECT_FALSE(leaving->isRunning());
            EXPECT_EQ(leaving->getParent(), nullptr);
            leaving->release();
        }
}

// ---- lifetimes ---------------------------------------------------------------------------------

Node* buildBusyTree(int depth) {
    // Gives each node an action, a keyed timer, a per-frame update and a touch listener, so that
    // tearing the tree down has to undo each of these kinds of work.
    Node* node = Node::create();
    node->runAction(stagetest::RecordingAction::create(100.f));
    node->schedule([](float) {}, 0.5f, "busy");
    node->scheduleUpdate();
    auto* listener = stage::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](stage::Touch*, stage::Event*) { return false; };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    // Each level has three times as many nodes as the one above: depth 3 gives 1 + 3 + 9 + 27 = 40
    // nodes, depth 1 gives 4.
    if (depth > 0)
        for (int i = 0; i < 3; ++i) node->addChild(buildBusyTree(depth - 1));
    return node;
}

TEST(NodeLifetime, TearingDownAReplacedSceneFreesEveryObject) {
    stage::testing::Harness h;
    long before = stage::Ref::liveObjectCount();
    stage::Scene* first = stage::Scene::create();
    first->addChild(buildBusyTree(3));
    h.runScene(first);
    h.stepFrames(5);
    // Guards against a test that passes because nothing was built: the 40 nodes and their scene
    // alone make 41.
    EXPECT_GT(stage::Ref::liveObjectCount(), before + 40);
    h.runScene(stage::Scene::create());
    h.stepFrames(2);
    EXPECT_EQ(stage::Ref::liveObjectCount(), before + 1);  // only the new, empty scene
}

TEST(NodeLifetime, ANodeRemovedWithoutCleanupAndDroppedIsFreedWithItsWork) {
    stage::testing::Harness h;
    stage::Scene* scene = stage::Scene::create();
    h.runScene(scene);
    h.stepFrames(1);
    // Taken after a frame has drained the pool, so the baseline holds the running scene but
    // nothing that is about to be freed.
    long before = stage::Ref::liveObjectCount();
    scene->addChild(buildBusyTree(1));
    h.stepFrames(1);
    // The work is only paused here, not removed, yet it must not keep the nodes alive and has to
    // go when they are freed.
    scene->removeAllChildrenWithCleanup(false);
    h.stepFrames(2);
    EXPECT_EQ(stage::Ref::liveObjectCount(), before);
}

struct RemovalCase {
    const char* name;
    bool removeParent;  // else the node removes itself
    // Selects which kind of callback does the removing, and so which of the action manager, the
    // scheduler or the event dispatcher is busy with the node at that moment.
    enum Via { ACTION, SCHEDULED, TOUCH } via;
};

class NodeRemovesFromInside : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(NodeRemovesFromInside, RemovingItselfOrItsParentFromItsOwnCallbackIsSafe) {
    const RemovalCase& c = GetParam();
    stage::testing::Harness h;
    // Taken before the first scene exists, so the single extra object allowed at the end is the
    // empty scene that replaces it.
    long before = stage::Ref::liveObjectCount();
    stage::Scene* scene = stage::Scene::create();
    h.runScene(scene);
    Node* parent = Node::create();
    Node* node = Node::create();
    node->setContentSize(stage::Size(100.f, 100.f));
    parent->addChild(node);
    scene->addChild(parent);
    int calls = 0;
    // The two node pointers are copied while the counter and the case are captured by reference,
    // so the callbacks may only run within this test. The test retains neither node, leaving their
    // lifetime to the code being tested.
    auto remove = [&, node, parent] {
        ++calls;
        (c.removeParent ? parent : node)->removeFromParent();
        // Still usable until the callback returns: it is retained while it is called.
        node->setPosition(1.f, 1.f);
    };
    switch (c.via) {
        case RemovalCase::ACTION:
            // The action lasts a full second and would call again in each of the following frames,
            // so a count of 1 shows that the removal ended it.
            node->runAction(stagetest::RecordingAction::create(1.f, [remove](float) { remove(); }));
            break;
        case RemovalCase::SCHEDULED:
            node->scheduleOnce([remove](float) { remove(); }, 0.f, "remove");
            break;
        case RemovalCase::TOUCH: {
            auto* listener = stage::EventListenerTouchOneByOne::create();
            listener->onTouchBegan = [remove](stage::Touch*, stage::Event*) {
                remove();
                // Claims the touch, so the touchUp further down concerns a listener whose node has
                // left the tree by then.
                return true;
            };
            node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
            h.touchDown(Vec2(50.f, 50.f));
            break;
        }
    }
    h.stepFrames(3);
    h.touchUp(Vec2(50.f, 50.f));
    h.stepFrames(1);
    EXPECT_EQ(calls, 1);
    // If the node removed only itself, its parent is still there as the scene's one child.
    EXPECT_EQ(scene->getChildrenCount(), c.removeParent ? 0u : 1u);
    // Frees the first scene along with a parent that may remain in it, so that the final count
    // covers both kinds of case.
    h.runScene(stage::Scene::create());
    h.stepFrames(1);
    EXPECT_EQ(stage::Ref::liveObjectCount(), before + 1);
}

// Pairs both removal targets with each of the three kinds of callback, six cases in all.
INSTANTIATE_TEST_SUITE_P(Cases, NodeRemovesFromInside,
                         ::testing::Values(RemovalCase{"SelfFromAction", false, RemovalCase::ACTION},
                                           RemovalCase{"ParentFromAction", true, RemovalCase::ACTION},
                                           RemovalCase{"SelfFromSchedule", false, RemovalCase::SCHEDULED},
                                           RemovalCase{"ParentFromSchedule", true, RemovalCase::SCHEDULED},
                                           RemovalCase{"SelfFromTouch", false, RemovalCase::TOUCH},
                                           RemovalCase{"ParentFromTouch", true, RemovalCase::TOUCH}),
                         [](const ::testing::TestParamInfo<RemovalCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
