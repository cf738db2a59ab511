/*
 * Sends simulated touches to a Menu and checks which items become selected, unselected or
 * activated. A press selects the item under it, moves update the selection as the touch leaves or
 * returns, and a release over a usable item runs its callback with that item as sender. Where a
 * test sends press, move and release separately, it steps a frame after each one before reading
 * the result.
 */
#include "stage/ui/Menu.h"

#include <gtest/gtest.h>

#include "stage/scene/Scene.h"
#include "stage/sprites/Sprite.h"
#include "stage/testing/Harness.h"
#include "stage/ui/MenuItemImage.h"
#include "stage/ui/MenuItemSprite.h"
#include "stage/ui/MenuItemToggle.h"

namespace stage {
namespace {

// A 100x50 item centred at (200, 200), counting its events.
class CountingItem : public MenuItem {
  public:
    static CountingItem* create() {
        auto* item = new CountingItem();
        // The callback holds the item as a bare pointer; a counted reference would keep the item
        // alive through its own callback.
        item->initWithCallback([item](Ref* sender) {
            item->lastSender = sender;
            ++item->clicks;
        });
        item->setContentSize(Size(100, 50));
        item->setPosition(200, 200);
        item->autorelease();
        return item;
    }
    void selected() override {
        // The base call keeps the state behind isSelected(), which the tests read alongside these
        // counters.
        MenuItem::selected();
        ++selects;
    }
    void unselected() override {
        MenuItem::unselected();
        ++unselects;
    }
    int clicks = 0, selects = 0, unselects = 0;
    Ref* lastSender = nullptr;
};

class MenuTest : public ::testing::Test {
  protected:
    // Members are initialised in this order: the harness is set up before any node is created, and
    // the item exists before the menu takes it.
    testing::Harness harness{Size(400, 400)};
    Scene* scene = Scene::create();
    CountingItem* item = CountingItem::create();
    Menu* menu = Menu::create(item, nullptr);
    void SetUp() override {
        // With the menu at the origin, item positions are also screen positions.
        menu->setPosition(0, 0);
        scene->addChild(menu);
        harness.runScene(scene);
    }
};

TEST_F(MenuTest, TapActivatesWithTheItemAsSender) {
    // The item covers x 150 to 250 and y 175 to 225, so this hits off centre, while x = 260
    // further down misses by 10.
    harness.tap(Vec2(160, 190));
    EXPECT_EQ(item->clicks, 1);
    EXPECT_EQ(item->lastSender, item);
    EXPECT_EQ(item->selects, 1);
    EXPECT_EQ(item->unselects, 1);
    harness.tap(Vec2(260, 200));  // outside the 100x50 box
    EXPECT_EQ(item->clicks, 1);
}

TEST_F(MenuTest, HitTestUsesTheItemsOwnSpaceSoScaleCounts) {
    item->setScale(1.5f);
    // Scaling by 1.5 moves the right edge from 250 to 275, so this point hits only if the scale is
    // taken into account.
    harness.tap(Vec2(270, 200));  // inside the scaled box (75 from the centre)
    EXPECT_EQ(item->clicks, 1);
}

TEST_F(MenuTest, DraggingOffUnselectsAndReleasingOutsideDoesNotActivate) {
    harness.touchDown(Vec2(200, 200));
    harness.stepFrames(1);
    EXPECT_TRUE(item->isSelected());
    harness.touchMove(Vec2(350, 350));
    harness.stepFrames(1);
    EXPECT_FALSE(item->isSelected());
    harness.touchMove(Vec2(210, 205));  // back onto it: selected again
    harness.stepFrames(1);
    EXPECT_TRUE(item->isSelected());
    harness.touchMove(Vec2(350, 350));
    harness.stepFrames(1);
    harness.touchUp(Vec2(350, 350));
    harness.stepFrames(1);
    EXPECT_EQ(item->clicks, 0);
    // Selected by the press and again by the return; unselected by each of the two moves away. The
    // release outside adds nothing.
    EXPECT_EQ(item->selects, 2);
    EXPECT_EQ(item->unselects, 2);
}

TEST_F(MenuTest, DisabledOrHiddenItemsNeitherTakeTouchesNorFireOnRelease) {
    item->setEnabled(false);
    harness.tap(Vec2(200, 200));
    EXPECT_EQ(item->selects, 0);
    item->setEnabled(true);
    // Hiding the parent must block the item as well, though the item's own flag is still visible.
    menu->setVisible(false);
    harness.tap(Vec2(200, 200));
    EXPECT_EQ(item->selects, 0);
    menu->setVisible(true);
    // Pressed while enabled, disabled or hidden before the release: no click.
    for (int variant = 0; variant < 2; ++variant) {
        harness.touchDown(Vec2(200, 200));
        harness.stepFrames(1);
        if (variant == 0)
            item->setEnabled(false);
        else
            item->setVisible(false);
        harness.touchUp(Vec2(200, 200));
        harness.stepFrames(1);
        // Both flags are restored so that the second pass again starts with a usable item.
        item->setEnabled(true);
        item->setVisible(true);
    }
    EXPECT_EQ(item->clicks, 0);
    // One per pass: the click is suppressed, but the item must not stay selected.
    EXPECT_EQ(item->unselects, 2);
}

TEST_F(MenuTest, AnInvisibleItemWithOnlyAContentSizeIsStillHitTestable) {
    MenuItem* row = MenuItem::create([](Ref*) {});
    int clicks = 0;
    row->setCallback([&clicks](Ref*) { ++clicks; });
    // Nothing is drawn, yet the size alone makes a touch area, here x 50 to 350 and y 40 to 60.
    // This differs from setVisible(false), which blocks touches.
    row->setContentSize(Size(300, 20));
    row->setPosition(200, 50);
    menu->addChild(row);
    harness.tap(Vec2(80, 45));
    EXPECT_EQ(clicks, 1);
}

TEST_F(MenuTest, SpriteItemsShowTheImageOfTheirState) {
    Sprite* normal = Sprite::create();
    Sprite* selected = Sprite::create();
    Sprite* disabled = Sprite::create();
    // Sized before the item is created, because the item takes its content size from the normal
    // image.
    normal->setContentSize(Size(80, 40));
    int clicks = 0;
    MenuItemSprite* button =
        MenuItemSprite::create(normal, selected, disabled, [&clicks](Ref*) { ++clicks; });
    button->setPosition(100, 300);
    menu->addChild(button);
    EXPECT_EQ(button->getContentSize(), Size(80, 40));
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());
    harness.touchDown(Vec2(100, 300));
    harness.stepFrames(1);
    EXPECT_TRUE(selected->isVisible());
    EXPECT_FALSE(normal->isVisible());
    harness.touchUp(Vec2(100, 300));
    harness.stepFrames(1);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_EQ(clicks, 1);
    button->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(normal->isVisible());
}

TEST_F(MenuTest, ToggleSwitchesItsIndexBeforeCallingBack) {
    MenuItem* on = MenuItem::create();
    MenuItem* off = MenuItem::create();
    on->setContentSize(Size(40, 40));
    off->setContentSize(Size(40, 40));
    int seen = -1;
    MenuItemToggle* toggle = nullptr;
    toggle = MenuItemToggle::createWithCallback(
        [&](Ref* sender) {
            // The sender is the toggle, not the inner item. Reading the index here shows that it
            // has already changed: from 1 it wraps to 0, and the next tap gives 1.
            seen = static_cast<int>(static_cast<MenuItemToggle*>(sender)->getSelectedIndex());
        },
        on, off, nullptr);
    toggle->setPosition(50, 50);
    menu->addChild(toggle);
    toggle->setSelectedIndex(1);
    // Only the chosen item is a child of the toggle; the other is detached but must stay usable
    // for the next switch.
    EXPECT_EQ(off->getParent(), toggle);
    EXPECT_EQ(on->getParent(), nullptr);
    harness.tap(Vec2(50, 50));
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(toggle->getSelectedItem(), on);
    harness.tap(Vec2(50, 50));
    EXPECT_EQ(seen, 1);
}

TEST_F(MenuTest, TargetAndMemberFunctionCallbacksWork) {
    struct Target : public Ref {
        void onButton(Ref* sender) { last = sender; }
        Ref* last = nullptr;
    };
    auto* target = new Target();
    MenuItem* button = MenuItem::create(target, menu_selector(Target::onButton));
    button->setContentSize(Size(20, 20));
    button->setPosition(20, 380);
    menu->addChild(button);
    harness.tap(Vec2(20, 380));
    EXPECT_EQ(target->last, button);
    // Released only after the tap, so the target is alive while its callback runs.
    target->release();
}

TEST_F(MenuTest, ACallbackMayRemoveTheMenu) {
    // Removes the menu while it is still handling the touch that triggered this. The extra frames
    // afterwards exercise dispatch and updates without it.
    item->setCallback([this](Ref*) { menu->removeFromParent(); });
    harness.tap(Vec2(200, 200));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    harness.stepFrames(2);
}

}  // namespace
}  // namespace stage
