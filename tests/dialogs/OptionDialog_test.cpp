/*
 * Checks the settings dialog: three toggles that invert a stored flag, the rate and email buttons,
 * and the device identifier supplied by the host. The toggle test runs once per row of a table,
 * from tap to stored flag to reopened dialog. The last tests follow a host reply that waits for
 * the main thread's next frame, and check that it reaches a live dialog and no longer runs once
 * the dialog has gone.
 */
#include "dialogs/OptionDialog.h"

#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "stage/labels/Label.h"
#include "stage/ui/MenuItemToggle.h"
#include "utils/Util.h"

namespace {

class OptionDialogTest : public DialogFixture {
  protected:
    OptionDialog* open() {
        OptionDialog* dialog = OptionDialog::create();
        scene->addChild(dialog, 11);
        harness.advanceSeconds(1.0f);
        return dialog;
    }
    void close() {
        harness.tap(stage::Vec2(1586.5f, kFIXED_HEIGHT - 192.5f));
        harness.advanceSeconds(0.5f);
        // A failed ASSERT leaves this helper alone; the calling test goes on.
        ASSERT_EQ(harness.findByType<OptionDialog>(), nullptr);
    }
    static bool storedFlag(const char* key) {
        // Dropping the loaded instance forces a fresh read. The fallback is true, so a false
        // result must have been stored.
        stage::UserDefault::reset();  // what was flushed to the file
        return stage::UserDefault::getInstance()->getBoolForKey(key, true);
    }
};

struct ToggleCase {
    // Names both the stored flag and the toggle in the dialog.
    const char* key;
    float fromTop;
    bool sound;                       // plays the button sound first
    stage::AudioRecord::Kind volume;  // the volume it sets, or PlayEffect for none
};

class OptionToggle : public OptionDialogTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(OptionToggle, ATapInvertsTheStoredFlagAppliesItAndAReopenedDialogShowsIt) {
    const ToggleCase& c = GetParam();
    OptionDialog* dialog = open();
    // Index 0 is the on state and 1 the off state.
    EXPECT_EQ(dialog->getToggle(c.key)->getSelectedIndex(), 0u);  // on by default
    // Opening the dialog sets the volumes too, so those records are cleared to leave just what the
    // tap causes.
    audio->clearRecords();
    harness.tap(stage::Vec2(1265, kFIXED_HEIGHT - c.fromTop));
    EXPECT_EQ(dialog->getToggle(c.key)->getSelectedIndex(), 1u);
    EXPECT_FALSE(storedFlag(c.key));
    EXPECT_EQ(effects().empty(), !c.sound);
    if (c.volume != stage::AudioRecord::Kind::PlayEffect) {
        // back() on an empty list is undefined, so the test stops here if no volume was set.
        ASSERT_FALSE(audio->recordsOf(c.volume).empty());
        EXPECT_EQ(audio->recordsOf(c.volume).back().volume, 0.f);
    }
    close();

    // A new dialog has to take its state from the stored flag, as the first one is gone.
    dialog = open();
    EXPECT_EQ(dialog->getToggle(c.key)->getSelectedIndex(), 1u);
    harness.tap(stage::Vec2(1265, kFIXED_HEIGHT - c.fromTop));
    EXPECT_TRUE(storedFlag(c.key));
    if (c.volume != stage::AudioRecord::Kind::PlayEffect) {
        EXPECT_EQ(audio->recordsOf(c.volume).back().volume, 1.f);
    }
}

// The key doubles as the test's name; its letters and underscores are allowed there.
INSTANTIATE_TEST_SUITE_P(
    Toggles, OptionToggle,
    ::testing::Values(ToggleCase{"notify_on", 398.5f, false, stage::AudioRecord::Kind::PlayEffect},
                      ToggleCase{"music_on", 538.5f, true, stage::AudioRecord::Kind::MusicVolume},
                      ToggleCase{"sound_on", 679.5f, true, stage::AudioRecord::Kind::EffectsVolume}),
    [](const ::testing::TestParamInfo<ToggleCase>& info) { return std::string(info.param.key); });

TEST_F(OptionDialogTest, OpeningSetsTheVolumesFromTheStoredFlags) {
    Util::setOpt("music_on", false);
    // Both volumes start at 1, so the 0 for music must come from opening the dialog. The sound
    // flag is left alone and counts as on.
    audio->setBackgroundMusicVolume(1);
    audio->setEffectsVolume(1);
    open();
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.f);
    EXPECT_EQ(audio->getEffectsVolume(), 1.f);
}

TEST_F(OptionDialogTest, RateAndEmailAskTheHostAndRatingSwitchesTheRequestOff) {
    open();
    harness.tap(stage::Vec2(1266, kFIXED_HEIGHT - 821.5f));
    EXPECT_EQ(host->count("review"), 1u);
    // Asking for a review also stores that the player has rated, so the rate request is not shown
    // again.
    EXPECT_FALSE(Util::canShowRateDialog());
    stage::UserDefault::reset();
    EXPECT_TRUE(stage::UserDefault::getInstance()->getBoolForKey("rate_bool", false));
    harness.tap(stage::Vec2(1266, kFIXED_HEIGHT - 963.5f));
    EXPECT_EQ(host->count("email"), 1u);
    // Nothing was cleared after opening, so the list also shows that opening plays no effect of
    // its own.
    EXPECT_EQ(effects(), (std::vector<std::string>{"sfx/button.mp3", "sfx/button.mp3"}));
    EXPECT_NE(harness.findByType<OptionDialog>(), nullptr);  // neither closes the dialog
}

TEST_F(OptionDialogTest, ShowsTheDeviceIdentifierTheHostReplies) {
    OptionDialog* dialog = open();
    EXPECT_EQ(host->count("getUUID"), 1u);
    // The label stays empty until the host has answered.
    EXPECT_EQ(dialog->getUuidLabel()->getString(), "");
    Json::Value reply;
    reply["uuid"] = "abc-123";
    host->send("getUUID", reply);
    // The reply is queued for the main thread, so the label changes on the next frame and not
    // inside send().
    harness.stepFrames(1);
    EXPECT_EQ(dialog->getUuidLabel()->getString(), "UUID:abc-123");
}

TEST_F(OptionDialogTest, ADeviceIdentifierOfFullLengthStaysOnThePanel) {
    OptionDialog* dialog = open();
    Json::Value reply;
    // The usual 36 characters of such an identifier, to test the label at its full width.
    reply["uuid"] = "3ecb7895-ac01-4b5d-95eb-309fa5cefdbc";
    host->send("getUUID", reply);
    harness.stepFrames(1);
    const stage::Sprite* panel = spriteOfFile("img_dialog_bg.png");
    // A missing panel would otherwise be read through a null pointer below.
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(encloses(screenBox(panel), screenBox(dialog->getUuidLabel())));
}

TEST_F(OptionDialogTest, AReplyAfterTheDialogHasGoneReachesNothing) {
    open();
    close();
    // Closing must take back the registration, because the callback would write to a label that no
    // longer exists.
    EXPECT_FALSE(Dispather::hasCallback("getUUID"));
    Json::Value reply;
    reply["uuid"] = "late";
    host->send("getUUID", reply);
    harness.stepFrames(2);  // under AddressSanitizer a write to the gone label would be caught here
}

TEST_F(OptionDialogTest, AReplyQueuedBeforeTheDialogWentIsDroppedToo) {
    open();
    Json::Value reply;
    reply["uuid"] = "queued";
    host->send("getUUID", reply);  // waiting for the main thread's next frame
    // Taken out directly, without the exit: tapping close would run frames and deliver the waiting
    // reply while the dialog was still there.
    harness.findByType<OptionDialog>()->removeFromParent();
    EXPECT_FALSE(Dispather::hasCallback("getUUID"));
    harness.stepFrames(2);  // the queued reply finds its registration reset and runs nothing
}

}  // namespace
