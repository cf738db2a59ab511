/*
 * Checks the amount shown by the two win dialogs and the way the plain one closes. The amount is
 * read from the label straight after the dialog joins the scene, while closing is tested with real
 * taps after a second has passed.
 */
#include "dialogs/WinDialog.h"

#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "dialogs/MoneyRainLayer.h"
#include "dialogs/WinDialogFS.h"
#include "stage/ui/MenuItemSprite.h"
#include "utils/comp/BMFontEx.h"

namespace {

class WinDialogTest : public DialogFixture {};

TEST_F(WinDialogTest, ShowsTheAmountWithADollarSignAndThousandsSeparators) {
    WinDialog* dialog = WinDialog::create();
    scene->addChild(dialog, 11);
    BMFontEx* amount = dialog->getAmount();
    // No amount is set by the test, so this is what a newly created dialog shows.
    EXPECT_EQ(amount->getString(), "$1,000");
    EXPECT_EQ(amount->getBMFontFilePath(), "fnt-bwin.fnt");
    WinDialogFS* total = WinDialogFS::create();
    scene->addChild(total, 11);
    total->getAmount()->update2Value(1234567, false);  // the free-spin total, without counting
    EXPECT_EQ(total->getAmount()->getString(), "$1,234,567");
    EXPECT_NE(harness.findByType<MoneyRainLayer>(), nullptr);
}

TEST_F(WinDialogTest, TheCloseButtonClosesOnceWithTheButtonSound) {
    WinDialog* dialog = WinDialog::create();
    int dismissed = 0;
    dialog->dismissCallback = [&dismissed]() { ++dismissed; };
    scene->addChild(dialog, 11);
    harness.advanceSeconds(1.0f);
    audio->clearRecords();
    stage::MenuItemSprite* close = dialog->getCloseButton();
    // The button's position is relative to its parent, while a tap needs a point on the screen. It
    // is worked out once, before the first tap starts the exit.
    stage::Vec2 at = close->getParent()->convertToWorldSpace(close->getPosition());
    harness.tap(at);
    harness.tap(at);  // within the 0.1 s exit
    harness.advanceSeconds(0.5f);
    EXPECT_EQ(dismissed, 1);
    // Only the first sound is compared; later ones are left open.
    EXPECT_EQ(effects().front(), "sfx/button.mp3");
    EXPECT_EQ(harness.findByType<WinDialog>(), nullptr);
}

}  // namespace
