/*
 * Drives a countdown that stores its start time in the defaults and, once a second, derives the
 * time left from the clock. The tests write a start time, open a timer in a running scene, and
 * move the clock by stepping frames or call check directly, then read the label, the bar and the
 * number of finish calls. Whole seconds since the stored start decide everything, so a timer can
 * be closed and resumed without losing time.
 */
#include "data/FiniteTimer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "stage/base/Log.h"
#include "stage/labels/Label.h"
#include "stage/platform/FileUtils.h"
#include "stage/platform/UserDefault.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "stage/testing/Harness.h"
#include "stage/ui/ProgressTimer.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The half second keeps small rounding errors in the stepped frame times from tipping a stamp into
// a neighbouring second.
const double kNow = 1766400000.5;  // the manual clock at the start of every test (mid-second)
const char* const kKey = "sbt";

// Defaults in a fresh folder, the asset pack for the bar's sprite frame and the font, the manual clock.
class FiniteTimerTest : public ::testing::Test {
  protected:
    // Members are built in this order, so the harness exists before the scene is created and the
    // folder before root copies its path.
    stage::testing::Harness harness{stage::Size(1920, 1280)};
    stage::Scene* scene = stage::Scene::create();
    testsupport::TempDir temp{"timer", testsupport::TempDir::Writable::No};
    const std::filesystem::path root = temp.root();
    int finished = 0;
    std::shared_ptr<stage::CaptureLogSink> logs = std::make_shared<stage::CaptureLogSink>();

    void SetUp() override {
        stage::FileUtils& files = stage::FileUtils::getInstance();
        files.setWritablePath(root.string() + "/");
        files.setDefaultResourceRootPath(BRIMVALE_ASSETS);
        files.setSearchPaths({"sd"});
        harness.director()->setContentScaleFactor(0.5f);
        stage::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("panel1.plist");
        stage::UserDefault::setFilePath((root / stage::UserDefault::FILE_NAME).string());
        stage::Log::addSink(logs);
        // The clock is set before the scene runs, so no frame sees another time.
        harness.setRealTime(kNow);
        harness.runScene(scene);
    }

    // Sinks, sprite frames and paths belong to process-wide objects and would carry over into the
    // next test if left in place.
    void TearDown() override {
        stage::Log::removeSink(logs);
        stage::SpriteFrameCache::getInstance()->removeSpriteFrames();
        stage::UserDefault::setFilePath("");
        stage::FileUtils::getInstance().setSearchPaths({});
        stage::FileUtils::getInstance().setDefaultResourceRootPath("");
    }

    // A one-hour countdown with a bar that only counts its finishes; tests copy it and change
    // single fields. The callback holds the fixture, so it must not outlive the test.
    wwFTConf spinBonus() {
        wwFTConf conf;
        conf.font = "fnt-timer.fnt";
        conf.barImage = "timer_bar.png";
        conf.key = kKey;
        conf.hours = 1.0f;
        conf.barFromFrame = true;
        conf.hasBar = true;
        conf.onFinish = [this]() { ++finished; };
        return conf;
    }

    FiniteTimer* open(const wwFTConf& conf) {
        FiniteTimer* timer = FiniteTimer::create();
        // The timer joins the running scene so that stepped frames reach its once-a-second check.
        scene->addChild(timer);
        timer->prepare(conf);
        return timer;
    }

    static void store(const std::string& value) {
        stage::UserDefault::getInstance()->setStringForKey(kKey, value);
        stage::UserDefault::getInstance()->flush();
    }
    static std::string stored() { return stage::UserDefault::getInstance()->getStringForKey(kKey, "absent"); }
    // The fraction is cut off, as in the stored form: 1766400000.5 becomes "1766400000".
    static std::string stamp(double t) { return std::to_string(static_cast<long long>(t)); }
    std::string label(FiniteTimer* timer) const { return timer->getLabel()->getString(); }
    static float bar(FiniteTimer* timer) { return timer->getProgressTimer()->getPercentage(); }
};

TEST_F(FiniteTimerTest, BuildsABarFromItsFrameUnderALabelAndChecksOnceASecond) {
    store(stamp(kNow - 1800));
    FiniteTimer* timer = open(spinBonus());
    stage::ProgressTimer* progress = timer->getProgressTimer();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->getType(), stage::ProgressTimer::Type::BAR);
    EXPECT_EQ(progress->getMidpoint(), stage::Vec2(0, 0.5f));
    EXPECT_EQ(progress->getBarChangeRate(), stage::Vec2(1, 0));
    EXPECT_FLOAT_EQ(timer->getContentSize().width, 300);  // the bar's design size
    EXPECT_FLOAT_EQ(progress->getPositionY(), timer->getContentSize().height / 2);
    EXPECT_EQ(timer->getLabel()->getPosition(), stage::Vec2(150, timer->getContentSize().height / 2));
    EXPECT_FLOAT_EQ(timer->getLength(), 3600);

    // Until the first check the fresh timer shows zeros.
    EXPECT_EQ(label(timer), "00:00:00");
    harness.stepFrames(59);
    EXPECT_EQ(label(timer), "00:00:00");
    harness.stepFrames(1);  // one second of frames also moved the clock by a second
    // 1800 seconds had passed at the start and one more since, so 3600 - 1801 = 1799 seconds are
    // left, or 00:29:59.
    EXPECT_EQ(label(timer), "00:29:59");
    harness.stepFrames(60);
    EXPECT_EQ(label(timer), "00:29:58");
    EXPECT_EQ(finished, 0);
}

// One stored start time and what a single check should show for it. The text is not compared once
// the countdown is over, because the label is hidden then.
struct ElapsedCase {
    const char* what;
    double elapsed;  // seconds since the stored start
    bool done;
    const char* text;
    float percent;
};

class FiniteTimerElapsed : public FiniteTimerTest, public ::testing::WithParamInterface<ElapsedCase> {};

TEST_P(FiniteTimerElapsed, ShowsTheTimeLeftAndFillsTheBarByTheShareGone) {
    const ElapsedCase& c = GetParam();
    store(stamp(kNow - c.elapsed));
    FiniteTimer* timer = open(spinBonus());
    // Calling check directly leaves the clock where it is, so a start 1800 seconds ago shows
    // 00:30:00 exactly and not the 00:29:59 that a second of frames would give.
    timer->check(1.0f);
    EXPECT_EQ(finished, c.done ? 1 : 0);
    EXPECT_EQ(timer->getLabel()->isVisible(), !c.done);
    if (!c.done) {
        EXPECT_EQ(label(timer), c.text);
    }
    EXPECT_NEAR(bar(timer), c.percent, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, FiniteTimerElapsed,
                         ::testing::Values(ElapsedCase{"just consumed", 0, false, "01:00:00", 0},
                                           ElapsedCase{"half gone", 1800, false, "00:30:00", 50},
                                           ElapsedCase{"one second left", 3599, false, "00:00:01",
                                                       3599.f / 36.f},
                                           ElapsedCase{"exactly over", 3600, true, "", 100},
                                           ElapsedCase{"long over", 5400, true, "", 100}),
                         [](const ::testing::TestParamInfo<ElapsedCase>& info) {
                             std::string name = info.param.what;
                             // Test names may hold only letters, digits and underscores, so "half
                             // gone" becomes "half_gone".
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

TEST_F(FiniteTimerTest, NeverConsumedOrUnreadableFinishesAtTheFirstCheckAndCallsBackOnce) {
    // None of these is a usable start time. Each counts as a countdown that has already run out,
    // not as one that starts now; the null stands for no entry at all.
    for (const char* value : std::initializer_list<const char*>{"", "abc", "0", nullptr}) {
        SCOPED_TRACE(value ? value : "(absent)");
        stage::UserDefault::getInstance()->deleteValueForKey(kKey);
        if (value) store(value);
        finished = 0;
        FiniteTimer* timer = open(spinBonus());
        harness.stepFrames(60);
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(timer->getLabel()->isVisible());
        EXPECT_FLOAT_EQ(bar(timer), 100);
        harness.stepFrames(180);  // finished: no more checks, no more calls
        EXPECT_EQ(finished, 1);
        // A timer left in the scene would go on receiving frames and could add to the count of the
        // next round.
        timer->removeFromParent();
    }
}

TEST_F(FiniteTimerTest, ConsumeStoresNowAndRunsTheCountdownAgain) {
    FiniteTimer* timer = open(spinBonus());
    harness.stepFrames(60);
    ASSERT_EQ(finished, 1);
    // Consuming must bring back what finishing switched off: the label, the empty bar and the
    // repeated check.
    timer->consume();
    EXPECT_EQ(stored(), stamp(harness.realTime()));
    EXPECT_TRUE(timer->getLabel()->isVisible());
    EXPECT_FLOAT_EQ(bar(timer), 0);
    harness.stepFrames(60);
    EXPECT_EQ(label(timer), "00:59:59");

    // Flushed: a fresh read of the defaults file has it.
    stage::UserDefault::reset();
    // The clock has moved one second since consume, so the stored time lies one second back.
    EXPECT_EQ(stored(), stamp(harness.realTime() - 1));
}

// Here consume is called from inside onFinish, while the check that found the end is still
// running. That check must not stop the timer or hide the label after the callback returns, or the
// restart would be lost.
TEST_F(FiniteTimerTest, AnExpiredSixHourCountdownThatConsumesOnFinishRestarts) {
    store(stamp(kNow - 6 * 3600 - 1));
    wwFTConf sale = spinBonus();
    sale.key = kKey;
    sale.hours = 6.0f;
    sale.hasBar = false;
    // Captured by reference and filled in only when open returns. This works because the finish
    // comes with a later check and not during prepare.
    FiniteTimer* timer = nullptr;
    sale.onFinish = [&]() {
        ++finished;
        stage::log("timer stop");
        timer->consume();
    };
    timer = open(sale);
    EXPECT_EQ(timer->getProgressTimer(), nullptr);
    harness.stepFrames(60);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(logs->contains("timer stop"));
    EXPECT_EQ(stored(), stamp(harness.realTime()));
    EXPECT_TRUE(timer->getLabel()->isVisible());
    harness.stepFrames(60);
    EXPECT_EQ(label(timer), "05:59:59");
    EXPECT_EQ(finished, 1);
}

TEST_F(FiniteTimerTest, ARestartResumesFromTheStoredTime) {
    FiniteTimer* first = open(spinBonus());
    first->consume();
    first->removeFromParent();
    harness.stepFrames(1);
    // The process ends; twenty minutes later it starts again and reads its defaults from the file.
    stage::UserDefault::reset();
    harness.advanceRealTime(1200);
    FiniteTimer* second = open(spinBonus());
    harness.stepFrames(60);
    // 1200 seconds of absence plus one of frames make 1201, and 3600 - 1201 = 2399 seconds is
    // 00:39:59. The single extra frame is too short to reach another second.
    EXPECT_EQ(label(second), "00:39:59");
    EXPECT_NEAR(bar(second), 1201.f / 36.f, 0.01f);
}

// Without the correction, a start one day ahead would show 30 hours left on a 6-hour countdown.
// The corrected time is also written back, so from then on the countdown runs normally.
TEST_F(FiniteTimerTest, AStartTimeAfterNowIsSetToNowSoTheTimeLeftNeverExceedsTheLength) {
    wwFTConf sale = spinBonus();
    sale.hours = 6.0f;
    // The clock was set back by a day, or the value was damaged into a far future.
    for (double ahead : {86400.0, 4.0e12}) {
        SCOPED_TRACE(ahead);
        store(stamp(harness.realTime() + ahead));
        FiniteTimer* timer = open(sale);
        timer->check(1.0f);
        EXPECT_EQ(label(timer), "06:00:00");
        EXPECT_FLOAT_EQ(bar(timer), 0);
        EXPECT_EQ(stored(), stamp(harness.realTime()));
        harness.stepFrames(60);
        EXPECT_EQ(label(timer), "05:59:59");
        timer->removeFromParent();
    }
    EXPECT_EQ(finished, 0);
}

// The largest units come first, each padded to two digits: 18547 seconds are 5 hours, 9 minutes
// and 7 seconds. Negative input is treated as 0.
TEST(FiniteTimerFormat, GroupsHoursMinutesAndSecondsWithLeadingZeros) {
    EXPECT_EQ(FiniteTimer::formatRemaining(0), "00:00:00");
    EXPECT_EQ(FiniteTimer::formatRemaining(3599), "00:59:59");
    EXPECT_EQ(FiniteTimer::formatRemaining(5 * 3600 + 9 * 60 + 7), "05:09:07");
    EXPECT_EQ(FiniteTimer::formatRemaining(-5), "00:00:00");
}

}  // namespace
