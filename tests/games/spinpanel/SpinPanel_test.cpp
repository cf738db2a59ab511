/*
 * Plays a finger on the spin panel and checks which control shows, which callback runs and which
 * status follows. The controls lie on top of one another at one point, so the same tap reaches
 * whichever of them is showing and enabled. A status is recorded inside change2Status() but its
 * look arrives with the next frame, which is why the tests step a frame before they look. Statuses
 * 0 and 1 show the normal button disabled and enabled, 2 the auto button, 3 the free-spin badge
 * and 4 the stop button. Times are counted in simulated frames, 60 to the second.
 */
#include "games/SpinPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "games/MachineCatalogue.h"
#include "stage/base/Log.h"
#include "stage/scene/Scene.h"
#include "stage/sprites/Sprite.h"
#include "stage/testing/Harness.h"
#include "stage/ui/MenuItemSprite.h"
#include "utils/comp/BMFontEx.h"
#include "utils/comp/MenuItemEx.h"

namespace {

// What the game scene gave the panel, counting the callbacks and remembering their senders.
struct Calls {
    int spin = 0;
    int autoSpin = 0;
    int stopAuto = 0;
    int stop = 0;
    // Shared by the four callbacks in the order they ran, so back() is the sender of the latest
    // one.
    std::vector<stage::Ref*> senders;
};

class SpinPanelTest : public ::testing::Test {
  protected:
    void SetUp() override { stage::Log::addSink(logs); }
    // The sink was registered with the global log, which would otherwise keep it and go on filling
    // it during later tests.
    void TearDown() override { stage::Log::removeSink(logs); }

    // A panel with the game scene's images centred at (960, 400); one frame applies status 1.
    void build(bool hasStop = true) {
        wwSpinPanelConf conf = MachineCatalogue::spinPanel();
        conf.hasStop = hasStop;
        // The callbacks reach the counters through this, so a test can reset them by assigning a
        // new Calls without building the panel again.
        conf.spinCallback = [this](stage::Ref* s) { ++calls.spin, calls.senders.push_back(s); };
        conf.autoCallback = [this](stage::Ref* s) { ++calls.autoSpin, calls.senders.push_back(s); };
        conf.stopAutoCallback = [this](stage::Ref* s) { ++calls.stopAuto, calls.senders.push_back(s); };
        conf.stopCallback = [this](stage::Ref* s) { ++calls.stop, calls.senders.push_back(s); };
        panel = SpinPanel::create();
        panel->prepare(conf);
        panel->setPosition(at);
        scene->addChild(panel);
        harness.runScene(scene);
        harness.stepFrames(1);
    }

    // Which control shows: 'n' normal, 'a' auto, 'f' free-spin badge, 's' stop, '-' none.
    char shown() const {
        char which = '-';
        auto check = [&which](stage::Node* node, char c) {
            // A second visible control turns the answer into '?', so a test expecting one letter
            // also proves that the others are hidden. The null check is for a panel built without
            // a stop button.
            if (node && node->isVisible()) which = which == '-' ? c : '?';
        };
        check(panel->getNorButton(), 'n');
        check(panel->getAutoButton(), 'a');
        check(panel->getFreeSpinBadge(), 'f');
        check(panel->getStopButton(), 's');
        return which;
    }

    stage::Node* controlFor(char which) const {
        switch (which) {
            case 'n':
                return panel->getNorButton();
            case 'a':
                return panel->getAutoButton();
            case 'f':
                return panel->getFreeSpinBadge();
            // Everything but 'n', 'a' and 'f' ends here, even '-' and '?', so callers should have
            // checked the letter first.
            default:
                return panel->getStopButton();
        }
    }

    // Leaves the finger down, so that a test can choose how many frames pass before release().
    void longPress() {
        harness.touchDown(at);
        harness.advanceSeconds(1.0f);
    }
    void release() {
        harness.touchUp(at);
        // The frame after the touch gives a status set by the release the chance to change the
        // look.
        harness.stepFrames(1);
    }

    stage::testing::Harness harness;
    stage::Scene* scene = stage::Scene::create();
    SpinPanel* panel = nullptr;
    Calls calls;
    const stage::Vec2 at{960, 400};
    std::shared_ptr<stage::CaptureLogSink> logs = std::make_shared<stage::CaptureLogSink>();
};

TEST_F(SpinPanelTest, PrepareStacksTheControlsOnTheNormalButtonAndIsReady) {
    build();
    const stage::Size size = panel->getNorButton()->getContentSize();
    ASSERT_GT(size.width, 0);
    EXPECT_EQ(panel->getContentSize().width, size.width);
    EXPECT_EQ(panel->getContentSize().height, size.height);
    EXPECT_EQ(panel->getAnchorPoint(), stage::Vec2(0.5f, 0.5f));
    const stage::Vec2 centre(size.width / 2, size.height / 2);
    EXPECT_EQ(panel->getNorButton()->getPosition(), centre);
    EXPECT_EQ(panel->getAutoButton()->getPosition(), centre);
    EXPECT_EQ(panel->getStopButton()->getPosition(), centre);
    EXPECT_EQ(panel->getFreeSpinBadge()->getPosition(), centre);
    EXPECT_EQ(panel->getFreeSpinCounter()->getParent(), panel->getFreeSpinBadge());
    EXPECT_EQ(panel->getFreeSpinCounter()->getPosition(), stage::Vec2(size.width / 2, size.height * 3 / 4));
    EXPECT_EQ(panel->getFreeSpinCounter()->getCurrentValue(), 0);
    EXPECT_FALSE(panel->getFreeSpinCounter()->isDollar());
    // Disabled buttons look like enabled ones: untinted images.
    EXPECT_EQ(panel->getNorButton()->getDisabledImage()->getColor(), stage::Color3B::WHITE);
    EXPECT_EQ(panel->getAutoButton()->getDisabledImage()->getColor(), stage::Color3B::WHITE);
    EXPECT_EQ(panel->getStatus(), 1);
    EXPECT_EQ(shown(), 'n');
    EXPECT_TRUE(panel->getNorButton()->isEnabled());
    EXPECT_TRUE(logs->contains("spin status:1"));
}

TEST_F(SpinPanelTest, WithoutStopButtonThereIsNone) {
    build(false);
    EXPECT_EQ(panel->getStopButton(), nullptr);
    harness.tap(at);
    EXPECT_EQ(calls.spin, 1);
    // With no stop button to show, a tap goes straight to status 0, where the normal button is
    // disabled, instead of to 4.
    EXPECT_EQ(panel->getStatus(), 0);
    panel->menuStop(nullptr);
    EXPECT_EQ(calls.stop, 0);
}

struct StatusLook {
    int status;
    char shown;
    bool norEnabled;
    bool pulses;
};

// The pulse is sampled on its way: about 0.94 after 0.1 seconds, about 0.98 on the way back at
// 0.15, and full size again by 0.25. Status 0 has no pulse and stays at 1.0 throughout. Only
// status 1 leaves the normal button enabled.
TEST_F(SpinPanelTest, StatusIsRecordedAtOnceAndItsLookAppliedOnTheNextActionStep) {
    const StatusLook looks[] = {
        {0, 'n', false, false}, {1, 'n', true, true},  {2, 'a', false, true},
        {3, 'f', false, true},  {4, 's', false, true},
    };
    build();
    for (const StatusLook& look : looks) {
        SCOPED_TRACE(look.status);
        // From a status that shows something else, so that the change is visible.
        panel->change2Status(look.status == 3 ? 0 : 3);
        // Lets the pulse of the starting status run out, so that the scales measured below belong
        // to the status under test alone.
        harness.advanceSeconds(0.5f);
        const char before = shown();
        // The starting status has written its own line; clearing makes sure the line found below
        // comes from the next call.
        logs->clear();
        panel->change2Status(look.status);
        EXPECT_EQ(panel->getStatus(), look.status);
        EXPECT_TRUE(logs->contains("spin status:" + std::to_string(look.status)));
        EXPECT_EQ(shown(), before);  // not inside the call
        harness.stepFrames(1);
        EXPECT_EQ(shown(), look.shown);
        EXPECT_EQ(panel->getNorButton()->isEnabled(), look.norEnabled);
        stage::Node* control = controlFor(look.shown);
        harness.stepFrames(1);  // the pulse's first step
        harness.advanceSeconds(0.1f);
        EXPECT_NEAR(control->getScale(), look.pulses ? 0.94f : 1.0f, 0.01f);
        harness.advanceSeconds(0.05f);
        EXPECT_NEAR(control->getScale(), look.pulses ? 0.98f : 1.0f, 0.01f);
        harness.advanceSeconds(0.1f);
        EXPECT_FLOAT_EQ(control->getScale(), 1.0f);
    }
}

// A repeated status is not skipped as unchanged. By half a second the first pulse is over and the
// scale is 1.0, so the 0.94 measured afterwards must come from a new one.
TEST_F(SpinPanelTest, SettingTheSameStatusTwiceReplaysItsPulse) {
    build();
    harness.advanceSeconds(0.5f);
    EXPECT_FLOAT_EQ(panel->getNorButton()->getScale(), 1.0f);
    panel->change2Status(1);
    harness.stepFrames(1);
    harness.advanceSeconds(0.1f);
    EXPECT_NEAR(panel->getNorButton()->getScale(), 0.94f, 0.01f);
}

TEST_F(SpinPanelTest, TapOnNormalButtonSpinsOnceAndShowsTheStopButton) {
    build();
    harness.tap(at);
    EXPECT_EQ(calls.spin, 1);
    EXPECT_EQ(calls.autoSpin, 0);
    ASSERT_EQ(calls.senders.size(), 1u);
    EXPECT_EQ(calls.senders[0], panel->getNorButton());
    EXPECT_EQ(panel->getStatus(), 4);
    EXPECT_EQ(shown(), 's');
    // The same point now hits the stop button, which has taken the place of the normal one. The
    // statuses run from 1 to 4 with the first tap and to 0 with the second.
    harness.tap(at);
    EXPECT_EQ(calls.stop, 1);
    EXPECT_EQ(calls.spin, 1);
    EXPECT_EQ(calls.senders.back(), panel->getStopButton());
    EXPECT_EQ(panel->getStatus(), 0);
    // Reels turning: the disabled normal button takes no taps.
    harness.tap(at);
    EXPECT_EQ(calls.spin, 1);
    EXPECT_EQ(calls.stop, 1);
}

// A press becomes a long one only when a full second is reached; until then nothing is called, and
// the release decides that it was a tap.
TEST_F(SpinPanelTest, HoldingJustUnderASecondIsATap) {
    build();
    harness.touchDown(at);
    harness.stepFrames(59);  // 0.983 s: the last frame before a second
    EXPECT_EQ(calls.autoSpin, 0);
    EXPECT_EQ(panel->getStatus(), 1);
    release();
    EXPECT_EQ(calls.spin, 1);
    EXPECT_EQ(calls.autoSpin, 0);
    EXPECT_EQ(panel->getStatus(), 4);
}

// Released on the very next frame (before the auto look is applied) and a while later.
TEST_F(SpinPanelTest, HoldingASecondStartsAutoSpinOnceAndTheReleaseSpinsNothing) {
    for (unsigned framesAfter : {0u, 1u, 30u}) {
        SCOPED_TRACE(framesAfter);
        // Each round starts with fresh counters and a new panel on the same scene. The pointer is
        // cleared before the children are removed, so it does not go on naming a panel that is
        // gone.
        calls = Calls();
        panel = nullptr;
        scene->removeAllChildren();
        build();
        longPress();
        EXPECT_EQ(calls.autoSpin, 1);
        ASSERT_EQ(calls.senders.size(), 1u);
        EXPECT_EQ(calls.senders[0], panel->getNorButton());
        EXPECT_EQ(panel->getStatus(), 2);
        harness.stepFrames(framesAfter);
        release();
        // Long enough for a late callback to show itself, yet within the two seconds in which the
        // auto button is still disabled.
        harness.advanceSeconds(1.0f);
        EXPECT_EQ(calls.autoSpin, 1);
        EXPECT_EQ(calls.spin, 0);
        EXPECT_EQ(calls.stopAuto, 0);  // the lifting finger does not end auto spin either
        EXPECT_EQ(panel->getStatus(), 2);
        EXPECT_EQ(shown(), 'a');
    }
}

// The delay runs from the frame that applies the auto look, not from the touch. It keeps a quick
// second tap from ending what the long press has just begun: a tap at 1.92 seconds is ignored, one
// at 2.03 is taken.
TEST_F(SpinPanelTest, AutoButtonTakesTapsOnlyTwoSecondsAfterAutoSpinStarts) {
    build();
    longPress();
    release();  // the auto look is applied in this frame, after the release
    EXPECT_FALSE(panel->getAutoButton()->isEnabled());
    harness.advanceSeconds(1.9f);
    harness.tap(at);  // 1.92 s after
    EXPECT_EQ(calls.stopAuto, 0);
    EXPECT_EQ(panel->getStatus(), 2);
    EXPECT_FALSE(panel->getAutoButton()->isEnabled());
    harness.advanceSeconds(0.1f);  // 2.03 s after
    EXPECT_TRUE(panel->getAutoButton()->isEnabled());
    harness.tap(at);
    EXPECT_EQ(calls.stopAuto, 1);
    EXPECT_EQ(calls.senders.back(), panel->getAutoButton());
    EXPECT_EQ(panel->getStatus(), 0);
    EXPECT_EQ(shown(), 'n');
    // Ending auto spin leads to status 0 and not to 1, so the normal button shows but takes no tap
    // until another status enables it.
    EXPECT_FALSE(panel->getNorButton()->isEnabled());
}

// The first delay would have ended at 2.0 seconds. The button is still disabled at 2.5, so the
// second call must have cancelled the first delay; its own ends at 3.5, before the last check at
// 3.6.
TEST_F(SpinPanelTest, EnteringAutoAgainRestartsTheDelay) {
    build();
    panel->change2Status(2);
    harness.advanceSeconds(1.5f);
    panel->change2Status(2);
    harness.advanceSeconds(1.0f);  // 2.5 s after the first, 1.0 s after the second
    EXPECT_FALSE(panel->getAutoButton()->isEnabled());
    harness.advanceSeconds(1.1f);
    EXPECT_TRUE(panel->getAutoButton()->isEnabled());
}

// menuStop() goes by what is visible, not by the recorded status: between change2Status(4) and the
// next frame the status is 4 already, and the call still does nothing.
TEST_F(SpinPanelTest, StopWhileTheStopButtonIsHiddenDoesNothing) {
    build();
    panel->menuStop(panel->getStopButton());
    EXPECT_EQ(calls.stop, 0);
    EXPECT_EQ(panel->getStatus(), 1);
    panel->change2Status(4);
    panel->menuStop(panel->getStopButton());  // recorded but not shown yet
    EXPECT_EQ(calls.stop, 0);
    harness.stepFrames(1);
    panel->menuStop(panel->getStopButton());
    EXPECT_EQ(calls.stop, 1);
    EXPECT_EQ(panel->getStatus(), 0);
}

// The number does not roll: value and text are compared right after onFreeSpin(), with no frame in
// between, both for a rise to 10 and for a fall to 9.
TEST_F(SpinPanelTest, FreeSpinCounterShowsTheCountAtOnce) {
    build();
    panel->change2Status(3);
    harness.stepFrames(1);
    EXPECT_EQ(shown(), 'f');
    panel->onFreeSpin(10);
    EXPECT_EQ(panel->getFreeSpinCounter()->getCurrentValue(), 10);
    EXPECT_EQ(panel->getFreeSpinCounter()->getString(), "10");
    panel->onFreeSpin(9);
    EXPECT_EQ(panel->getFreeSpinCounter()->getCurrentValue(), 9);
    EXPECT_EQ(panel->getFreeSpinCounter()->getString(), "9");
    // The badge takes no taps.
    harness.tap(at);
    EXPECT_EQ(calls.spin + calls.autoSpin + calls.stopAuto + calls.stop, 0);
}

}  // namespace
