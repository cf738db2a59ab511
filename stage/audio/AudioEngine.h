#pragma once

#include <memory>
#include <string>

namespace stage {

// Sound effects and one background music track. Effects are addressed by the id playEffect returns;
// 0 means "none", so stopping 0 or an effect that has already finished is harmless. Names are looked
// up through FileUtils' search paths; a file that cannot be found is logged once and skipped.
class AudioEngine {
  public:
    enum class Backend { Mixer, Recording };

    virtual ~AudioEngine() = default;

    // The engine the game talks to. Without a selection a recording engine is made, so that code which
    // runs before the runtime started (tests) never opens an audio device.
    static AudioEngine* getInstance();
    // Chosen by the runtime at start: the mixer on the desktop, recording when headless. Falls back to
    // recording (and logs) when the audio device cannot be opened.
    static AudioEngine* select(Backend backend);
    static void setInstance(std::unique_ptr<AudioEngine> engine);
    static void end();  // closes the device; the next getInstance() starts again

    // Returns a non-zero id, also at volume 0; 0 when the file is missing or cannot be decoded.
    // Only pitch 1.0 is supported by the mixer; pan is -1 (left) .. 1 (right); gain scales the
    // effects volume for this effect.
    virtual unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    virtual void setEffectsVolume(float volume) = 0;  // clamped to 0..1, applies to playing effects too
    virtual float getEffectsVolume() const = 0;

    // Replaces the music that plays. Stopping keeps the data loaded unless asked to release it.
    virtual void preloadBackgroundMusic(const std::string& path) = 0;
    virtual void playBackgroundMusic(const std::string& path, bool loop = false) = 0;
    virtual void stopBackgroundMusic(bool releaseData = false) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;        // false while paused
    virtual void setBackgroundMusicVolume(float volume) = 0;  // clamped to 0..1
    virtual float getBackgroundMusicVolume() const = 0;
};

}  // namespace stage
