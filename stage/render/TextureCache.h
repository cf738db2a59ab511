#pragma once

#include <array>
#include <cstdint>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace stage {

class Image;
class Texture2D;

// Textures shared by full path. Asynchronous loads decode on one loader thread and complete on the
// main thread (through the main-thread queue), also when the file is missing or undecodable (then
// with nullptr), so a loading screen never waits forever.
class TextureCache {
  public:
    using Callback = std::function<void(Texture2D*)>;

    static TextureCache* getInstance();

    // Loads at once. nullptr (and a "missing asset" line, once) when it cannot be found or decoded.
    Texture2D* addImage(const std::string& filename);
    Texture2D* addImage(Image* image, const std::string& key);
    // Decodes the files not cached yet on threads of their own, all at once, and adds them; returns when
    // every one is in (or reported missing).
    void addImagesInParallel(const std::vector<std::string>& filenames);
    // Completes at once when the texture is already cached, otherwise on a later main-thread drain.
    void addImageAsync(const std::string& filename, Callback callback);
    // Drops the callbacks still waiting for this file (an owner going away).
    void unbindImageAsync(const std::string& filename);
    void unbindAllImageAsync();

    Texture2D* getTextureForKey(const std::string& filename) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& filename);
    void removeAllTextures();
    void removeUnusedTextures();  // those only the cache holds
    // Decodes again, from the asset source or the file system, every cached texture that came from a
    // file (after the drawing surface was lost); returns how many were read. The others (made from
    // images in memory) keep their pixels.
    size_t reloadTexturesFromFiles();
    size_t getTextureCount() const { return _textures.size(); }
    size_t getPendingAsyncCount() const;
    // Asynchronous loads not yet decoded and handed to the main-thread queue (any thread).
    size_t getUndecodedAsyncCount() const;

    // The key of encrypted texture files: 128 bits as four 32-bit words, kept for the decoder.
    void setDecryptionKey(const std::array<uint32_t, 4>& key) { _decryptionKey = key; }
    const std::array<uint32_t, 4>& getDecryptionKey() const { return _decryptionKey; }

    // Stops the loader thread (it starts again on the next asynchronous request).
    void waitForQuit();

    ~TextureCache();

  private:
    // One decoded file on its way to the main thread.
    class Completion {
      public:
        Completion(TextureCache* cache, std::string key, SDL_Surface* surface);
        ~Completion();
        void run();

      private:
        TextureCache* _cache;
        std::string _key;
        SDL_Surface* _surface;  // owned
        bool _ran = false;
    };

    TextureCache();
    std::string keyFor(const std::string& filename) const;
    Texture2D* insert(const std::string& key, SDL_Surface* surface);
    void loaderLoop();
    void complete(const std::string& key, SDL_Surface* surface);

    std::map<std::string, Texture2D*> _textures;  // retained

    // Shared with the loader thread.
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::string> _requests;
    size_t _decoding = 0;  // taken from _requests, completion not yet posted
    bool _quit = false;
    std::thread _loader;

    // Main thread only: callbacks waiting for each key.
    std::map<std::string, std::vector<Callback>> _waiting;
    std::array<uint32_t, 4> _decryptionKey{};
};

}  // namespace stage
