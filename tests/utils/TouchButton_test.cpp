#include "utils/TouchButton.h"

#include "stage/events/EventDispatcher.h"
#include "stage/events/EventListenerTouchOneByOne.h"
#include "stage/scene/Director.h"
#include "stage/sprites/Sprite.h"
#include "stage/testing/RenderFixtures.h"
#include "stage/ui/MenuItemSprite.h"
#include "tests/support/TempDir.h"
#include "tests/utils/UtilFixture.h"
#include "utils/Util.h"

namespace {

using stage::Sprite;
using stage::Vec2;

// Stands in for the dialog modal: it only has to learn about the buttons made inside it.
struct FakeModal {
    std::vector<stage::EventListenerTouchOneByOne*> allowed;
    void addAllow(stage::EventListenerTouchOneByOne* listener) { allowed.push_back(listener); }
};

class TouchButtonTest : public UtilFixture {
  protected:
    // A 100 x 50 button centred on (500, 400): its box spans x 450..550 and y 375..425.
    Sprite* button(stage::Node* parent = nullptr) {
        Sprite* s = Sprite::create();
        s->setContentSize(stage::Size(100, 50));
        // The position is in the parent's space. The parent nodes used in these tests stay at the
        // origin, so the same numbers also hold for touches.
        s->setPosition(500, 400);
        (parent ? parent : scene)->addChild(s);
        return s;
    }
    // The callback keeps a pointer to the fixture, so it must not run after the test object is
    // gone.
    Util::SenderCallback counting() {
        return [this](stage::Ref* sender) {
            ++calls;
            lastSender = sender;
        };
    }
    int calls = 0;
    stage::Ref* lastSender = nullptr;
};

// The rectangle is in the button's own space, where the unscaled box starts at (0, 0). Growth is
// split evenly over both sides: at 1.2 the width is 120 and the origin moves to (100 - 120) / 2 =
// -10; at 0.8 it moves inwards to (100 - 80) / 2 = 10.
TEST(TouchButtonHitRect, IsTheContentSizeScaledAboutTheCentre) {
    struct Case {
        float hitScale;
        stage::Rect rect;
    };
    const Case cases[] = {
        {1.f, {0, 0, 100, 50}},
        {1.2f, {-10, -5, 120, 60}},
        {0.8f, {10, 5, 80, 40}},
        {2.f, {-50, -25, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hitScale);
        const stage::Rect r = TouchButton::hitRect(stage::Size(100, 50), c.hitScale);
        EXPECT_NEAR(r.origin.x, c.rect.origin.x, 1e-4f);
        EXPECT_NEAR(r.origin.y, c.rect.origin.y, 1e-4f);
        EXPECT_NEAR(r.size.width, c.rect.size.width, 1e-4f);
        EXPECT_NEAR(r.size.height, c.rect.size.height, 1e-4f);
    }
}

TEST_F(TouchButtonTest, TouchesHitInsideTheScaledAreaOfAVisibleButton) {
    struct Case {
        Vec2 at;
        float hitScale;
        bool hits;
    };
    // At 1.2 the box is x 440..560, y 370..430, so (560, 430) is its corner and 561 is just
    // outside. At 0.8 it is x 460..540, y 380..420, which leaves out 545 but takes in (539, 419).
    const Case cases[] = {
        {{500, 400}, 1.f, true},   {{550, 425}, 1.f, true},  // edges count
        {{555, 400}, 1.f, false},  {{555, 400}, 1.2f, true},  {{560, 430}, 1.2f, true},
        {{561, 400}, 1.2f, false}, {{545, 400}, 0.8f, false}, {{539, 419}, 0.8f, true},
        {{500, 374}, 1.f, false},
    };
    Sprite* b = button();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y) + " x" +
                     std::to_string(c.hitScale));
        EXPECT_EQ(TouchButton::hits(b, c.at, c.hitScale), c.hits);
    }
    // The area is in the button's own space, so it grows with the button's scale.
    b->setScale(2.f);
    EXPECT_TRUE(TouchButton::hits(b, Vec2(595, 445), 1.f));
    EXPECT_FALSE(TouchButton::hits(b, Vec2(605, 400), 1.f));
}

// Hiding works downwards only: a hidden outer node also hides inner and the button, whose own
// flags are still set, while hiding the button leaves inner visible. Null counts as not visible.
TEST_F(TouchButtonTest, VisibilityOfEveryAncestorCounts) {
    stage::Node* outer = stage::Node::create();
    stage::Node* inner = stage::Node::create();
    scene->addChild(outer);
    outer->addChild(inner);
    Sprite* b = button(inner);
    EXPECT_TRUE(Util::isVisibleEx(b));
    outer->setVisible(false);
    EXPECT_FALSE(Util::isVisibleEx(b));
    EXPECT_FALSE(Util::isVisibleEx(inner));
    EXPECT_FALSE(TouchButton::hits(b, Vec2(500, 400), 1.f));
    outer->setVisible(true);
    b->setVisible(false);
    EXPECT_FALSE(Util::isVisibleEx(b));
    EXPECT_TRUE(Util::isVisibleEx(inner));
    EXPECT_FALSE(Util::isVisibleEx(nullptr));
}

TEST_F(TouchButtonTest, PressSqueezesAndReleaseBouncesFrameByFrame) {
    Sprite* b = button();
    Util::cretaeMenuCustom(b, counting(), 1.f, nullptr, true, true);

    harness.touchDown(Vec2(500, 400));
    harness.stepFrames(1);  // the press starts: its first step does not advance time
    EXPECT_FLOAT_EQ(b->getScale(), 1.f);
    // 0.94 in 0.1 s, 0.98 in 0.05 s, 0.94 in 0.05 s.
    const std::pair<unsigned, float> press[] = {{3, 0.97f}, {4, 0.95333f}, {4, 0.95333f}, {2, 0.94f}};
    // At 60 frames a second, 3 frames are 0.05 s, half of the first step: 0.97. After 7 frames
    // (0.117 s) the second step is a third done: 0.94 + 0.04 / 3 = 0.9533. After 11 (0.183 s) the
    // third step is two thirds done: 0.98 - 0.08 / 3 = 0.9533. The last 2 frames pass the end at
    // 0.2 s, and the scale rests at 0.94.
    for (const auto& [frames, scale] : press) {
        harness.stepFrames(frames);
        EXPECT_NEAR(b->getScale(), scale, 1e-3f) << "after " << harness.framesStepped() << " frames";
    }
    EXPECT_EQ(calls, 0) << "nothing fires while the finger is down";

    harness.touchUp(Vec2(500, 400));
    // The callback does not wait for the release animation: it has run one frame after the finger
    // lifts, when the bounce has only just started.
    harness.stepFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lastSender, b);
    // 1.05, 0.95, 1.0 in 0.1 s each.
    const std::pair<unsigned, float> release[] = {{3, 0.995f}, {5, 1.01667f}, {6, 0.96667f}, {5, 1.f}};
    // The bounce starts from the squeezed 0.94, so 3 frames give 0.94 + 0.11 / 2 = 0.995. Frame 8
    // is a third into the fall from 1.05 to 0.95, frame 14 a third into the rise to 1, and frame
    // 19 is past the 0.3 s total.
    for (const auto& [frames, scale] : release) {
        harness.stepFrames(frames);
        EXPECT_NEAR(b->getScale(), scale, 1e-3f) << "after " << harness.framesStepped() << " frames";
    }
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
}

TEST_F(TouchButtonTest, ATouchEndingOutsidePlaysTheReleaseButDoesNotCallBack) {
    Sprite* b = button();
    Util::cretaeMenuCustom(b, counting(), 1.f, nullptr, true, true);
    harness.touchDown(Vec2(500, 400));
    harness.stepFrames(20);
    harness.touchMove(Vec2(800, 800));
    harness.stepFrames(1);
    harness.touchUp(Vec2(800, 800));
    // Counted from the touch-up, one frame starts the bounce and six more make 0.1 s, the point
    // where it peaks at 1.05.
    harness.stepFrames(7);
    EXPECT_GT(b->getScale(), 1.f) << "the release bounce runs";
    harness.stepFrames(20);
    EXPECT_FLOAT_EQ(b->getScale(), 1.f);
    EXPECT_EQ(calls, 0);
}

TEST_F(TouchButtonTest, AButtonInAHiddenParentDoesNotReact) {
    stage::Node* parent = stage::Node::create();
    scene->addChild(parent);
    Sprite* b = button(parent);
    Util::cretaeMenuCustom(b, counting(), 1.f, nullptr, true, true);
    // The parent is hidden after the button was made, so visibility has to be judged when the
    // touch arrives.
    parent->setVisible(false);
    harness.tap(Vec2(500, 400));
    harness.stepFrames(30);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(b->getScale(), 1.f);
}

TEST_F(TouchButtonTest, WithoutPressEffectTheScaleStaysAndTheCallbackStillFires) {
    Sprite* b = button();
    Util::cretaeMenuCustom(b, counting(), 1.f, nullptr, true, false);
    harness.touchDown(Vec2(500, 400));
    harness.stepFrames(5);
    harness.touchUp(Vec2(500, 400));
    harness.stepFrames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(b->getScale(), 1.f);
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
}

// If the earlier handler stayed in place, a single tap could run both callbacks.
TEST_F(TouchButtonTest, MakingASpriteAButtonAgainReplacesItsTouchHandling) {
    Sprite* b = button();
    int first = 0;
    Util::cretaeMenuCustom(
        b, [&first](stage::Ref*) { ++first; }, 1.f, nullptr, true, true);
    Util::cretaeMenuCustom(b, counting(), 1.f, nullptr, true, true);
    harness.tap(Vec2(500, 400));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(TouchButtonTest, SwallowingDecidesWhetherButtonsBelowSeeTheTouch) {
    for (bool swallow : {true, false}) {
        SCOPED_TRACE(swallow);
        int below = 0;
        Sprite* under = button();
        Sprite* over = button();  // added later: drawn above and asked first
        Util::cretaeMenuCustom(
            under, [&below](stage::Ref*) { ++below; }, 1.f, nullptr, true, true);
        calls = 0;
        Util::cretaeMenuCustom(over, counting(), 1.f, nullptr, swallow, true);
        harness.tap(Vec2(500, 400));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(below, swallow ? 0 : 1);
        // Both buttons leave the scene before `below` goes out of scope, because the lower one's
        // callback holds a reference to it. They would also lie under the next pass's tap.
        under->removeFromParent();
        over->removeFromParent();
    }
}

TEST_F(TouchButtonTest, ListenersJoinTheModalsAllowedList) {
    FakeModal modal;
    Sprite* b = button();
    // FakeModal exists only in this test and has no base class, so the modal parameter has to be a
    // template type: having an addAllow that takes the listener is enough.
    Util::cretaeMenuCustom(b, counting(), 1.2f, &modal, true, true);
    ASSERT_EQ(modal.allowed.size(), 1u);
    EXPECT_EQ(modal.allowed[0]->getAssociatedNode(), b);
    EXPECT_TRUE(modal.allowed[0]->isSwallowTouches());

    FakeModal* none = nullptr;
    Util::cretaeMenuCustom(b, counting(), 1.2f, none, false, true);  // a typed null is no modal either
    EXPECT_EQ(modal.allowed.size(), 1u);
}

TEST_F(TouchButtonTest, ACustomButtonFromAnImageSwallowsAndUsesItsHitScale) {
    testsupport::TempDir temp{"util-button", testsupport::TempDir::Writable::No};
    const std::string dir = temp.folder();
    ASSERT_TRUE(stage::fixtures::writeSolidPng(dir + "btn.png", 100, 50, 0xFF0000FF));
    FakeModal modal;
    Sprite* b = Util::cretaeMenuCustom(dir + "btn.png", counting(), 1.5f, &modal, false);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getContentSize().width, 100.f);
    // The button was created before it had this position or a parent, so the hit area must be
    // worked out at touch time. At 1.5 the box spans x 425..575: 570 hits and 580 misses.
    b->setPosition(500, 400);
    scene->addChild(b);
    ASSERT_EQ(modal.allowed.size(), 1u);
    EXPECT_TRUE(modal.allowed[0]->isSwallowTouches());

    harness.tap(Vec2(570, 400));  // outside the image, inside 1.5 x its size
    EXPECT_EQ(calls, 1);
    harness.tap(Vec2(580, 400));
    EXPECT_EQ(calls, 1);

    Sprite* plain = Util::cretaeMenuCustom(dir + "btn.png", counting(), 1.f, nullptr, false);
    ASSERT_NE(plain, nullptr);
    plain->setPosition(1200, 400);
    scene->addChild(plain);
    harness.tap(Vec2(1240, 420));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(lastSender, plain);
}

TEST_F(TouchButtonTest, MenuItemsTintTheirSelectedAndDisabledImages) {
    testsupport::TempDir temp{"util-item", testsupport::TempDir::Writable::No};
    const std::string dir = temp.folder();
    ASSERT_TRUE(stage::fixtures::writeSolidPng(dir + "item.png", 40, 20, 0xFFFFFFFF));
    stage::MenuItemSprite* item = Util::cretaeMenuItem(dir + "item.png", counting(), false);
    ASSERT_NE(item, nullptr);
    const stage::Color3B grey(90, 90, 90);
    EXPECT_EQ(item->getNormalImage()->getColor(), stage::Color3B::WHITE);
    EXPECT_EQ(item->getSelectedImage()->getColor(), grey);
    EXPECT_EQ(item->getDisabledImage()->getColor(), grey);
    // One image file serves three nodes. They must be separate objects, since tinting a shared one
    // would grey the normal image too.
    EXPECT_NE(item->getSelectedImage(), item->getNormalImage());
    EXPECT_NE(item->getDisabledImage(), item->getSelectedImage());
    item->activate();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lastSender, item);
}

// A screen wiring its buttons to member functions, as older screens do.
class Screen : public stage::Node {
  public:
    void menuPlay(stage::Ref* sender) { played = sender; }
    stage::Ref* played = nullptr;
};

TEST_F(TouchButtonTest, MenuItemsCallMemberFunctionsOfTheirTarget) {
    testsupport::TempDir temp{"util-item", testsupport::TempDir::Writable::No};
    const std::string dir = temp.folder();
    ASSERT_TRUE(stage::fixtures::writeSolidPng(dir + "item.png", 40, 20, 0xFFFFFFFF));
    Screen* screen = new Screen();
    screen->autorelease();
    // The cast turns a pointer to a Screen member into the base-class member type that Util takes.
    // C++ defines such a call only on an object that really is a Screen, so target and handler
    // must belong together.
    stage::MenuItemSprite* item = Util::cretaeMenuItem(
        screen, dir + "item.png", static_cast<Util::MemberHandler>(&Screen::menuPlay), false);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getSelectedImage()->getColor(), stage::Color3B(90, 90, 90));
    item->activate();
    EXPECT_EQ(screen->played, item);
}

}  // namespace
