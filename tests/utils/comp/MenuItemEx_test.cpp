/*
 * Checks a menu button that tells a click from a long press by touching it through the harness and
 * counting the callbacks. The fixture wires both callbacks to counters, gives the button a known
 * size and position, and offers hold and release, which tests combine into gestures. At 60 frames
 * a second the one-second limit falls on frame 60, so tests stop at 59 and then step once more.
 * The last two tests cover the ways of creating the button.
 */
#include "utils/comp/MenuItemEx.h"

#include <gtest/gtest.h>

#include "stage/scene/Scene.h"
#include "stage/sprites/Sprite.h"
#include "stage/testing/Harness.h"
#include "stage/ui/Menu.h"

namespace {

stage::Node* box() {
    stage::Sprite* image = stage::Sprite::create();
    image->setContentSize(stage::Size(200, 100));
    return image;
}

// A spin button at (500, 500) on a 200 x 100 image, counting clicks and long presses.
class MenuItemExTest : public ::testing::Test {
  protected:
    stage::testing::Harness harness;
    stage::Scene* scene = stage::Scene::create();
    int clicks = 0;
    int longPresses = 0;
    stage::Ref* longSender = nullptr;
    MenuItemEx* item = nullptr;
    const stage::Vec2 at{500, 500};

    void SetUp() override {
        item = MenuItemEx::create(
            "btn_spin.png", [this](stage::Ref*) { ++clicks; },
            [this](stage::Ref* sender) {
                ++longPresses;
                longSender = sender;
            },
            false);
        ASSERT_NE(item, nullptr);
        // A plain box replaces the picture, so the touch area does not depend on the size of the
        // image file.
        item->setNormalImage(box());
        item->setPosition(at);
        // The argument list is variadic, and the closing nullptr marks its end.
        stage::Menu* menu = stage::Menu::create(item, nullptr);
        // With the menu at the origin, the item's position is also the scene point that the
        // touches aim at.
        menu->setPosition(0, 0);
        scene->addChild(menu);
        harness.runScene(scene);
    }

    // The finger is down for the given number of frames (the touch-down is seen on the first).
    void hold(unsigned frames) {
        harness.touchDown(at);
        harness.stepFrames(frames);
    }
    void release() {
        harness.touchUp(at);
        harness.stepFrames(1);
    }
};

TEST_F(MenuItemExTest, HoldingJustUnderASecondFiresOnlyTheClick) {
    hold(59);  // 0.983 s
    EXPECT_EQ(longPresses, 0);
    EXPECT_NEAR(item->getHoldTime(), 59.f / 60.f, 1e-4f);
    release();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(longPresses, 0);
    // The timer is a scheduled check that ends itself when it finds the item no longer selected,
    // so a frame has to pass after the touch ends. The step inside release provides it.
    EXPECT_FALSE(item->isScheduled("_check"));  // stopped itself once released
    EXPECT_FLOAT_EQ(item->getHoldTime(), 0);
}

TEST_F(MenuItemExTest, HoldingASecondFiresTheLongPressWhileDownThenTheClickOnRelease) {
    hold(59);
    EXPECT_EQ(longPresses, 0);
    harness.stepFrames(1);  // 1.0 s
    EXPECT_EQ(longPresses, 1);
    EXPECT_EQ(longSender, item);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(item->isScheduled("_check"));
    harness.stepFrames(180);  // still held: once only
    EXPECT_EQ(longPresses, 1);
    release();
    EXPECT_EQ(clicks, 1);
}

TEST_F(MenuItemExTest, DraggingOffEndsTheHold) {
    hold(30);
    harness.touchMove(stage::Vec2(1500, 1000));
    // The first frame delivers the move and clears the selection. The check is only looked at
    // after the next one, by which time it has noticed and reset the hold time.
    harness.stepFrames(1);
    EXPECT_FALSE(item->isSelected());
    harness.stepFrames(1);
    EXPECT_FALSE(item->isScheduled("_check"));
    EXPECT_FLOAT_EQ(item->getHoldTime(), 0);
    harness.stepFrames(60);
    EXPECT_EQ(longPresses, 0);

    // Back on the item: a new hold starts from zero.
    harness.touchMove(at);
    // 30 frames were held before the drag. Had they been kept, the long press would fire after
    // another 30, so silence through 59 proves the restart.
    harness.stepFrames(59);
    EXPECT_EQ(longPresses, 0);
    harness.stepFrames(1);
    EXPECT_EQ(longPresses, 1);
    release();
    // Leaving and coming back is still one touch, so it ends in a single click.
    EXPECT_EQ(clicks, 1);
}

TEST_F(MenuItemExTest, EveryPressStartsAFreshHold) {
    hold(40);
    release();
    // Two holds of 40 frames make 80 together, enough for a long press if the time were carried
    // over from one press to the next.
    hold(40);
    EXPECT_EQ(longPresses, 0);
    release();
    EXPECT_EQ(clicks, 2);
}

TEST(MenuItemExCreate, OneImageNameGivesGreySelectedAndDisabledImages) {
    stage::testing::Harness harness;
    MenuItemEx* item = MenuItemEx::create("btn_spin.png", nullptr, nullptr, false);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->getNormalImage(), nullptr);
    ASSERT_NE(item->getSelectedImage(), nullptr);
    ASSERT_NE(item->getDisabledImage(), nullptr);
    // The selected image has to be a separate node: tinting a shared one would turn the normal
    // look grey as well.
    EXPECT_NE(item->getSelectedImage(), item->getNormalImage());
    EXPECT_EQ(item->getNormalImage()->getColor(), stage::Color3B(255, 255, 255));
    EXPECT_EQ(item->getSelectedImage()->getColor(), stage::Color3B(90, 90, 90));
    EXPECT_EQ(item->getDisabledImage()->getColor(), stage::Color3B(90, 90, 90));
}

// Screens that wire their buttons to member functions.
class Panel : public stage::Node {
  public:
    // Handlers take a stage::Ref* because menu_selector turns them into the general callback type
    // of a menu.
    void menuSpin(stage::Ref*) { ++spins; }
    void menuAuto(stage::Ref* sender) {
        ++autos;
        autoSender = sender;
    }
    int spins = 0;
    int autos = 0;
    stage::Ref* autoSender = nullptr;
};

TEST(MenuItemExCreate, TargetAndSelectorsServeClickAndLongPress) {
    stage::testing::Harness harness;
    stage::Scene* scene = stage::Scene::create();
    // The object starts with one reference from new, and autorelease hands that one to the pool.
    // Adding the panel to the scene below keeps it alive after that.
    auto* panel = new Panel();
    panel->init();
    panel->autorelease();
    // This form takes its images ready made and greys nothing, so without a third image the
    // disabled one stays null.
    MenuItemEx* item = MenuItemEx::create(box(), box(), panel, menu_selector(Panel::menuSpin),
                                          menu_selector(Panel::menuAuto));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    item->setPosition(300, 300);
    stage::Menu* menu = stage::Menu::create(item, nullptr);
    menu->setPosition(0, 0);
    panel->addChild(menu);
    scene->addChild(panel);
    harness.runScene(scene);

    harness.touchDown(stage::Vec2(300, 300));
    // 60 frames are exactly the second a long press needs, so this one touch serves both handlers,
    // the long press first and the click on release.
    harness.stepFrames(60);
    harness.touchUp(stage::Vec2(300, 300));
    harness.stepFrames(1);
    EXPECT_EQ(panel->autos, 1);
    EXPECT_EQ(panel->autoSender, item);
    EXPECT_EQ(panel->spins, 1);
}

}  // namespace
