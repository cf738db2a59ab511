/*
 * Holds the one audio engine and makes a recording one when none is set, so getInstance() and
 * select() do not return null. Selecting, setting or ending destroys the previous engine, so
 * pointers to it must not be kept across those calls.
 */
#include "stage/audio/AudioEngine.h"

#include "stage/audio/MixerAudioEngine.h"
#include "stage/audio/RecordingAudioEngine.h"
#include "stage/base/Log.h"

namespace stage {
namespace {

std::unique_ptr<AudioEngine>& current() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    if (!current()) current() = std::make_unique<RecordingAudioEngine>();
    return current().get();
}

AudioEngine* AudioEngine::select(Backend backend) {
    current().reset();  // the old device closes before a new one opens
    if (backend == Backend::Mixer) {
        current() = MixerAudioEngine::open();
        if (!current()) log("audio: no audio device, sounds are recorded but not played");
    }
    // Reached with no engine both when recording was asked for and when the mixer failed to open.
    if (!current()) current() = std::make_unique<RecordingAudioEngine>();
    return current().get();
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    current() = std::move(engine);
}

void AudioEngine::end() {
    current().reset();
}

}  // namespace stage
