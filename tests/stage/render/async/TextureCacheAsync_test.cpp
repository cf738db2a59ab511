/*
 * Exercises the texture cache's background loading, from the request to the callback. A test
 * writes small files into its own temporary folder, asks the cache for them and then pumps the
 * main-thread queue, because a finished load reaches its callback through a drain of that queue.
 * The cache, the queue and the missing-asset record are shared by the whole process, so the
 * fixture resets them around a test. The cases cover failed files, duplicate requests, callbacks
 * that were unbound, a stopped loader and completions lost with the queue.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "stage/base/Log.h"
#include "stage/base/MainThreadQueue.h"
#include "stage/formats/MissingAsset.h"
#include "stage/render/Texture2D.h"
#include "stage/render/TextureCache.h"
#include "stage/testing/RenderFixtures.h"
#include "tests/support/TempDir.h"

namespace stage {
namespace {

class TextureCacheAsync : public ::testing::Test {
  protected:
    // The thread running the test is registered as the main thread, since it is the one that
    // drains the queue. Leftover textures are dropped because a request for a cached file
    // completes at once and would bypass the loader.
    void SetUp() override {
        MainThreadQueue::getInstance().setMainThread(std::this_thread::get_id());
        MainThreadQueue::getInstance().clear();
        cache->removeAllTextures();
        MissingAsset::reset();
        Log::addSink(log);
    }
    // The order matters: the loader is stopped first, so that the drain meets the completions it
    // has posted. Textures are removed last because a drained completion may still put one into
    // the cache.
    void TearDown() override {
        cache->waitForQuit();
        MainThreadQueue::getInstance().drain();
        cache->unbindAllImageAsync();
        cache->removeAllTextures();
        Log::removeSink(log);
    }
    // Drains the main-thread queue until done() holds (the loader runs meanwhile) or 5 s pass.
    template <typename Done>
    bool pumpUntil(Done done) {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The condition is tested before the clock, so one that already holds returns true without
        // a drain or a sleep.
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            // Callbacks run inside this drain, on the test's own thread, which is why the test
            // lambdas can write to plain locals without a lock.
            MainThreadQueue::getInstance().drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    TextureCache* cache = TextureCache::getInstance();
    testsupport::TempDir temp{"async", testsupport::TempDir::Writable::No};
    // Must stay below temp: members are initialised in declaration order, and this one reads the
    // folder from it.
    std::string dir = temp.folder();
    // Shared ownership lets the same sink be handed to the log, searched by a test and then named
    // again for removal.
    std::shared_ptr<CaptureLogSink> log = std::make_shared<CaptureLogSink>();
};

TEST_F(TextureCacheAsync, CompletesOnTheMainThreadDuringADrain) {
    ASSERT_TRUE(fixtures::writeSolidPng(dir + "a.png", 12, 8, 0xFF0000FF));
    Texture2D* got = nullptr;
    std::thread::id where;
    int calls = 0;
    // The lambda captures locals by reference, so they have to live until the callback has run.
    cache->addImageAsync(dir + "a.png", [&](Texture2D* t) {
        got = t;
        where = std::this_thread::get_id();
        ++calls;
    });
    // Holds however fast the loader is, because the callback waits for a drain and none has
    // happened yet.
    EXPECT_EQ(calls, 0);  // never inside the call
    ASSERT_TRUE(pumpUntil([&] { return calls > 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(where, std::this_thread::get_id());
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->getPixelsWide(), 12);
    EXPECT_EQ(cache->getTextureForKey(dir + "a.png"), got);
    // Cached now: the next request completes at once, with the same texture.
    Texture2D* again = nullptr;
    cache->addImageAsync(dir + "a.png", [&](Texture2D* t) { again = t; });
    // No pump in between: the callback has to run inside addImageAsync for this to pass.
    EXPECT_EQ(again, got);
}

TEST_F(TextureCacheAsync, MissingAndUndecodableFilesStillComplete) {
    fixtures::writeText(dir + "junk.png", "this is not an image");
    int done = 0;
    // A non-null marker that is never dereferenced. It tells a callback that delivered null from
    // one that never wrote to the variable.
    Texture2D* missing = reinterpret_cast<Texture2D*>(1);
    Texture2D* junk = reinterpret_cast<Texture2D*>(1);
    cache->addImageAsync(dir + "gone.png", [&](Texture2D* t) {
        missing = t;
        ++done;
    });
    cache->addImageAsync(dir + "junk.png", [&](Texture2D* t) {
        junk = t;
        ++done;
    });
    // Counts both failures as completions; a failed load that skipped its callback would run into
    // the five-second limit.
    ASSERT_TRUE(pumpUntil([&] { return done == 2; }));
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(junk, nullptr);
    EXPECT_TRUE(log->contains("missing asset: " + dir + "gone.png"));
    EXPECT_TRUE(log->contains("texture cache: cannot decode " + dir + "junk.png"));
}

// The first scene's pictures, decoded together before it is built: all in when the call returns.
TEST_F(TextureCacheAsync, ParallelDecodesAreAllInWhenTheCallReturns) {
    ASSERT_TRUE(fixtures::writeSolidPng(dir + "a.png", 12, 8, 0xFF0000FF));
    ASSERT_TRUE(fixtures::writeSolidPng(dir + "b.png", 4, 6, 0x00FF00FF));
    fixtures::writeText(dir + "junk.png", "this is not an image");
    // Loaded up front, so the batch meets one picture that is already cached and must leave its
    // pointer unchanged.
    Texture2D* kept = cache->addImage(dir + "a.png");
    // The list mixes a cached file, a new one named twice, a missing one and one that is not an
    // image.
    cache->addImagesInParallel(
        {dir + "a.png", dir + "b.png", dir + "b.png", dir + "gone.png", dir + "junk.png"});
    EXPECT_EQ(cache->getTextureForKey(dir + "a.png"), kept) << "a cached texture stays";
    Texture2D* b = cache->getTextureForKey(dir + "b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getPixelsHigh(), 6);
    // Five names give two textures: a.png and b.png. The second b.png adds no entry, and neither
    // do the two failures.
    EXPECT_EQ(cache->getTextureCount(), 2u);
    EXPECT_TRUE(log->contains("missing asset: " + dir + "gone.png"));
    EXPECT_TRUE(log->contains("texture cache: cannot decode " + dir + "junk.png"));
    EXPECT_EQ(MainThreadQueue::getInstance().pending(), 0u) << "nothing left for a later drain";
}

TEST_F(TextureCacheAsync, ManyRequestsShareOneDecodePerFile) {
    const int files = 12;
    for (int i = 0; i < files; ++i)
        ASSERT_TRUE(fixtures::writeSolidPng(dir + "m" + std::to_string(i) + ".png", 64, 64, 0x00FF00FF));
    int done = 0;
    std::vector<Texture2D*> first(files), second(files);
    for (int i = 0; i < files; ++i) {
        std::string name = dir + "m" + std::to_string(i) + ".png";
        // The index is captured by value: the loop has moved on by the time the callback runs, and
        // a reference would then refer to a variable that is gone.
        cache->addImageAsync(name, [&, i](Texture2D* t) {
            first[i] = t;
            ++done;
        });
        cache->addImageAsync(name, [&, i](Texture2D* t) {
            second[i] = t;
            ++done;
        });
    }
    // 12 files with two requests apiece make 24 callbacks, so a request that joins another's
    // decode must still get its own.
    ASSERT_TRUE(pumpUntil([&] { return done == 2 * files; }));
    for (int i = 0; i < files; ++i) {
        ASSERT_NE(first[i], nullptr);
        EXPECT_EQ(first[i], second[i]);
    }
    EXPECT_EQ(cache->getTextureCount(), static_cast<size_t>(files));
}

TEST_F(TextureCacheAsync, UnboundCallbacksAreNeverCalled) {
    ASSERT_TRUE(fixtures::writeSolidPng(dir + "u.png", 4, 4, 0xFFFFFFFF));
    bool called = false;
    cache->addImageAsync(dir + "u.png", [&](Texture2D*) { called = true; });
    cache->unbindImageAsync(dir + "u.png");
    // Waits for the texture itself, as there is no callback left to wait for: unbinding drops the
    // callback but lets the load finish.
    ASSERT_TRUE(pumpUntil([&] { return cache->getTextureForKey(dir + "u.png") != nullptr; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(cache->getPendingAsyncCount(), 0u);
}

TEST_F(TextureCacheAsync, StoppingTheLoaderStillDeliversWhatWasAsked) {
    ASSERT_TRUE(fixtures::writeSolidPng(dir + "s.png", 4, 4, 0xFFFFFFFF));
    bool called = false;
    cache->addImageAsync(dir + "s.png", [&](Texture2D* t) { called = t != nullptr; });
    cache->waitForQuit();
    // Stopping the loader does not run the callback by itself; the completion still needs this
    // drain.
    ASSERT_TRUE(pumpUntil([&] { return called; }));
    // And it starts again on the next request.
    ASSERT_TRUE(fixtures::writeSolidPng(dir + "t.png", 4, 4, 0xFFFFFFFF));
    // Uses a file that is not cached yet, so the request can't be met without the loader running
    // again.
    bool again = false;
    cache->addImageAsync(dir + "t.png", [&](Texture2D* t) { again = t != nullptr; });
    ASSERT_TRUE(pumpUntil([&] { return again; }));
}

TEST_F(TextureCacheAsync, ACompletionDroppedWithTheQueueDoesNotBlockLaterRequests) {
    ASSERT_TRUE(fixtures::writeSolidPng(dir + "d.png", 4, 4, 0xFFFFFFFF));
    bool first = false;
    cache->addImageAsync(dir + "d.png", [&](Texture2D*) { first = true; });
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Watches the queue without draining it, so that the completion is posted but its callback has
    // not run when the queue is cleared.
    while (MainThreadQueue::getInstance().pending() == 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    MainThreadQueue::getInstance().clear();  // what a director reset does
    // Discarding the posted completion must also end its pending entry. Otherwise the next request
    // for this file would join a load that can no longer report back.
    EXPECT_EQ(cache->getPendingAsyncCount(), 0u);
    bool second = false;
    cache->addImageAsync(dir + "d.png", [&](Texture2D* t) { second = t != nullptr; });
    ASSERT_TRUE(pumpUntil([&] { return second; }));
    // The second load must serve its own callback and not revive the one that was dropped.
    EXPECT_FALSE(first);
}

}  // namespace
}  // namespace stage
