/*
 * Checks the engine that writes audio calls down as records and makes no sound. It still tracks
 * which effects and music count as playing, and it looks for the files, so a wrong path shows up
 * as it would with real playback. Tests make calls, then read the records, the playing state and
 * the captured log.
 */
#include "stage/audio/RecordingAudioEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "stage/audio/AudioEngine.h"
#include "stage/base/Log.h"
#include "stage/formats/MissingAsset.h"

namespace {

using Kind = stage::AudioRecord::Kind;

// Builds a path next to this source file, so the engine finds a real file there.
std::string fixture(const std::string& name) {
    std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/fixtures/" + name;
}

class RecordingAudio : public ::testing::Test {
  protected:
    void SetUp() override {
        // Forgets which files were already reported. Otherwise a path logged by an earlier test
        // would give a count of 0 here.
        stage::MissingAsset::reset();
        stage::Log::addSink(logs);
    }
    // The log keeps its sinks globally, so this one must go before the next test adds its own.
    void TearDown() override { stage::Log::removeSink(logs); }

    std::shared_ptr<stage::CaptureLogSink> logs = std::make_shared<stage::CaptureLogSink>();
    stage::RecordingAudioEngine audio;
};

TEST_F(RecordingAudio, RecordsEffectsInOrderWithIdsLoopsAndVolumes) {
    audio.setEffectsVolume(0.f);
    unsigned spin = audio.playEffect(fixture("beep.mp3"), true);
    // The last argument is the gain of this one effect. It is recorded apart from the engine's
    // effects volume.
    unsigned button = audio.playEffect(fixture("tune.mp3"), false, 1.f, 0.f, 0.5f);
    audio.stopEffect(spin);

    EXPECT_NE(spin, 0u) << "volume 0 still gives an id";
    EXPECT_NE(button, 0u);
    EXPECT_NE(spin, button);
    // The volume change, two plays and one stop make four records, in the order of the calls.
    ASSERT_EQ(audio.records().size(), 4u);
    const auto& r = audio.records();
    EXPECT_EQ(r[0].kind, Kind::EffectsVolume);
    EXPECT_EQ(r[0].volume, 0.f);
    EXPECT_EQ(r[1].kind, Kind::PlayEffect);
    EXPECT_EQ(r[1].name, fixture("beep.mp3"));
    EXPECT_EQ(r[1].id, spin);
    EXPECT_TRUE(r[1].loop);
    // A play also records the effects volume in force at that moment, here the 0 set before it.
    EXPECT_EQ(r[1].volume, 0.f);
    EXPECT_FALSE(r[2].loop);
    EXPECT_EQ(r[2].gain, 0.5f);
    EXPECT_EQ(r[3].kind, Kind::StopEffect);
    EXPECT_EQ(r[3].id, spin);
    EXPECT_FALSE(audio.isEffectPlaying(spin));
    // Stopping one effect leaves the other playing, even though that one does not loop.
    EXPECT_TRUE(audio.isEffectPlaying(button));
}

TEST_F(RecordingAudio, StoppingNoneOrAnUnknownEffectIsHarmless) {
    unsigned id = audio.playEffect(fixture("beep.mp3"));
    audio.stopEffect(0);
    // Only one effect was started, so this id was never given out.
    audio.stopEffect(id + 100);
    EXPECT_TRUE(audio.isEffectPlaying(id));
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(id));
}

TEST_F(RecordingAudio, AMissingFileIsLoggedOnceAndSkipped) {
    EXPECT_EQ(audio.playEffect("sfx/nothing.mp3"), 0u);
    EXPECT_EQ(audio.playEffect("sfx/nothing.mp3"), 0u);
    audio.preloadEffect("sfx/nothing.mp3");
    audio.playBackgroundMusic("sfx/none.mp3", true);

    // Three requests for the same path, two plays and a preload, give a single line.
    EXPECT_EQ(logs->count("missing asset: sfx/nothing.mp3"), 1u);
    EXPECT_EQ(logs->count("missing asset: sfx/none.mp3"), 1u);
    auto plays = audio.recordsOf(Kind::PlayEffect);
    // Failed plays are recorded too, marked as not found and with id 0. The preload is not among
    // them.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_FALSE(plays[0].found);
    EXPECT_EQ(plays[0].id, 0u);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "");
}

TEST_F(RecordingAudio, MusicPlaysPausesResumesAndStops) {
    audio.setBackgroundMusicVolume(2.f);
    // 2 is cut to the upper limit of 1, and the play below records the clamped value.
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.f) << "clamped";
    audio.playBackgroundMusic(fixture("tune.mp3"), true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    auto plays = audio.recordsOf(Kind::PlayMusic);
    // Resuming adds no second play record.
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_EQ(plays[0].volume, 1.f);
    EXPECT_EQ(audio.recordsOf(Kind::StopMusic).size(), 1u);
}

TEST(AudioEngineSelection, HeadlessSelectsTheRecordingEngine) {
    auto* engine = stage::AudioEngine::select(stage::AudioEngine::Backend::Recording);
    EXPECT_NE(dynamic_cast<stage::RecordingAudioEngine*>(engine), nullptr);
    EXPECT_EQ(stage::AudioEngine::getInstance(), engine);
    stage::AudioEngine::end();
    // After end() the next request makes an engine again, and with nothing selected that is the
    // recording one.
    EXPECT_NE(dynamic_cast<stage::RecordingAudioEngine*>(stage::AudioEngine::getInstance()), nullptr)
        << "without a selection nothing opens a device";
    // Drops the engine that the line above brought into being.
    stage::AudioEngine::end();
}

}  // namespace
