#pragma once

#include <set>
#include <string>
#include <vector>

#include "stage/audio/AudioEngine.h"

namespace stage {

// One request made of the audio engine, as a test reads it back.
struct AudioRecord {
    enum class Kind {
        PlayEffect,
        StopEffect,
        StopAllEffects,
        PreloadEffect,
        UnloadEffect,
        EffectsVolume,
        PreloadMusic,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        MusicVolume
    };
    Kind kind;
    std::string name;    // as asked for (empty for calls without a name)
    unsigned id = 0;     // effect id given out or asked to stop
    bool loop = false;   // PlayEffect, PlayMusic
    float volume = 0.f;  // effects or music volume in force (after the call for the volume setters)
    float gain = 1.f;    // PlayEffect
    bool found = true;   // false when the file was missing and the request skipped
};

// Plays nothing and remembers every request in order; the headless backend. Files are still looked
// up, so a missing sound is logged exactly as on the desktop.
class RecordingAudioEngine : public AudioEngine {
  public:
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return _effectsVolume; }

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop = false) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return !_music.empty() && !_musicPaused; }
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return _musicVolume; }

    const std::vector<AudioRecord>& records() const { return _records; }
    std::vector<AudioRecord> recordsOf(AudioRecord::Kind kind) const;
    void clearRecords() { _records.clear(); }
    // An effect counts as playing from its start until it is stopped (nothing ever finishes here).
    bool isEffectPlaying(unsigned id) const { return _playing.count(id) > 0; }
    const std::string& currentMusic() const { return _music; }  // "" when stopped

  private:
    AudioRecord& _record(AudioRecord::Kind kind, const std::string& name = std::string());

    std::vector<AudioRecord> _records;
    std::set<unsigned> _playing;
    unsigned _nextId = 1;
    float _effectsVolume = 1.f;
    float _musicVolume = 1.f;
    std::string _music;
    bool _musicPaused = false;
};

}  // namespace stage
