/*
 * Checks the parts of Util that store settings or pass work on: on/off options, start and rating
 * counters, sounds, the clock and the shared instance. Values go through the key-value defaults,
 * and restartDefaults stands for a new process, so a value that was set but not flushed would be
 * lost there. Sound calls end in the recording engine, whose list of records shows what was asked
 * for and in which order.
 */
#include <fstream>

#include "stage/base/Clock.h"
#include "tests/utils/UtilFixture.h"
#include "utils/Util.h"

namespace {

using Kind = stage::AudioRecord::Kind;
using stage::UserDefault;

class UtilOptions : public UtilFixture {};

TEST_F(UtilOptions, OptionsDefaultToOnAndSurviveARestartOnceWritten) {
    for (const char* key : {"music_on", "sound_on", "notify_on"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Util::getOpt(key));
        Util::setOpt(key, false);
        restartDefaults();
        EXPECT_FALSE(Util::getOpt(key)) << "written and flushed";
        Util::setOpt(key, true);
        restartDefaults();
        EXPECT_TRUE(Util::getOpt(key));
    }
}

TEST_F(UtilOptions, MusicAndSoundOptionsSetTheirVolumeAndNotificationsOnlyStore) {
    struct Case {
        const char* key;
        bool on;
        std::vector<Kind> volumeRecords;
        float effects, music;
    };
    // The rows build on each other, so their order matters: the volumes carry over from one row to
    // the next. Both start at 1; sound off makes them 0 and 1, music off 0 and 0, the notification
    // row changes nothing, and the last two rows bring effects and then music back to 1.
    const Case cases[] = {
        {"sound_on", false, {Kind::EffectsVolume}, 0.f, 1.f},
        {"music_on", false, {Kind::MusicVolume}, 0.f, 0.f},
        {"notify_on", false, {}, 0.f, 0.f},
        {"sound_on", true, {Kind::EffectsVolume}, 1.f, 0.f},
        {"music_on", true, {Kind::MusicVolume}, 1.f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.on ? " on" : " off"));
        audio->clearRecords();
        Util::setOpt(c.key, c.on);
        std::vector<Kind> kinds;
        for (const auto& r : audio->records()) kinds.push_back(r.kind);
        EXPECT_EQ(kinds, c.volumeRecords);
        EXPECT_EQ(audio->getEffectsVolume(), c.effects);
        EXPECT_EQ(audio->getBackgroundMusicVolume(), c.music);
    }
}

TEST_F(UtilOptions, RebootsCountTheFirstTwoStartsOnly) {
    const int expected[] = {1, 2, 2, 2};
    for (int start = 0; start < 4; ++start) {
        SCOPED_TRACE(start + 1);
        logs->clear();
        restartDefaults();  // a new process reads what the last one flushed
        // The static counter survives the pretended restart, unlike in a real new process. A
        // nonsense value shows that readReboots really replaces it.
        Util::reboots = -100;
        Util::readReboots();
        // Reading must give what the previous start saved: 0 on the first, 1 on the second and 2
        // from then on, when updateReboots no longer counts up.
        EXPECT_TRUE(logs->contains("reboots:" + std::to_string(start == 0 ? 0 : expected[start - 1])));
        Util::updateReboots();
        EXPECT_EQ(Util::reboots, expected[start]);
        EXPECT_EQ(logs->contains("no need to save reboots, as saved before,also not a newbie"), start >= 2);
    }
    restartDefaults();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("reboots", 0), 2);
}

TEST_F(UtilOptions, RateDialogFromTheSixthStartWithTheCounterStoppingAtSeven) {
    // The prompt needs a counter above 5. The counter stops at 7, which still passes that test, so
    // later starts keep showing the prompt.
    const bool canShow[] = {false, false, false, false, false, true, true, true, true};
    const int counter[] = {1, 2, 3, 4, 5, 6, 7, 7, 7};
    for (int start = 0; start < 9; ++start) {
        SCOPED_TRACE(start + 1);
        restartDefaults();
        Util::updateRateCounter();
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("rate_counter", 0), counter[start]);
        EXPECT_EQ(Util::canShowRateDialog(), canShow[start]);
    }
}

TEST_F(UtilOptions, PostponingStartsTheCountAgainAndRatingSwitchesThePromptOffForGood) {
    UserDefault::getInstance()->setIntegerForKey("rate_counter", 5);
    EXPECT_FALSE(Util::canShowRateDialog());
    Util::updateRateCounter();
    EXPECT_TRUE(Util::canShowRateDialog());

    Util::resetRateCounter();
    restartDefaults();
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("rate_counter", -1), 0);
    EXPECT_FALSE(Util::canShowRateDialog());
    for (int i = 0; i < 6; ++i) Util::updateRateCounter();
    EXPECT_TRUE(Util::canShowRateDialog());

    Util::disableRateCounter();
    restartDefaults();
    EXPECT_FALSE(Util::canShowRateDialog());
    Util::updateRateCounter();
    // The counter stays at 6, a value that would otherwise show the prompt, so rating must be
    // remembered apart from the count.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("rate_counter", 0), 6) << "no counting once rated";
}

TEST_F(UtilOptions, SoundsArePlayedByShortNameWithTheMp3Suffix) {
    // An ofstream does not create folders, so this has to come before the files are written.
    std::filesystem::create_directories(root / "sfx");
    std::ofstream(root / "sfx" / "button.mp3") << "not really audio";
    std::ofstream(root / "lobby2.mp3") << "not really audio";
    stage::FileUtils::getInstance().addSearchPath(root.string());

    unsigned id = Util::playEffect("sfx/button", true);
    Util::stopEffect(id);
    Util::preloadEffect("sfx/button");
    Util::playBackMusic("lobby2", true);
    Util::stopBackMusic();
    // A sound whose file cannot be found still reaches the engine and is recorded, but the caller
    // gets id 0.
    unsigned missing = Util::playEffect("sfx/none");

    const auto& r = audio->records();
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0].kind, Kind::PlayEffect);
    EXPECT_EQ(r[0].name, "sfx/button.mp3");
    EXPECT_TRUE(r[0].loop);
    EXPECT_EQ(r[0].gain, 1.f);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(r[1].kind, Kind::StopEffect);
    EXPECT_EQ(r[1].id, id);
    EXPECT_EQ(r[2].kind, Kind::PreloadEffect);
    EXPECT_EQ(r[2].name, "sfx/button.mp3");
    EXPECT_EQ(r[3].kind, Kind::PlayMusic);
    EXPECT_EQ(r[3].name, "lobby2.mp3");
    EXPECT_TRUE(r[3].loop);
    EXPECT_EQ(r[4].kind, Kind::StopMusic);
    EXPECT_EQ(r[5].name, "sfx/none.mp3");
    EXPECT_FALSE(r[5].found);
    EXPECT_EQ(missing, 0u);
}

// With sound off the effect is still started, at volume 0, so callers need not check the option
// first.
TEST_F(UtilOptions, SoundIsNeverGatedByTheOptionsOnlyByTheVolume) {
    Util::setOpt("sound_on", false);
    audio->clearRecords();
    Util::playEffect("sfx/button");
    ASSERT_EQ(audio->recordsOf(Kind::PlayEffect).size(), 1u);
    EXPECT_EQ(audio->recordsOf(Kind::PlayEffect)[0].volume, 0.f);
}

TEST_F(UtilOptions, RealTimeIsTheInjectedClockInWholeSeconds) {
    // Fractions are cut off, not rounded: .75 still reads as ...000. Adding 3600.5 makes
    // ...3601.25, and one second of frames makes ...3602.25.
    harness.setRealTime(1766400000.75);
    EXPECT_EQ(Util::getREALTIME(), 1766400000);
    harness.advanceRealTime(3600.5);
    EXPECT_EQ(Util::getREALTIME(), 1766403601);
    harness.stepFrames(60);  // one second of frames moves the manual clock too
    EXPECT_EQ(Util::getREALTIME(), 1766403602);
}

TEST_F(UtilOptions, SharedInstanceIsOneObjectHoldingOne) {
    Util* first = Util::sharedInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, Util::sharedInstance());
    EXPECT_EQ(first->getValue(), 1.0);
}

}  // namespace
