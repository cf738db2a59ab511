#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "stage/audio/AudioEngine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace stage {

// SDL_mixer: effects are decoded chunks played on mixer channels, the music is streamed.
class MixerAudioEngine : public AudioEngine {
  public:
    // Opens the audio device; nullptr (logged) when that fails.
    static std::unique_ptr<MixerAudioEngine> open();
    ~MixerAudioEngine() override;
    MixerAudioEngine(const MixerAudioEngine&) = delete;
    MixerAudioEngine& operator=(const MixerAudioEngine&) = delete;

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
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return _musicVolume; }

    // True while the effect's channel still plays it (for tests and diagnostics).
    bool isEffectPlaying(unsigned id) const;

  private:
    MixerAudioEngine() = default;
    Mix_Chunk* _chunk(const std::string& path);  // loads once; nullptr when missing or undecodable
    Mix_Music* _musicFor(const std::string& fullPath);
    int _playOnFreeChannel(Mix_Chunk* chunk, bool loop);
    int _channelOf(unsigned id) const;  // -1 when the effect is no longer on a channel
    void _applyChannelVolume(int channel);

    std::map<std::string, Mix_Chunk*> _chunks;  // by full path
    std::map<std::string, Mix_Music*> _musics;  // by full path, kept loaded after a stop
    // The encoded bytes each music streams from, for as long as the music is loaded.
    std::map<std::string, std::string> _musicBytes;
    std::vector<unsigned> _channelEffect;  // effect id last started on each channel
    std::vector<float> _channelGain;
    std::map<unsigned, int> _effectChannel;
    unsigned _nextId = 1;
    float _effectsVolume = 1.f;
    float _musicVolume = 1.f;
    std::string _musicPath;  // full path of the music that plays or is paused
};

}  // namespace stage
