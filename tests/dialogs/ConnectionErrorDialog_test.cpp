/*
 * Checks that the OK button does nothing without an owner's callback, and that with one it calls
 * back but leaves the dialog open.
 */
#include "dialogs/ConnectionErrorDialog.h"

#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "utils/Util.h"

namespace {

class ConnectionErrorDialogTest : public DialogFixture {};

TEST_F(ConnectionErrorDialogTest, OkCallsTheOwnerOnlyOnceSetAndLeavesClosingToIt) {
    ConnectionErrorDialog* dialog = ConnectionErrorDialog::create();
    scene->addChild(dialog, 11);
    harness.advanceSeconds(1.0f);
    // The 783 is measured down from the top, while the scene's y axis runs upwards.
    const stage::Vec2 ok(933.5f, kFIXED_HEIGHT - 783);
    harness.tap(ok);  // no owner yet: nothing
    int retries = 0;
    dialog->setCallback([&retries]() { ++retries; });
    harness.tap(ok);
    harness.advanceSeconds(0.5f);
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(harness.findByType<ConnectionErrorDialog>(), dialog);  // still open: the owner decides
}

}  // namespace
