/*
 * Checks the base dialog's life from entrance to removal, and the modal layer that keeps touches
 * from what lies below. Time moves only when a test steps the harness, so positions and opacities
 * can be read at chosen frames of an animation. DialogTest works on whole dialogs over a wide
 * screen; ModalTest puts the modal layer alone over a scene with one button. Both count clicks
 * through plain integers, so a swallowed touch shows as a count that stays the same.
 */
#include "dialogs/DialogInterface.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "dialogs/DialogModal.h"
#include "stage/platform/FileUtils.h"
#include "stage/platform/UserDefault.h"
#include "stage/scene/Director.h"
#include "stage/scene/LayerColor.h"
#include "stage/scene/Scene.h"
#include "stage/testing/Harness.h"
#include "stage/ui/Menu.h"
#include "stage/ui/MenuItem.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A button-sized item counting its clicks.
stage::MenuItem* countingItem(int* clicks, const stage::Vec2& at) {
    // The item keeps the bare pointer, so the counter must outlive it.
    stage::MenuItem* item = stage::MenuItem::create([clicks](stage::Ref*) { ++*clicks; });
    item->setContentSize(stage::Size(200, 100));
    item->setPosition(at);
    return item;
}

// A dialog with one close-style button in its content, as the derived dialogs build them.
class ButtonDialog : public DialogInterface {
  public:
    // init() calls layout(), which reads _clicks, so the pointer is handed to the constructor and
    // is set before init() runs.
    static ButtonDialog* create(int* clicks) {
        auto* dialog = new ButtonDialog(clicks);
        dialog->init();
        dialog->autorelease();
        return dialog;
    }
    void layout(stage::Layer* content) override {
        // The nullptr ends the variable argument list of items.
        stage::Menu* menu = stage::Menu::create(countingItem(_clicks, stage::Vec2(1500, 1000)), nullptr);
        // With the menu at the origin, the item's position is also its position in the content
        // layer.
        menu->setPosition(0, 0);
        content->addChild(menu);
        ++layouts;
    }
    int layouts = 0;

  private:
    explicit ButtonDialog(int* clicks) : _clicks(clicks) {}
    int* _clicks;
};

// A 1920 x 1080 screen: the design resolution is about 2275.6 x 1280, so the layout area sits
// 177.8 points in from the left.
class DialogTest : public ::testing::Test {
  protected:
    // The design width follows the screen's own shape, 1920 * 1280 / 1080 = 2275.6, so SHOW_ALL
    // fills the screen without bars.
    stage::testing::Harness harness{stage::Size(1920, 1080), stage::Size(1920.f * 1280.f / 1080.f, 1280),
                                    stage::ResolutionPolicy::SHOW_ALL};
    // Members are built in the order they are declared, so the harness is up before the scene is
    // created.
    stage::Scene* scene = stage::Scene::create();
    testsupport::TempDir temp{"dialogs", testsupport::TempDir::Writable::No};
    const std::filesystem::path root = temp.root();

    void SetUp() override {
        stage::FileUtils::getInstance().setWritablePath(root.string());
        stage::UserDefault::setFilePath("");
        harness.runScene(scene);
    }
    void TearDown() override { fs::remove_all(root); }

    DialogInterface* open() {
        DialogInterface* dialog = DialogInterface::create();
        scene->addChild(dialog, 11);
        return dialog;
    }
};

TEST_F(DialogTest, DimsTheWholeScreenAndStacksModalBackgroundAndContent) {
    DialogInterface* dialog = open();
    const auto& children = dialog->getChildren();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0], dialog->getModal());
    EXPECT_EQ(children[1], dialog->getBackground());
    EXPECT_EQ(children[2], dialog->getContentLayer());

    stage::LayerColor* background = dialog->getBackground();
    // The background starts left of the layout area by half the extra width: (2275.6 - 1920) / 2 =
    // 177.8, hence x = -177.8. At x = 0 a strip at the left edge would stay bright.
    EXPECT_NEAR(background->getPositionX(), -(1920.f * 1280.f / 1080.f - 1920.f) / 2, 0.01f);
    EXPECT_FLOAT_EQ(background->getPositionY(), 0);
    EXPECT_FLOAT_EQ(background->getContentSize().width, 1920.f * 1280.f / 1080.f);
    EXPECT_FLOAT_EQ(background->getContentSize().height, 1280);
    EXPECT_EQ(background->getColor(), stage::Color3B(0, 0, 0));
    // No frame has run yet, so this is the starting state: fully clear, with the content one
    // screen height up.
    EXPECT_EQ(background->getOpacity(), 0);
    EXPECT_FLOAT_EQ(dialog->getContentLayer()->getPositionY(), 1280);
}

TEST_F(DialogTest, ContentDropsInWithABounceWhileTheScreenDims) {
    DialogInterface* dialog = open();
    std::vector<float> ys;
    // Forty frames at 60 a second are 0.67 s, longer than the whole drop.
    for (int i = 0; i < 40; ++i) {
        harness.stepFrames(1);
        ys.push_back(dialog->getContentLayer()->getPositionY());
    }
    auto lowest = std::min_element(ys.begin(), ys.end());
    EXPECT_NEAR(*lowest, -40, 0.5f);
    // The search starts at the lowest point, as otherwise the starting height near 1280 would be
    // taken for the bounce.
    EXPECT_NEAR(*std::max_element(lowest, ys.end()), 20, 0.5f);
    // The first entry is the state after one frame, hence the + 1. The lowest point belongs at 0.3
    // s, which is frame 18, give or take one and a half frames.
    EXPECT_NEAR(static_cast<float>(lowest - ys.begin() + 1) / 60.f, 0.3f, 1.5f / 60.f);
    EXPECT_FLOAT_EQ(ys.back(), 0);  // at rest after 0.49 s
    EXPECT_FLOAT_EQ(dialog->getContentLayer()->getPositionX(), 0);
    EXPECT_EQ(dialog->getBackground()->getOpacity(), 160);
}

TEST_F(DialogTest, ShowCallbackRunsOnTheNextFrameBeforeTheDropEnds) {
    DialogInterface* dialog = open();
    int shown = 0;
    dialog->showCallback = [&shown]() { ++shown; };
    // Adding the dialog to the scene does not run the callback by itself, so an owner may still
    // set it after addChild.
    EXPECT_EQ(shown, 0);
    harness.stepFrames(1);
    EXPECT_EQ(shown, 1);
    EXPECT_GT(dialog->getContentLayer()->getPositionY(), 1000);  // still falling
    harness.advanceSeconds(1);
    EXPECT_EQ(shown, 1);
}

TEST_F(DialogTest, DismissCallbackRunsBeforeTheExitThenTheDialogRemovesItself) {
    // Starting from false, the true read further down can come from the dismissal alone.
    stage::UserDefault::getInstance()->setBoolForKey("pause_ads", false);  // as a store dialog leaves it
    DialogInterface* dialog = open();
    harness.advanceSeconds(1);
    // The dialog takes itself out of the scene below; this reference keeps it readable until the
    // matching release().
    dialog->retain();
    // The content does not rest at -1, so reading 0 later proves both that the callback ran and
    // where the content was.
    float yWhenCalled = -1;
    dialog->dismissCallback = [&]() { yWhenCalled = dialog->getContentLayer()->getPositionY(); };
    dialog->_dimiss();
    EXPECT_FLOAT_EQ(yWhenCalled, 0);  // at once, content still at rest
    EXPECT_TRUE(stage::UserDefault::getInstance()->getBoolForKey("pause_ads", false));

    // Three frames are 0.05 s, inside the 0.1 s exit: the content is already rising but the dialog
    // is still in the scene. The next 0.1 s passes the end.
    harness.stepFrames(3);
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_GT(dialog->getContentLayer()->getPositionY(), 0);
    harness.advanceSeconds(0.1f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_FLOAT_EQ(dialog->getContentLayer()->getPositionY(), 1280);
    EXPECT_EQ(dialog->getBackground()->getOpacity(), 0);
    dialog->release();

    // Flushed: a fresh read of the file still has it.
    stage::UserDefault::reset();
    // The fallback is false, so true must have been read from the stored value.
    EXPECT_TRUE(stage::UserDefault::getInstance()->getBoolForKey("pause_ads", false));
}

TEST_F(DialogTest, OnlyTheFirstDismissalActsAndRunsTheCallback) {
    DialogInterface* dialog = open();
    harness.advanceSeconds(1);
    int dismissed = 0;
    dialog->dismissCallback = [&dismissed]() { ++dismissed; };
    dialog->_dimiss();
    // Two frames are about 0.03 s, so the second call meets a dialog that is still leaving.
    harness.stepFrames(2);  // a second close within the 0.1 s exit
    dialog->_dimiss();
    EXPECT_TRUE(dialog->isDismissing());
    harness.advanceSeconds(0.5f);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(DialogTest, TouchesBelowAreSwallowedAndTheDialogsOwnButtonsWork) {
    int below = 0;
    stage::Menu* sceneMenu = stage::Menu::create(countingItem(&below, stage::Vec2(400, 300)), nullptr);
    sceneMenu->setPosition(0, 0);
    scene->addChild(sceneMenu);
    int closes = 0;
    ButtonDialog* dialog = ButtonDialog::create(&closes);
    // layout() has run once by the time create() returns, before the dialog joins a scene.
    EXPECT_EQ(dialog->layouts, 1);
    scene->addChild(dialog, 11);
    harness.advanceSeconds(1);

    harness.tap(stage::Vec2(400, 300));  // over the scene's button: swallowed, no effect
    EXPECT_EQ(below, 0);
    // The modal layer below the content must not take this touch from the dialog's own button.
    harness.tap(stage::Vec2(1500, 1000));
    EXPECT_EQ(closes, 1);

    dialog->_dimiss();
    harness.advanceSeconds(0.5f);
    // The same tap as before now counts, which shows that the button was in working order and that
    // the dialog's block went with it.
    harness.tap(stage::Vec2(400, 300));
    EXPECT_EQ(below, 1);
}

// The modal layer without a dialog around it, over a scene whose one button counts the touches
// that get through.
class ModalTest : public ::testing::Test {
  protected:
    stage::testing::Harness harness;
    stage::Scene* scene = stage::Scene::create();
    int below = 0;

    void SetUp() override {
        stage::Menu* menu = stage::Menu::create(countingItem(&below, stage::Vec2(400, 300)), nullptr);
        menu->setPosition(0, 0);
        scene->addChild(menu);
        harness.runScene(scene);
    }
};

TEST_F(ModalTest, ClaimsEveryTouchAndRunsTheTapCallback) {
    DialogModal* modal = DialogModal::create();
    scene->addChild(modal, 100, 100);
    // No tapCallback is set yet: the touch must be swallowed all the same.
    harness.tap(stage::Vec2(400, 300));
    EXPECT_EQ(below, 0);
    int taps = 0;
    modal->tapCallback = [&taps]() { ++taps; };
    harness.tap(stage::Vec2(400, 300));
    harness.tap(stage::Vec2(1900, 10));  // no hit area: anywhere
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(below, 0);

    // Moves and the release of a swallowed touch do not reach the button either.
    harness.touchDown(stage::Vec2(10, 10));
    // Each phase of the touch gets a frame of its own, so that down, move and up arrive as
    // separate events.
    harness.stepFrames(1);
    harness.touchMove(stage::Vec2(400, 300));
    harness.stepFrames(1);
    harness.touchUp(stage::Vec2(400, 300));
    harness.stepFrames(1);
    EXPECT_EQ(below, 0);

    // Once the layer is gone the button must answer again, or the zeros above would prove nothing.
    modal->removeFromParent();
    harness.tap(stage::Vec2(400, 300));
    EXPECT_EQ(below, 1);
}

TEST_F(ModalTest, BlocksAgainAfterASceneWasPushedOverIt) {
    scene->addChild(DialogModal::create(), 100, 100);
    harness.director()->pushScene(stage::Scene::create());
    // The change of scene gets two frames to take effect, after the push and again after the pop.
    harness.stepFrames(2);
    harness.director()->popScene();
    harness.stepFrames(2);
    // If the first scene were not running again, the button could not be clicked and the check
    // below would pass without testing the block.
    ASSERT_EQ(harness.runningScene(), scene);
    harness.tap(stage::Vec2(400, 300));
    EXPECT_EQ(below, 0);
}

TEST_F(ModalTest, KeepsTheAllowedListenersItIsGiven) {
    DialogModal* modal = DialogModal::create();
    auto* listener = stage::EventListenerTouchOneByOne::create();
    modal->addAllow(listener);
    // The cast gives the null the menu type. It adds nothing, so the listener stays the one entry.
    modal->addAllow(static_cast<stage::Menu*>(nullptr));  // menus need no entry
    EXPECT_EQ(modal->getAllows().size(), 1u);
    modal->clearAllows();
    EXPECT_EQ(modal->getAllows().size(), 0u);
}

}  // namespace
