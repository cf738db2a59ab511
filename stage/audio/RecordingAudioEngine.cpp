/*
 * Writes down audio commands instead of making sound, and keeps enough state to act like a playing
 * engine. Each command appends a record, including plays whose file is not found. Names to play or
 * preload are still resolved, so missing assets are reported here too. Nothing in this code ends
 * an effect by itself: its id stays in _playing until it is stopped, looping or not.
 */
#include "stage/audio/RecordingAudioEngine.h"

#include <algorithm>

#include "stage/audio/AudioAssets.h"

namespace stage {

// The reference points into _records, so finish filling it in before another record is appended.
AudioRecord& RecordingAudioEngine::_record(AudioRecord::Kind kind, const std::string& name) {
    AudioRecord record;
    record.kind = kind;
    record.name = name;
    _records.push_back(record);
    return _records.back();
}

unsigned RecordingAudioEngine::playEffect(const std::string& path, bool loop, float /*pitch*/, float /*pan*/,
                                          float gain) {
    AudioRecord& record = _record(AudioRecord::Kind::PlayEffect, path);
    record.loop = loop;
    record.gain = gain;
    // The effects volume at the time of the call, not multiplied by the gain recorded beside it.
    record.volume = _effectsVolume;
    record.found = !AudioAssets::resolve(path).empty();
    if (!record.found) return 0;
    record.id = _nextId++;
    if (_nextId == 0) _nextId = 1;  // 0 stays "none" even after wrapping
    _playing.insert(record.id);
    return record.id;
}

void RecordingAudioEngine::stopEffect(unsigned id) {
    // Recorded even for 0 or an unknown id; the erase below then does nothing.
    _record(AudioRecord::Kind::StopEffect).id = id;
    _playing.erase(id);
}

void RecordingAudioEngine::stopAllEffects() {
    _record(AudioRecord::Kind::StopAllEffects);
    _playing.clear();
}

void RecordingAudioEngine::preloadEffect(const std::string& path) {
    _record(AudioRecord::Kind::PreloadEffect, path).found = !AudioAssets::resolve(path).empty();
}

void RecordingAudioEngine::unloadEffect(const std::string& path) {
    // Only noted: the name is not looked up, and ids started from it stay in _playing.
    _record(AudioRecord::Kind::UnloadEffect, path);
}

void RecordingAudioEngine::setEffectsVolume(float volume) {
    // Clamped first, so the record shows the value in force: asking for 1.5 records 1.
    _effectsVolume = std::clamp(volume, 0.f, 1.f);
    _record(AudioRecord::Kind::EffectsVolume).volume = _effectsVolume;
}

void RecordingAudioEngine::preloadBackgroundMusic(const std::string& path) {
    _record(AudioRecord::Kind::PreloadMusic, path).found = !AudioAssets::resolve(path).empty();
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    AudioRecord& record = _record(AudioRecord::Kind::PlayMusic, path);
    record.loop = loop;
    record.volume = _musicVolume;
    record.found = !AudioAssets::resolve(path).empty();
    if (!record.found) return;  // like the mixer: whatever played before keeps playing
    // Keeps the name as it was given, not the resolved path. A new track starts unpaused even if
    // the previous one was paused.
    _music = path;
    _musicPaused = false;
}

void RecordingAudioEngine::stopBackgroundMusic(bool /*releaseData*/) {
    _record(AudioRecord::Kind::StopMusic);
    _music.clear();
    _musicPaused = false;
}

void RecordingAudioEngine::pauseBackgroundMusic() {
    _record(AudioRecord::Kind::PauseMusic);
    // Pausing with no music is recorded but leaves the flag alone.
    if (!_music.empty()) _musicPaused = true;
}

void RecordingAudioEngine::resumeBackgroundMusic() {
    _record(AudioRecord::Kind::ResumeMusic);
    _musicPaused = false;
}

void RecordingAudioEngine::setBackgroundMusicVolume(float volume) {
    _musicVolume = std::clamp(volume, 0.f, 1.f);
    _record(AudioRecord::Kind::MusicVolume).volume = _musicVolume;
}

// Returns copies in the order of the calls, so later commands do not change the result.
std::vector<AudioRecord> RecordingAudioEngine::recordsOf(AudioRecord::Kind kind) const {
    std::vector<AudioRecord> out;
    std::copy_if(_records.begin(), _records.end(), std::back_inserter(out),
                 [kind](const AudioRecord& r) { return r.kind == kind; });
    return out;
}

}  // namespace stage
