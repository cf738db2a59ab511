/*
 * Plays real sound files through the mixer engine and checks ids, channels, volumes, music state
 * and the handling of bad files. The fixture opens an engine for each test and captures the log,
 * so errors can be counted. An effect is known by the id that playEffect returns, where 0 means
 * that nothing was started. Looped effects are used where a sound must not end by itself before
 * the check.
 */
#include "stage/audio/MixerAudioEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "stage/audio/AudioEngine.h"
#include "stage/base/Log.h"
#include "stage/formats/MissingAsset.h"

// Runs on SDL's dummy audio driver: the mixer really decodes and mixes, with no sound card.
namespace {

// The test runner's environment list keeps only its first entry, so pin the driver here as well.
const bool kDummyDriver = setenv("SDL_AUDIODRIVER", "dummy", 0) == 0;

// Finds the files next to this source: the path is cut at its last slash and the rest is added.
// The source tree must therefore be present when the test runs.
std::string fixture(const std::string& name) {
    std::string here = __FILE__;
    return here.substr(0, here.rfind('/')) + "/fixtures/" + name;
}

class MixerAudio : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(kDummyDriver);
        // Missing files are logged once each, so the memory of earlier tests is wiped to make the
        // counts exact.
        stage::MissingAsset::reset();
        // Added before the engine opens, so that messages from opening are captured too.
        stage::Log::addSink(logs);
        audio = stage::MixerAudioEngine::open();
        ASSERT_NE(audio, nullptr);
    }
    void TearDown() override {
        // The engine goes first, while the sink still listens. This also works when opening failed
        // and the pointer is null.
        audio.reset();
        stage::Log::removeSink(logs);
    }
    // Waits for a short effect to end on its own (the dummy driver plays in real time; a quarter of a
    // second here, the bound is for a loaded machine).
    bool waitUntilFinished(unsigned id) {
        // At most 2000 waits of 10 ms, about 20 s, after which the result is false and the
        // caller's assertion fails.
        for (int i = 0; i < 2000 && audio->isEffectPlaying(id); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !audio->isEffectPlaying(id);
    }

    std::shared_ptr<stage::CaptureLogSink> logs = std::make_shared<stage::CaptureLogSink>();
    std::unique_ptr<stage::MixerAudioEngine> audio;
};

TEST_F(MixerAudio, PlaysAndStopsALoopingMp3Effect) {
    unsigned id = audio->playEffect(fixture("beep.mp3"), true);
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(audio->isEffectPlaying(id));
    audio->stopEffect(id);
    EXPECT_FALSE(audio->isEffectPlaying(id));
    audio->stopEffect(id);  // twice, and "none": harmless
    audio->stopEffect(0);
}

TEST_F(MixerAudio, VolumeZeroStillGivesDistinctIds) {
    audio->setEffectsVolume(0.f);
    // A silent effect is still a playing one: it needs an id of its own so that it can be stopped
    // later.
    unsigned a = audio->playEffect(fixture("beep.mp3"), true);
    unsigned b = audio->playEffect(fixture("beep.mp3"), true);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(audio->getEffectsVolume(), 0.f);
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(a));
    EXPECT_FALSE(audio->isEffectPlaying(b));
}

TEST_F(MixerAudio, StoppingAFinishedEffectLeavesTheNextOneOnItsChannelAlone) {
    unsigned finished = audio->playEffect(fixture("beep.mp3"), false);
    ASSERT_NE(finished, 0u);
    ASSERT_TRUE(waitUntilFinished(finished));
    unsigned next = audio->playEffect(fixture("beep.mp3"), true);  // takes the freed channel
    // The old id must not reach the new sound, even though both used the same channel. An id that
    // was only a channel number would fail here.
    audio->stopEffect(finished);
    EXPECT_TRUE(audio->isEffectPlaying(next));
}

TEST_F(MixerAudio, ManyLoopingEffectsAllGetChannels) {
    std::vector<unsigned> ids;
    for (int i = 0; i < 40; ++i) ids.push_back(audio->playEffect(fixture("beep.mp3"), true));
    // Checked only after all 40 have started, so a late effect that took the channel of an earlier
    // one would show up.
    for (unsigned id : ids) EXPECT_TRUE(audio->isEffectPlaying(id)) << id;
}

TEST_F(MixerAudio, UnloadingAPlayingEffectStopsIt) {
    unsigned id = audio->playEffect(fixture("beep.mp3"), true);
    audio->unloadEffect(fixture("beep.mp3"));
    // The effect loops, so only the unload can have ended it.
    EXPECT_FALSE(audio->isEffectPlaying(id));
    EXPECT_NE(audio->playEffect(fixture("beep.mp3"), true), 0u) << "loads again";
}

TEST_F(MixerAudio, MissingAndUndecodableFilesAreLoggedAndSkipped) {
    EXPECT_EQ(audio->playEffect("sfx/absent.mp3"), 0u);
    audio->preloadEffect("sfx/absent.mp3");
    // This file exists but holds no usable sound, so it takes the decoding path and not the
    // missing-asset one.
    EXPECT_EQ(audio->playEffect(fixture("broken.mp3")), 0u);
    audio->playBackgroundMusic("sfx/absent_music.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // One line for two requests, the play and the preload.
    EXPECT_EQ(logs->count("missing asset: sfx/absent.mp3"), 1u);
    EXPECT_EQ(logs->count("missing asset: sfx/absent_music.mp3"), 1u);
    EXPECT_TRUE(logs->contains("cannot decode"));
}

TEST_F(MixerAudio, MusicPausesResumesAndPlaysAgainAfterAStop) {
    audio->setBackgroundMusicVolume(0.f);
    audio->playBackgroundMusic(fixture("tune.mp3"), true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    // Paused music counts as not playing, and resuming it turns the answer back.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic(fixture("tune.mp3"), true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // The volume set at the start survives the pause, both stops and the second play.
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.f);
}

TEST(AudioEngineSelection, DesktopSelectsTheMixer) {
    ASSERT_TRUE(kDummyDriver);
    auto* engine = stage::AudioEngine::select(stage::AudioEngine::Backend::Mixer);
    EXPECT_NE(dynamic_cast<stage::MixerAudioEngine*>(engine), nullptr);
    // The selection is global, so it is dropped here before another test asks for an engine.
    stage::AudioEngine::end();
}

}  // namespace
