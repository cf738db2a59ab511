/*
 * Plays sound effects and one music track through SDL_mixer. An effect's name is resolved to a
 * full path, decoded once into a cached chunk and started on a free channel; one table from id to
 * channel and one from channel to id then tie the number the caller holds to that channel. Music
 * takes a similar path, but its encoded bytes stay in memory beside the handle that streams from
 * them. The destructor undoes what open() set up, so an engine exists only once the device is
 * open.
 */
#include "stage/audio/MixerAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "stage/audio/AudioAssets.h"
#include "stage/base/Log.h"
#include "stage/platform/FileUtils.h"

namespace stage {
namespace {

constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioEngine> MixerAudioEngine::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: cannot start SDL audio: %s", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: cannot open the audio device: %s", Mix_GetError());
        // No engine exists yet whose destructor would undo the earlier steps, so they are undone
        // here.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioEngine> engine(new MixerAudioEngine());
    int channels = Mix_AllocateChannels(kInitialChannels);
    // Sized by the count the mixer reports, so that a channel number indexes both tables directly.
    engine->_channelEffect.assign(static_cast<size_t>(channels), 0);
    engine->_channelGain.assign(static_cast<size_t>(channels), 1.f);
    return engine;
}

MixerAudioEngine::~MixerAudioEngine() {
    // Playback stops before the data it reads is freed, and the data goes before the device
    // closes. The music bytes are members, so they outlive this body and the handles freed in it.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& entry : _chunks) Mix_FreeChunk(entry.second);
    for (auto& entry : _musics) Mix_FreeMusic(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioEngine::_chunk(const std::string& path) {
    std::string full = AudioAssets::resolve(path);
    if (full.empty()) return nullptr;
    // Keyed by full path, so two names that resolve to the same file share one chunk. Failures are
    // not cached: the next call tries the file again.
    auto found = _chunks.find(full);
    if (found != _chunks.end()) return found->second;
    // Read through the file utilities: the file may be an entry of the app's package.
    std::string bytes;
    // Decoding copies the sound into the chunk, so the local bytes may go afterwards. The final 1
    // lets the mixer close the stream.
    Mix_Chunk* chunk =
        FileUtils::getInstance().getContents(full, &bytes)
            ? Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1)
            : nullptr;
    if (!chunk) {
        log("audio: cannot decode %s: %s", full.c_str(), Mix_GetError());
        return nullptr;
    }
    _chunks[full] = chunk;
    return chunk;
}

int MixerAudioEngine::_playOnFreeChannel(Mix_Chunk* chunk, bool loop) {
    // Channel -1 asks for any free one. The last argument counts extra repeats: 0 plays once, -1
    // loops for ever.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    int count = static_cast<int>(_channelEffect.size());
    if (channel < 0 && count < kMaxChannels) {
        // Every channel is busy: add channels rather than drop the effect.
        count = Mix_AllocateChannels(std::min(count * 2, kMaxChannels));
        // The tables grow before the retry, so the new channel number is a valid index. Doubling
        // goes 32, 64, 128, 256; at 256 a busy mixer makes the method return -1.
        _channelEffect.resize(static_cast<size_t>(count), 0);
        _channelGain.resize(static_cast<size_t>(count), 1.f);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    return channel;
}

unsigned MixerAudioEngine::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan,
                                      float gain) {
    Mix_Chunk* chunk = _chunk(path);
    if (!chunk) return 0;
    int channel = _playOnFreeChannel(chunk, loop);
    if (channel < 0) {
        log("audio: no free channel for %s: %s", path.c_str(), Mix_GetError());
        return 0;
    }
    unsigned id = _nextId++;
    // When the counter wraps it skips 0, which means "no effect".
    if (_nextId == 0) _nextId = 1;
    auto slot = static_cast<size_t>(channel);
    // If effect 5 ended on channel 3 and effect 9 now starts there, a leftover entry would let
    // stopEffect(5) halt effect 9.
    _effectChannel.erase(_channelEffect[slot]);  // that effect finished: its channel was free
    _channelEffect[slot] = id;
    _channelGain[slot] = std::max(gain, 0.f);
    _effectChannel[id] = channel;
    // A channel keeps the volume of its previous effect, so it is set at every start.
    _applyChannelVolume(channel);
    float p = std::clamp(pan, -1.f, 1.f);
    // Panning only lowers the far side: 0 gives 255 and 255, 0.5 gives 128 left and 255 right, -1
    // gives 255 and 0.
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.f, 1.f - p))),
                   static_cast<Uint8>(std::lround(255 * std::min(1.f, 1.f + p))));
    return id;
}

// An effect that ends by itself leaves its entry in the map, so the mixer is asked whether the
// channel still plays.
int MixerAudioEngine::_channelOf(unsigned id) const {
    auto found = _effectChannel.find(id);
    if (found == _effectChannel.end()) return -1;
    return Mix_Playing(found->second) ? found->second : -1;
}

bool MixerAudioEngine::isEffectPlaying(unsigned id) const {
    return _channelOf(id) >= 0;
}

void MixerAudioEngine::stopEffect(unsigned id) {
    int channel = _channelOf(id);
    if (channel >= 0) Mix_HaltChannel(channel);
    _effectChannel.erase(id);
}

void MixerAudioEngine::stopAllEffects() {
    Mix_HaltChannel(-1);
    // Both tables are cleared together, while _nextId runs on, so old ids do not come to mean new
    // effects.
    _effectChannel.clear();
    std::fill(_channelEffect.begin(), _channelEffect.end(), 0u);
}

void MixerAudioEngine::preloadEffect(const std::string& path) {
    _chunk(path);
}

void MixerAudioEngine::unloadEffect(const std::string& path) {
    auto found = _chunks.find(FileUtils::getInstance().fullPathForFilename(path));
    if (found == _chunks.end()) return;
    for (size_t channel = 0; channel < _channelEffect.size(); ++channel) {
        // The mixer also reports the chunk an idle channel played last, so finished channels can
        // match; halting them does nothing.
        if (Mix_GetChunk(static_cast<int>(channel)) != found->second) continue;
        Mix_HaltChannel(static_cast<int>(channel));
        _effectChannel.erase(_channelEffect[channel]);
        _channelEffect[channel] = 0;
    }
    Mix_FreeChunk(found->second);
    _chunks.erase(found);
}

void MixerAudioEngine::_applyChannelVolume(int channel) {
    // The product is clamped, not the gain: volume 0.25 with gain 2 gives 64, volume 1 with gain 2
    // stays at 128.
    Mix_Volume(channel, mixerVolume(_effectsVolume * _channelGain[static_cast<size_t>(channel)]));
}

void MixerAudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = std::clamp(volume, 0.f, 1.f);
    for (size_t channel = 0; channel < _channelEffect.size(); ++channel)
        _applyChannelVolume(static_cast<int>(channel));
}

Mix_Music* MixerAudioEngine::_musicFor(const std::string& full) {
    if (full.empty()) return nullptr;
    auto found = _musics.find(full);
    if (found != _musics.end()) return found->second;
    // A reference into the map, not a local: the music reads from these bytes while it plays, and
    // map entries do not move when others are added.
    std::string& bytes = _musicBytes[full];
    Mix_Music* music =
        FileUtils::getInstance().getContents(full, &bytes)
            ? Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1)
            : nullptr;
    if (!music) {
        _musicBytes.erase(full);
        log("audio: cannot decode %s: %s", full.c_str(), Mix_GetError());
        return nullptr;
    }
    _musics[full] = music;
    return music;
}

void MixerAudioEngine::preloadBackgroundMusic(const std::string& path) {
    _musicFor(AudioAssets::resolve(path));
}

void MixerAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    std::string full = AudioAssets::resolve(path);
    Mix_Music* music = _musicFor(full);
    if (!music) return;
    // Here the count is of plays, not extra repeats as for channels, so once is 1.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        log("audio: cannot play %s: %s", path.c_str(), Mix_GetError());
        return;
    }
    Mix_VolumeMusic(mixerVolume(_musicVolume));
    _musicPath = full;
}

void MixerAudioEngine::stopBackgroundMusic(bool releaseData) {
    Mix_HaltMusic();
    if (releaseData && !_musicPath.empty()) {
        auto found = _musics.find(_musicPath);
        if (found != _musics.end()) {
            // The handle goes before the bytes it streams from. Once the path is cleared below, a
            // later call with releaseData finds nothing to free.
            Mix_FreeMusic(found->second);
            _musics.erase(found);
            _musicBytes.erase(_musicPath);
        }
    }
    _musicPath.clear();
}

void MixerAudioEngine::pauseBackgroundMusic() {
    Mix_PauseMusic();
}

void MixerAudioEngine::resumeBackgroundMusic() {
    Mix_ResumeMusic();
}

bool MixerAudioEngine::isBackgroundMusicPlaying() const {
    // Paused music still counts as playing for the mixer, hence the second test.
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

void MixerAudioEngine::setBackgroundMusicVolume(float volume) {
    _musicVolume = std::clamp(volume, 0.f, 1.f);
    Mix_VolumeMusic(mixerVolume(_musicVolume));
}

}  // namespace stage
