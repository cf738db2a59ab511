/*
 * Checks the order in which listeners are asked, who receives the later phases of a touch, and
 * what happens when listeners change during dispatch. A harness runs a scene and feeds in touches
 * and keys; callbacks append short strings to a list, so one comparison covers both order and
 * content. Listeners are ranked by a fixed number or by the place of their node in the scene.
 * Touches are followed from began to ended by the listeners that claimed them, while keys and
 * custom events are delivered one by one.
 */
#include "stage/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/events/EventCustom.h"
#include "stage/events/EventListenerCustom.h"
#include "stage/events/EventListenerKeyboard.h"
#include "stage/events/EventListenerTouchOneByOne.h"
#include "stage/events/Touch.h"
#include "stage/scene/Director.h"
#include "stage/scene/Layer.h"
#include "stage/scene/Scene.h"
#include "stage/testing/Harness.h"

namespace {

using stage::EventListenerTouchOneByOne;
using stage::Node;
using stage::Vec2;

// Records every phase a touch listener sees as "name:phase".
class TouchTest : public ::testing::Test {
  protected:
    // The scene must be running before nodes are added, because listeners of nodes outside the
    // running scene are paused.
    TouchTest() {
        scene = stage::Scene::create();
        h.runScene(scene);
        dispatcher = h.director()->getEventDispatcher();
    }
    EventListenerTouchOneByOne* makeListener(const std::string& name, bool claims, bool swallows) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        // The return value is the claim: true asks for the moved, ended and cancelled phases of
        // this touch. Name and claim are captured by value because the callback outlives this
        // call.
        l->onTouchBegan = [this, name, claims](stage::Touch*, stage::Event*) {
            seen.push_back(name + ":began");
            return claims;
        };
        l->onTouchMoved = [this, name](stage::Touch*, stage::Event*) { seen.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](stage::Touch*, stage::Event*) { seen.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](stage::Touch*, stage::Event*) {
            seen.push_back(name + ":cancelled");
        };
        return l;
    }
    // Added to its parent before the listener is registered, so the node has its place in the
    // scene from the start. The scene keeps the node alive, and the returned pointer is not an
    // owning one.
    Node* listenedNode(Node* parent, const std::string& name, int z, bool claims = true,
                       bool swallows = false) {
        Node* node = Node::create();
        parent->addChild(node, z);
        dispatcher->addEventListenerWithSceneGraphPriority(makeListener(name, claims, swallows), node);
        return node;
    }
    void fullTouch() {
        h.touchDown(Vec2(5.f, 5.f));
        // A frame is stepped after each phase, so the phases are not fed in together.
        h.stepFrames(1);
        h.touchMove(Vec2(6.f, 6.f));
        h.stepFrames(1);
        h.touchUp(Vec2(6.f, 6.f));
        h.stepFrames(1);
    }

    stage::testing::Harness h;
    stage::Scene* scene;
    stage::EventDispatcher* dispatcher;
    std::vector<std::string> seen;
};

TEST_F(TouchTest, ARemovedListenerLosesItsClaimsAndAddedAgainGetsOnlyNewTouchesItClaims) {
    bool claims = true;
    stage::Touch* held = nullptr;
    // The claim given here does not matter, since the callback is replaced below by one that reads
    // a variable the test can change.
    auto* listener = makeListener("again", false, false);
    listener->onTouchBegan = [&](stage::Touch* touch, stage::Event*) {
        seen.push_back("again:began");
        held = touch;
        return claims;
    };
    // Removal drops the dispatcher's reference, and this one keeps the listener usable until it is
    // added again. The release at the end balances it.
    listener->retain();
    dispatcher->addEventListenerWithFixedPriority(listener, 1);
    h.touchDown(Vec2(5.f, 5.f));
    h.stepFrames(1);
    ASSERT_TRUE(listener->hasClaimed(held));
    dispatcher->removeEventListener(listener);
    // A claim left behind would be dangerous: a later touch could get the same address and be
    // mistaken for a claimed one.
    EXPECT_FALSE(listener->hasClaimed(held));
    h.touchUp(Vec2(5.f, 5.f));
    h.stepFrames(1);
    dispatcher->addEventListenerWithFixedPriority(listener, 1);
    claims = false;
    fullTouch();  // a new touch, refused (its Touch may take the old one's address)
    // Neither touch leaves an ended entry: the first lost its claimer before the finger was
    // lifted, and the second was refused.
    EXPECT_EQ(seen, (std::vector<std::string>{"again:began", "again:began"}));
    listener->release();
}

TEST_F(TouchTest, SceneGraphListenersAreAskedFrontMostNodeFirst) {
    Node* back = listenedNode(scene, "back", 0, false);
    listenedNode(scene, "front", 1, false);
    listenedNode(scene, "below", -1, false);
    listenedNode(back, "backChild", 0, false);   // drawn after its parent, before "front"
    listenedNode(back, "backUnder", -1, false);  // drawn before its parent
    listenedNode(scene, "sibling", 0, false);    // same z as back, added later: on top of it
    h.touchDown(Vec2(1.f, 1.f));
    h.stepFrames(1);
    // Drawing runs below, backUnder, back, backChild, sibling, front, and touches are asked in
    // exactly the reverse order. A child with a negative z is drawn under its own parent but still
    // above "below", since the whole subtree of "back" keeps together.
    EXPECT_EQ(seen, (std::vector<std::string>{"front:began", "sibling:began", "backChild:began", "back:began",
                                              "backUnder:began", "below:began"}));
}

TEST_F(TouchTest, FixedPrioritiesBelowZeroComeFirstAndAboveZeroLast) {
    listenedNode(scene, "graph", 0, false);
    dispatcher->addEventListenerWithFixedPriority(makeListener("plus2", false, false), 2);
    dispatcher->addEventListenerWithFixedPriority(makeListener("minus1", false, false), -1);
    dispatcher->addEventListenerWithFixedPriority(makeListener("plus1", false, false), 1);
    dispatcher->addEventListenerWithFixedPriority(makeListener("zero", false, false), 0);  // refused
    h.touchDown(Vec2(1.f, 1.f));
    h.stepFrames(1);
    // Scene graph listeners sit between the negative and the positive numbers. Zero is not a valid
    // fixed priority, so that listener leaves no entry, and the order of registration plays no
    // part.
    EXPECT_EQ(seen, (std::vector<std::string>{"minus1:began", "graph:began", "plus1:began", "plus2:began"}));
}

TEST_F(TouchTest, OnlyClaimersGetTheLaterPhasesAndARefusedTouchIsDropped) {
    listenedNode(scene, "claims", 1, true);
    listenedNode(scene, "refuses", 0, false);
    fullTouch();
    // Both are asked, since a plain claim does not hide the touch from the nodes behind, but the
    // refuser hears nothing more.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"claims:began", "refuses:began", "claims:moved", "claims:ended"}));
    // A finished touch must leave the table, or ended touches would pile up there.
    EXPECT_EQ(dispatcher->getActiveTouchCount(), 0u);
}

TEST_F(TouchTest, ASwallowingClaimEndsTheTouchsJourneyButARefusalDoesNot) {
    listenedNode(scene, "modal", 1, true, true);
    listenedNode(scene, "button", 0, true);
    fullTouch();
    // The modal node is in front and swallows what it claims, so the button behind it is not even
    // asked.
    EXPECT_EQ(seen, (std::vector<std::string>{"modal:began", "modal:moved", "modal:ended"}));

    seen.clear();
    listenedNode(scene, "refusingSwallower", 2, false, true);
    listenedNode(scene, "sharer", 3, true, false);
    fullTouch();
    // The order by z is sharer 3, refusingSwallower 2, modal 1, button 0. The sharer claims
    // without swallowing and the next one refuses, so the touch travels on to the modal node,
    // which ends its journey before the button.
    EXPECT_EQ(seen, (std::vector<std::string>{"sharer:began", "refusingSwallower:began", "modal:began",
                                              "sharer:moved", "modal:moved", "sharer:ended", "modal:ended"}));
}

TEST_F(TouchTest, TheDispatcherIgnoresVisibilityListenersCheckForThemselves) {
    Node* hidden = Node::create();
    hidden->setVisible(false);
    scene->addChild(hidden);
    listenedNode(hidden, "modalInHiddenParent", 0, true, true);
    listenedNode(scene, "below", -1, true);
    fullTouch();
    EXPECT_EQ(seen.front(), "modalInHiddenParent:began");
    // The three entries are the began, moved and ended of the hidden node; it swallowed the touch,
    // so "below" saw nothing.
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(TouchTest, ListenersOfNodesOutsideTheRunningScenePauseAndCleanupRemovesThem) {
    Node* node = listenedNode(scene, "node", 0, true);
    // The parent's reference goes away with the removal below, so the test needs its own to add
    // the node back.
    node->retain();
    // Passing false skips the clean-up, so the listener stays registered but paused, and adding
    // the node again is enough to wake it.
    node->removeFromParentAndCleanup(false);
    fullTouch();
    EXPECT_TRUE(seen.empty());
    scene->addChild(node);
    fullTouch();
    EXPECT_EQ(seen.size(), 3u);
    seen.clear();
    node->removeFromParent();  // clean-up removes the listener for good
    scene->addChild(node);
    fullTouch();
    EXPECT_TRUE(seen.empty());
    node->release();
}

TEST_F(TouchTest, ListenersAddedOrRemovedDuringDispatchTakeEffectAfterwards) {
    Node* a = Node::create();
    scene->addChild(a, 2);
    // The callback captures this variable by reference, so it may be filled in further down, as
    // long as that happens before the first touch.
    EventListenerTouchOneByOne* removed = nullptr;
    auto* adder = EventListenerTouchOneByOne::create();
    adder->onTouchBegan = [&](stage::Touch*, stage::Event*) {
        seen.push_back("adder:began");
        listenedNode(scene, "added", 3, false);  // in front, but only for later touches
        dispatcher->removeEventListener(removed);
        return false;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(adder, a);
    Node* b = Node::create();
    scene->addChild(b, 1);
    removed = makeListener("removed", false, false);
    dispatcher->addEventListenerWithSceneGraphPriority(removed, b);
    h.touchDown(Vec2(1.f, 1.f));
    h.stepFrames(1);
    // The removed listener, on a node further back, is passed over even for the touch in progress,
    // while the added one has to wait for the next touch although its node is in front.
    EXPECT_EQ(seen, (std::vector<std::string>{"adder:began"}));
    h.touchUp(Vec2(1.f, 1.f));
    seen.clear();
    // Replaced so that the second touch does not add another node or remove the same listener
    // again.
    adder->onTouchBegan = [&](stage::Touch*, stage::Event*) {
        seen.push_back("adder:began");
        return false;
    };
    h.touchDown(Vec2(1.f, 1.f));
    h.stepFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"added:began", "adder:began"}));
}

TEST_F(TouchTest, AStoppedEventReachesNoFurtherListener) {
    auto* stopper = EventListenerTouchOneByOne::create();
    stopper->onTouchBegan = [&](stage::Touch*, stage::Event* event) {
        seen.push_back("stopper:began");
        event->stopPropagation();
        return false;
    };
    dispatcher->addEventListenerWithFixedPriority(stopper, -1);
    listenedNode(scene, "graph", 0, true);
    fullTouch();
    // Stopping works without a claim: the callback returned false, yet the graph listener is not
    // asked and so gets no later phase either.
    EXPECT_EQ(seen, (std::vector<std::string>{"stopper:began"}));
}

TEST_F(TouchTest, TouchLocationsAreDesignPointsAndTrackMovement) {
    Node* node = Node::create();
    node->setPosition(100.f, 100.f);
    scene->addChild(node);
    std::vector<Vec2> local;
    Vec2 start, delta;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](stage::Touch* t, stage::Event*) {
        local.push_back(node->convertTouchToNodeSpace(t));
        return true;
    };
    l->onTouchMoved = [&](stage::Touch* t, stage::Event*) {
        start = t->getStartLocation();
        delta = t->getDelta();
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, node);
    h.touchDown(Vec2(110.f, 120.f));
    h.stepFrames(1);
    h.touchMove(Vec2(115.f, 118.f));
    h.stepFrames(1);
    ASSERT_EQ(local.size(), 1u);
    // The node's origin is at (100, 100), so the touch at (110, 120) is (10, 20) in its own space.
    EXPECT_EQ(local[0], Vec2(10.f, 20.f));
    EXPECT_EQ(start, Vec2(110.f, 120.f));
    // The delta is the step from the previous location: 115 - 110 = 5 and 118 - 120 = -2. The
    // start location keeps the point of the first contact.
    EXPECT_EQ(delta, Vec2(5.f, -2.f));
}

TEST_F(TouchTest, AListenerWithoutBeganIsRefused) {
    auto* l = EventListenerTouchOneByOne::create();
    // With no began callback the listener could never claim a touch, so registration turns it down
    // and leaves it unregistered.
    dispatcher->addEventListenerWithSceneGraphPriority(l, scene);
    EXPECT_FALSE(l->isRegistered());
}

// ---- keyboard ----------------------------------------------------------------------------------

class KeyLayer : public stage::Layer {
  public:
    // The layer comes back autoreleased, so it has to be added to a parent to outlive the next
    // drain of the pool. The log is borrowed and must outlive the layer.
    static KeyLayer* create(const std::string& name, std::vector<std::string>* log, bool stops) {
        auto* layer = new KeyLayer();
        layer->init();
        layer->setName(name);
        layer->_log = log;
        layer->_stops = stops;
        layer->autorelease();
        return layer;
    }
    void onKeyReleased(stage::EventKeyboard::KeyCode key, stage::Event* event) override {
        _log->push_back(getName() + ":" + std::to_string(static_cast<int>(key)));
        if (_stops) event->stopPropagation();
    }

  private:
    std::vector<std::string>* _log = nullptr;
    bool _stops = false;
};

TEST(Keyboard, TheBackKeyReachesTheTopmostEnabledLayerWhichMayStopIt) {
    // Declared before the harness, so it is destroyed after it and the layers never hold a
    // dangling pointer to it.
    std::vector<std::string> log;
    stage::testing::Harness h;
    auto* scene = stage::Scene::create();
    h.runScene(scene);
    KeyLayer* game = KeyLayer::create("game", &log, false);
    KeyLayer* dialog = KeyLayer::create("dialog", &log, true);
    // Lies on top of the others, but its keyboard is not enabled, so the key has to pass it by.
    KeyLayer* deaf = KeyLayer::create("deaf", &log, true);
    scene->addChild(game);
    scene->addChild(dialog, 11);
    scene->addChild(deaf, 12);
    game->setKeyboardEnabled(true);
    dialog->setKeyboardEnabled(true);
    const int back = static_cast<int>(stage::EventKeyboard::KeyCode::KEY_BACK);
    h.tapBack();
    // The dialog is asked before the game because of its higher z, and it stops the event there.
    EXPECT_EQ(log, (std::vector<std::string>{"dialog:" + std::to_string(back)}));
    log.clear();
    // Removal with clean-up takes the dialog's key listener along, which lets the next back key
    // through to the game.
    dialog->removeFromParent();
    h.tapBack();
    EXPECT_EQ(log, (std::vector<std::string>{"game:" + std::to_string(back)}));
    log.clear();
    game->setKeyboardEnabled(false);
    h.tapBack();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(stage::EventKeyboard::KeyCode::KEY_ESCAPE, stage::EventKeyboard::KeyCode::KEY_BACK);
}

TEST(Keyboard, PressAndReleaseReachTheirOwnCallbacks) {
    stage::testing::Harness h;
    auto* scene = stage::Scene::create();
    h.runScene(scene);
    std::vector<std::string> log;
    auto* l = stage::EventListenerKeyboard::create();
    l->onKeyPressed = [&](stage::EventKeyboard::KeyCode, stage::Event*) { log.push_back("pressed"); };
    l->onKeyReleased = [&](stage::EventKeyboard::KeyCode, stage::Event*) { log.push_back("released"); };
    h.director()->getEventDispatcher()->addEventListenerWithFixedPriority(l, 1);
    h.pressKey(stage::EventKeyboard::KeyCode::KEY_SPACE);
    h.stepFrames(1);
    // Only the press has happened yet; the release callback must stay silent until the key goes
    // up.
    EXPECT_EQ(log, (std::vector<std::string>{"pressed"}));
    h.releaseKey(stage::EventKeyboard::KeyCode::KEY_SPACE);
    h.stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"pressed", "released"}));
}

// ---- custom events -----------------------------------------------------------------------------

class CodedEvent : public stage::EventCustom {
  public:
    // Uses the same name that CodedListener registers for, which is what brings the two together.
    CodedEvent(int c) : EventCustom("__spin__over__handler"), code(c) {}
    int code;
};

class CodedListener : public stage::EventListenerCustom {
  public:
    static CodedListener* create(std::function<void(int)> handler) {
        // The callback holds a plain pointer to the listener that owns it; retaining the listener
        // there would form a cycle and keep it alive for good. The downcast relies on nothing but
        // a CodedEvent being dispatched under this name.
        auto* l = new CodedListener();
        l->_handler = std::move(handler);
        l->init("__spin__over__handler",
                [l](stage::EventCustom* e) { l->_handler(static_cast<CodedEvent*>(e)->code); });
        l->autorelease();
        return l;
    }
    // The callback given to init is set even when the handler is empty, so the handler needs a
    // test of its own, or an empty one would be called on the first event.
    bool checkAvailable() override { return EventListenerCustom::checkAvailable() && _handler != nullptr; }
    // Builds a separate, unregistered listener with a copy of the handler, autoreleased like the
    // result of create.
    CodedListener* clone() override { return create(_handler); }

  private:
    std::function<void(int)> _handler;
};

TEST(CustomEvents, NamedListenersGetTheirEventsInPriorityOrderWithTheirData) {
    stage::testing::Harness h;
    h.runScene(stage::Scene::create());
    stage::EventDispatcher* d = h.director()->getEventDispatcher();
    std::vector<std::string> log;
    d->addCustomEventListener("ping", [&](stage::EventCustom* e) {
        log.push_back("one:" + std::string(static_cast<const char*>(e->getUserData())));
    });
    auto* early =
        stage::EventListenerCustom::create("ping", [&](stage::EventCustom*) { log.push_back("early"); });
    d->addEventListenerWithFixedPriority(early, -5);
    d->addCustomEventListener("other", [&](stage::EventCustom*) { log.push_back("other"); });
    // The data pointer is handed through unchanged, so sender and listener must agree on its type.
    // The cast is just to fit the parameter, since the listener only reads the text.
    d->dispatchCustomEvent("ping", const_cast<char*>("x"));
    // The listener with -5 was registered second but runs first.
    EXPECT_EQ(log, (std::vector<std::string>{"early", "one:x"}));
    d->removeCustomEventListeners("ping");
    log.clear();
    d->dispatchCustomEvent("ping", const_cast<char*>("x"));
    EXPECT_TRUE(log.empty());
    // Removal goes by name, so listeners for other events stay.
    EXPECT_TRUE(d->hasEventListener("other"));
}

TEST(CustomEvents, SubclassedEventsAndListenersWithTheirOwnAvailabilityCheck) {
    stage::testing::Harness h;
    h.runScene(stage::Scene::create());
    stage::EventDispatcher* d = h.director()->getEventDispatcher();
    std::vector<int> codes;
    auto* listener = CodedListener::create([&](int code) { codes.push_back(code); });
    d->addEventListenerWithFixedPriority(listener, 1);
    d->addEventListenerWithFixedPriority(CodedListener::create(nullptr), 1);  // refused: no handler
    // An event on the stack will do, because dispatching finishes before the call returns.
    CodedEvent event(3);
    d->dispatchEvent(&event);
    auto* copy = listener->clone();
    d->removeEventListener(listener);
    // The original is already removed, so the second event is heard once, by the copy alone.
    d->addEventListenerWithFixedPriority(copy, 1);
    CodedEvent again(4);
    d->dispatchEvent(&again);
    EXPECT_EQ(codes, (std::vector<int>{3, 4}));
}

TEST(CustomEvents, AListenerMayRemoveItselfAndOthersWhileBeingCalled) {
    stage::testing::Harness h;
    h.runScene(stage::Scene::create());
    stage::EventDispatcher* d = h.director()->getEventDispatcher();
    int first = 0, second = 0;
    // Both pointers are captured by reference and get their values before the first dispatch,
    // which is when the callback reads them.
    stage::EventListenerCustom* secondListener = nullptr;
    stage::EventListenerCustom* firstListener = d->addCustomEventListener("e", [&](stage::EventCustom*) {
        ++first;
        // The callback removes the listener it belongs to and then goes on using its captures, so
        // the dispatcher must keep it alive until it returns.
        d->removeEventListener(firstListener);
        d->removeEventListener(secondListener);
    });
    secondListener = d->addCustomEventListener("e", [&](stage::EventCustom*) { ++second; });
    d->dispatchCustomEvent("e");
    // The first dispatch removed both listeners, the second of them before its turn came, so this
    // one finds nobody and the counts stay at 1 and 0.
    d->dispatchCustomEvent("e");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

}  // namespace
