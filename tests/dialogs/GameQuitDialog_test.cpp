/*
 * Checks the question shown before leaving the game. SetUp opens the dialog and lets it settle, so
 * the tests can tap the quit and cancel points at once; the owner's callback counts in quits.
 * Whether the dialog closed is read from the scene.
 */
#include "dialogs/GameQuitDialog.h"

#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "dialogs/DialogModal.h"
#include "stage/render/Texture2D.h"
#include "stage/sprites/Sprite.h"
#include "stage/ui/MenuItemSprite.h"
#include "utils/Util.h"

namespace {

class GameQuitDialogTest : public DialogFixture {
  protected:
    GameQuitDialog* dialog = nullptr;
    int quits = 0;
    // Both points are given from the top edge and turned into the scene's upward y.
    const stage::Vec2 quit{1209, kFIXED_HEIGHT - 768.5f};
    const stage::Vec2 cancel{706, kFIXED_HEIGHT - 768.5f};

    void SetUp() override {
        DialogFixture::SetUp();
        dialog = GameQuitDialog::create();
        scene->addChild(dialog, 11);
        harness.advanceSeconds(1.0f);
    }
};

TEST_F(GameQuitDialogTest, HasNoCloseButtonAndQuitDoesNothingUntilTheOwnerSetsIt) {
    // A close button would be a MenuItemSprite, so finding none shows that there is no such way
    // out.
    EXPECT_TRUE(harness.findAllByType<stage::MenuItemSprite>().empty());
    harness.tap(quit);
    harness.advanceSeconds(0.5f);
    EXPECT_EQ(harness.findByType<GameQuitDialog>(), dialog);
}

TEST_F(GameQuitDialogTest, QuitCallsTheOwnerOnceHoweverOftenItIsTapped) {
    dialog->setQuitCallback([this]() { ++quits; });
    EXPECT_FALSE(dialog->getModal()->getAllows().empty());
    harness.tap(quit);
    // The second tap follows before any further time is given, and must not call the owner again.
    harness.tap(quit);
    harness.advanceSeconds(0.5f);
    EXPECT_EQ(quits, 1);
}

TEST_F(GameQuitDialogTest, CancelClosesWithoutQuitting) {
    // The callback is set so that a cancel wrongly wired to it would show in the count.
    dialog->setQuitCallback([this]() { ++quits; });
    harness.tap(cancel);
    harness.advanceSeconds(0.5f);
    EXPECT_EQ(harness.findByType<GameQuitDialog>(), nullptr);
    EXPECT_EQ(quits, 0);
}

TEST_F(GameQuitDialogTest, TheOwnerCanReplaceTheQuestion) {
    stage::Texture2D* before = dialog->getContent()->getTexture();
    dialog->setContentImage("img_gamequit_content2.png");
    EXPECT_NE(dialog->getContent()->getTexture(), before);
    // The new picture must take the old one's place, not a default position.
    EXPECT_EQ(dialog->getContent()->getPosition(), stage::Vec2(975, kFIXED_HEIGHT - 549.5f));
    // A different texture does not yet show that the file was found, so the log is searched as
    // well.
    EXPECT_EQ(missingAssets(), std::vector<std::string>());
}

}  // namespace
