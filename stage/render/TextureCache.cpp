/*
 * Keeps decoded textures by full path or by a name the caller chose, and loads files at once, in
 * parallel tasks or on one loader thread. An asynchronous load puts its callback in _waiting and
 * its key in _requests; the loader decodes the file and posts a Completion to the main-thread
 * queue, which inserts the texture and runs the callbacks. _textures and _waiting have no lock and
 * belong to the main thread, while _mutex guards _requests, _decoding and _quit. Returned pointers
 * are borrowed: a caller that needs one beyond its removal from the cache must retain it.
 */
#include "stage/render/TextureCache.h"

#include <future>

#include <SDL.h>

#include <memory>

#include "stage/base/Log.h"
#include "stage/base/MainThreadQueue.h"
#include "stage/formats/MissingAsset.h"
#include "stage/platform/FileUtils.h"
#include "stage/render/Image.h"
#include "stage/render/Texture2D.h"

namespace stage {

TextureCache* TextureCache::getInstance() {
    // Never destroyed (textures may outlive the renderers at exit); only the loader thread is
    // joined at exit, so that the process does not end with it running.
    static TextureCache* cache = new TextureCache();
    static struct LoaderJoin {
        // Exit waits here until every request already queued has been decoded.
        ~LoaderJoin() { cache->waitForQuit(); }
    } join;
    return cache;
}

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() {
    // The loader uses this object's members, and destroying a std::thread that is still joinable
    // ends the process.
    waitForQuit();
}

std::string TextureCache::keyFor(const std::string& filename) const {
    if (filename.empty()) return "";
    return FileUtils::getInstance().fullPathForFilename(filename);
}

// The key must not be in _textures yet, or the old texture's reference would be lost; callers
// check first. The pixels are copied, so the caller still frees the surface.
Texture2D* TextureCache::insert(const std::string& key, SDL_Surface* surface) {
    auto* texture = new Texture2D();
    if (!texture->initWithSurface(surface)) {
        texture->release();
        return nullptr;
    }
    texture->setPath(key);
    _textures[key] = texture;  // the cache keeps the new object's first reference
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& filename) {
    std::string key = keyFor(filename);
    if (key.empty()) {
        MissingAsset::report(filename);
        return nullptr;
    }
    auto it = _textures.find(key);
    // Failures are not stored, so a file that could not be decoded is tried again on the next
    // call.
    if (it != _textures.end()) return it->second;
    std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(key);
    SDL_Surface* surface = Image::decodeToSurface(bytes.data(), bytes.size());
    if (!surface) {
        log("texture cache: cannot decode %s", key.c_str());
        MissingAsset::report(filename);
        return nullptr;
    }
    Texture2D* texture = insert(key, surface);
    SDL_FreeSurface(surface);
    return texture;
}

void TextureCache::addImagesInParallel(const std::vector<std::string>& filenames) {
    struct Decode {
        std::string key;
        std::future<SDL_Surface*> surface;
    };
    std::vector<Decode> decodes;
    for (const std::string& filename : filenames) {
        std::string key = keyFor(filename);
        if (key.empty()) {
            MissingAsset::report(filename);
            continue;
        }
        if (_textures.count(key)) continue;
        // Read here (the file utilities are the main thread's), decoded there.
        auto bytes = std::make_shared<std::vector<uint8_t>>(FileUtils::getInstance().getDataFromFile(key));
        // Each file gets its own task, and the shared pointer keeps its bytes alive until the
        // decode is done.
        decodes.push_back({key, std::async(std::launch::async, [bytes] {
                               SDL_Surface* surface = Image::decodeToSurface(bytes->data(), bytes->size());
                               SDL_TLSCleanup();  // as the loader thread does
                               return surface;
                           })});
    }
    // Results are collected in list order on the calling thread, so the tasks never touch
    // _textures.
    for (Decode& decode : decodes) {
        SDL_Surface* surface = decode.surface.get();
        if (!surface) {
            log("texture cache: cannot decode %s", decode.key.c_str());
            continue;
        }
        // A name listed twice is decoded twice, because the first loop inserts nothing; the second
        // result is dropped here.
        if (!_textures.count(decode.key)) insert(decode.key, surface);
        SDL_FreeSurface(surface);
    }
}

// The key is used as given, without resolving it to a path. If it is already taken, the stored
// texture is returned and the image is ignored.
Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (!image) return nullptr;
    auto it = _textures.find(key);
    if (it != _textures.end()) return it->second;
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    texture->setPath(key);
    _textures[key] = texture;
    return texture;
}

// The callback runs before this returns if the texture is cached, and later from the main-thread
// queue otherwise, with nullptr if the load fails.
void TextureCache::addImageAsync(const std::string& filename, Callback callback) {
    std::string key = keyFor(filename);
    if (key.empty()) {
        MissingAsset::report(filename);
        MainThreadQueue::getInstance().post([callback] {
            if (callback) callback(nullptr);
        });
        return;
    }
    auto cached = _textures.find(key);
    if (cached != _textures.end()) {
        if (callback) callback(cached->second);
        return;
    }
    std::vector<Callback>& waiting = _waiting[key];
    // An empty list means no load is under way for this key. Three calls for one file make one
    // request and three callbacks; even a null callback is stored, so the list marks the load.
    bool first = waiting.empty();
    waiting.push_back(std::move(callback));
    if (!first) return;  // already on its way
    std::lock_guard<std::mutex> lock(_mutex);
    _requests.push_back(key);
    // True for the first request and again after waitForQuit has joined the thread. _quit must be
    // cleared first, or the new thread would end as soon as its queue is empty.
    if (!_loader.joinable()) {
        _quit = false;
        _loader = std::thread([this] { loaderLoop(); });
    }
    _wake.notify_one();
}

void TextureCache::loaderLoop() {
    for (;;) {
        std::string key;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _quit || !_requests.empty(); });
            // Requests already made are still decoded, so every caller gets its completion.
            if (_requests.empty()) {
                SDL_TLSCleanup();  // SDL's per-thread error text; SDL frees it only for its own threads
                return;
            }
            key = std::move(_requests.front());
            _requests.pop_front();
            // Set under the same lock as the pop, so getUndecodedAsyncCount never misses the file
            // in between: three requests count as 3 + 0, then 2 + 1.
            _decoding = 1;
        }
        std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(key);
        // Owned by the task, so a queue that is cleared unrun frees it too, and forgets the callbacks
        // that waited for it (else later requests for the file would wait for it forever).
        auto done =
            std::make_shared<Completion>(this, key, Image::decodeToSurface(bytes.data(), bytes.size()));
        // Moved in, so the last reference (and the destructor) is always the main thread's.
        MainThreadQueue::getInstance().post([done = std::move(done)] { done->run(); });
        std::lock_guard<std::mutex> lock(_mutex);
        // Cleared only after the post, so an undecoded count of zero means every completion is
        // already in the main-thread queue.
        _decoding = 0;
    }
}

TextureCache::Completion::Completion(TextureCache* cache, std::string key, SDL_Surface* surface)
    : _cache(cache), _key(std::move(key)), _surface(surface) {}

TextureCache::Completion::~Completion() {
    if (!_ran) _cache->_waiting.erase(_key);  // dropped unrun: only the main thread clears the queue
    // Freed whether or not it ran, since insert copies the pixels.
    if (_surface) SDL_FreeSurface(_surface);
}

void TextureCache::Completion::run() {
    // Tells the destructor to leave _waiting alone: a callback may retry a failed file, and the
    // entry under this key then belongs to the new request.
    _ran = true;
    _cache->complete(_key, _surface);
}

// The texture is inserted before the callbacks are looked up, so an unbound load still ends up in
// the cache.
void TextureCache::complete(const std::string& key, SDL_Surface* surface) {
    Texture2D* texture = nullptr;
    auto cached = _textures.find(key);
    if (cached != _textures.end()) {
        texture = cached->second;  // loaded synchronously meanwhile
    } else if (surface) {
        texture = insert(key, surface);
    } else {
        log("texture cache: cannot decode %s", key.c_str());
        MissingAsset::report(key);
    }
    auto it = _waiting.find(key);
    if (it == _waiting.end()) return;  // unbound meanwhile
    // Taken out of the map before any callback runs, so that a callback can request or unbind
    // files without disturbing this loop.
    std::vector<Callback> callbacks = std::move(it->second);
    _waiting.erase(it);
    if (texture) texture->retain();  // a callback may clear the cache
    for (Callback& cb : callbacks)
        if (cb) cb(texture);
    if (texture) texture->release();
}

// Drops every callback waiting for the file, not just one caller's. The decode itself goes on.
void TextureCache::unbindImageAsync(const std::string& filename) {
    _waiting.erase(keyFor(filename));
}

void TextureCache::unbindAllImageAsync() {
    _waiting.clear();
}

size_t TextureCache::getPendingAsyncCount() const {
    // Counts files, not callbacks: five callbacks waiting for two files give 2.
    return _waiting.size();
}

size_t TextureCache::getUndecodedAsyncCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _requests.size() + _decoding;
}

Texture2D* TextureCache::getTextureForKey(const std::string& filename) const {
    auto it = _textures.find(keyFor(filename));
    // Finds textures stored under a name of the caller's choosing, which need not resolve to a
    // path.
    if (it == _textures.end()) it = _textures.find(filename);
    return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = _textures.begin(); it != _textures.end(); ++it)
        if (it->second == texture) {
            // Gives up only the cache's reference; a texture retained elsewhere lives on, but the
            // next addImage for its file makes a new one.
            it->second->release();
            _textures.erase(it);
            return;
        }
}

void TextureCache::removeTextureForKey(const std::string& filename) {
    auto it = _textures.find(keyFor(filename));
    if (it == _textures.end()) return;
    it->second->release();
    _textures.erase(it);
}

// Loads still under way are not cancelled and will insert their textures afterwards.
void TextureCache::removeAllTextures() {
    for (auto& entry : _textures) entry.second->release();
    _textures.clear();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        // One reference is the cache's own, so a texture that a caller holds without retaining
        // counts as unused.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

size_t TextureCache::reloadTexturesFromFiles() {
    size_t reloaded = 0;
    for (auto& [key, texture] : _textures) {
        // A file's key is already a full path and resolves to itself; other names are skipped.
        if (FileUtils::getInstance().fullPathForFilename(key) != key) continue;  // not a file's
        std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(key);
        SDL_Surface* pixels = Image::decodeToSurface(bytes.data(), bytes.size());
        if (!pixels) {
            log("texture %s cannot be read again; its old pixels stay", key.c_str());
            continue;
        }
        // The object stays the same, so pointers held elsewhere show the new pixels. It takes
        // ownership of the surface, hence no free here.
        texture->replacePixels(pixels);
        ++reloaded;
    }
    return reloaded;
}

void TextureCache::waitForQuit() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Set under the lock, so the loader cannot miss the wake-up between testing its condition
        // and going to sleep.
        _quit = true;
    }
    _wake.notify_all();
    // Blocks until the loader has emptied its queue. It must not be called on the loader thread,
    // which cannot join itself.
    if (_loader.joinable()) _loader.join();
}

}  // namespace stage
