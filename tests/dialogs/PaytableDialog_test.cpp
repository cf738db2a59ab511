/*
 * Taps through a paytable dialog on a driven stage and checks which page it shows and how it
 * closes. Each test calls open first, which creates the dialog for a machine number, adds it to
 * the scene and lets a second pass before the first tap. Taps go to fixed screen points, and the
 * outcome is read from the dialog, the sprites in the scene and the recorded sound effects.
 */
#include "dialogs/PaytableDialog.h"

#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

namespace {

class PaytableDialogTest : public DialogFixture {
  public:
    PaytableDialog* dialog = nullptr;

    void open(int machine) {
        dialog = PaytableDialog::create(machine);
        scene->addChild(dialog, 11);
        harness.advanceSeconds(1.0f);
    }
    // Both arrow buttons sit on one row, so only x tells them apart.
    void tapButton(float x) { harness.tap(stage::Vec2(x, kFIXED_HEIGHT - 970)); }
    void prev() { tapButton(609.5f); }
    void next() { tapButton(1329.5f); }
};

TEST_F(PaytableDialogTest, PagesAreTheMachinesTwoAndTheSharedThird) {
    open(4);
    EXPECT_EQ(dialog->getPageImages(),
              (std::vector<std::string>{"img_pt1_4.png", "img_pt2_4.png", "img_pt3.png"}));
}

TEST_F(PaytableDialogTest, PagesForwardAndBackWithoutWrappingAtEitherEnd) {
    open(1);
    struct Step {
        const char* what;
        void (PaytableDialogTest::*tap)();
        int page;
        bool redrawn;
        stage::Vec2 at;
    };
    // The rows run in order on one dialog, so each starts from the page the row before left: 0
    // stays 0, then 1, 2, 2 again and back to 1. Reordering them changes the expected values.
    const Step steps[] = {
        {"previous on the first page", &PaytableDialogTest::prev, 0, false, {968.5f, kFIXED_HEIGHT - 590}},
        {"next", &PaytableDialogTest::next, 1, true, {1009, kFIXED_HEIGHT - 578}},
        {"next to the last", &PaytableDialogTest::next, 2, true, {972, kFIXED_HEIGHT - 576.5f}},
        {"next on the last page", &PaytableDialogTest::next, 2, false, {972, kFIXED_HEIGHT - 576.5f}},
        {"previous", &PaytableDialogTest::prev, 1, true, {1009, kFIXED_HEIGHT - 578}},
    };
    EXPECT_EQ(dialog->getPageIndex(), 0);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        stage::Sprite* before = dialog->getPage();
        before->retain();  // so that a new page cannot take its address
        (this->*step.tap)();
        EXPECT_EQ(dialog->getPageIndex(), step.page);
        // A refused tap must keep the very same sprite, not build an equal one; an accepted tap
        // must replace it and take the old one off its parent.
        EXPECT_EQ(dialog->getPage() != before, step.redrawn);
        EXPECT_EQ(before->getParent() == nullptr, step.redrawn);
        before->release();
        EXPECT_EQ(dialog->getPage()->getPosition(), step.at);
        // Exactly one page is on screen.
        int pages = 0;
        // Parent and position together pick out the current page among the other sprites. An old
        // page left at a different position would not be counted here, which is why its parent is
        // checked above.
        for (stage::Sprite* sprite : harness.findAllByType<stage::Sprite>())
            if (sprite->getParent() == dialog->getContentLayer() && sprite->getPosition() == step.at) ++pages;
        EXPECT_EQ(pages, 1);
    }
}

TEST_F(PaytableDialogTest, BackClosesWithTheButtonSoundAndTheCloseButtonWithout) {
    struct Exit {
        const char* what;
        stage::Vec2 at;
        bool sound;
    };
    for (const Exit& exit : {Exit{"back", {969.5f, kFIXED_HEIGHT - 970}, true},
                             Exit{"close", {1586.5f, kFIXED_HEIGHT - 192.5f}, false}}) {
        SCOPED_TRACE(exit.what);
        open(1);
        int dismissed = 0;
        dialog->dismissCallback = [&dismissed]() { ++dismissed; };
        // Cleared after opening, so that only what the tap plays is compared.
        audio->clearRecords();
        harness.tap(exit.at);
        harness.advanceSeconds(0.5f);
        EXPECT_EQ(dismissed, 1);
        EXPECT_EQ(harness.findByType<PaytableDialog>(), nullptr);
        EXPECT_EQ(effects(),
                  exit.sound ? std::vector<std::string>{"sfx/button.mp3"} : std::vector<std::string>{});
    }
}

}  // namespace
