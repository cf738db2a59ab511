// The game library's native entry for the host class GameLibrary: the game runs on a thread of its
// own (on a phone the UI thread must stay free), started and stopped from Java.
#include <jni.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <brimvale/settings.h>

#include "JniGameApplication.h"
#include "stage/base/Log.h"
#include "stage/base/MainThreadQueue.h"
#include "stage/events/EventDispatcher.h"
#include "stage/platform/FileUtils.h"
#include "stage/scene/Director.h"
#include "utils/Util.h"

#ifndef BRIMVALE_JNI_EXPORT_PACKAGE
#define BRIMVALE_JNI_EXPORT_PACKAGE BRIMVALE_JNI_MANGLED_PACKAGE
#endif
#define BRIMVALE_GAME_JOIN(package, method) Java_##package##_GameLibrary_##method
// The extra step lets the package argument expand before BRIMVALE_GAME_JOIN pastes it; pasting
// directly would put the macro's own name into the symbol.
#define BRIMVALE_GAME_NAME(package, method) BRIMVALE_GAME_JOIN(package, method)

namespace {

constexpr int kTouchId = 200;  // clear of the platform's own touches

// start and stop hold the mutex while they touch the thread handle. The game thread writes
// exitCode without taking it, hence the atomic.
struct GameThread {
    std::mutex mutex;
    std::thread thread;
    std::atomic<int> exitCode{1};
    std::atomic<bool> ran{false};
};

GameThread& game() {
    static GameThread* g = new GameThread();  // never destroyed: the thread may outlive static teardown
    return *g;
}

// Copies the characters out so that the JNI buffer can be released here; a null string or a failed
// fetch becomes an empty one.
std::string text(JNIEnv* env, jstring value) {
    if (!value) return std::string();
    const char* chars = env->GetStringUTFChars(value, nullptr);
    if (!chars) return std::string();
    std::string out(chars);
    env->ReleaseStringUTFChars(value, chars);
    return out;
}

// Body of the game thread. It takes its arguments by value because start returns while it is still
// running, and it sets both folders before the application is built.
void runGame(std::string assets, std::string writable, stage::RunOptions options) {
    stage::FileUtils& files = stage::FileUtils::getInstance();
    files.setDefaultResourceRootPath(assets);
    files.setWritablePath(writable);
    JniGameApplication application;
    game().exitCode = application.run(options);
    stage::log("game: run ended with %d", game().exitCode.load());
}

}  // namespace

extern "C" JNIEXPORT jboolean JNICALL BRIMVALE_GAME_NAME(BRIMVALE_JNI_EXPORT_PACKAGE,
                                                         start)(JNIEnv* env, jclass, jstring assetsDir,
                                                                jstring writableDir, jint width, jint height,
                                                                jboolean offscreen) {
    GameThread& g = game();
    std::lock_guard<std::mutex> lock(g.mutex);
    // The engine's singletons live once per process: one run per loaded library.
    if (g.thread.joinable() || g.ran) {
        stage::logError("game: already started in this process");
        return JNI_FALSE;
    }
    const std::string assets = text(env, assetsDir);
    const std::string writable = text(env, writableDir);
    stage::FileUtils& files = stage::FileUtils::getInstance();
    // The data folder is created when absent, the asset folder is not. A failure here leaves ran
    // unset, so the host can call again with other paths.
    if (!files.isDirectoryExist(assets) ||
        (!files.isDirectoryExist(writable) && !files.createDirectory(writable))) {
        stage::logError("game: asset folder %s or data folder %s unusable", assets.c_str(), writable.c_str());
        return JNI_FALSE;
    }
    stage::RunOptions options;
    options.headless = true;
    options.offscreenRendering = offscreen == JNI_TRUE;
    // Zero or less keeps the option's default: 0 by 720 changes only the height.
    options.frameWidth = width > 0 ? width : options.frameWidth;
    options.frameHeight = height > 0 ? height : options.frameHeight;
    // Stays true after stop has joined the thread and joinable() is false again, so a later start
    // is still refused.
    g.ran = true;
    g.thread = std::thread(runGame, assets, writable, options);
    return JNI_TRUE;
}

// Blocks the caller until the run has ended, so it must not be called on the game thread, which
// cannot join itself. With no thread to join, either never started or already stopped, it returns
// 1 and not the last run's exit code.
extern "C" JNIEXPORT jint JNICALL BRIMVALE_GAME_NAME(BRIMVALE_JNI_EXPORT_PACKAGE, stop)(JNIEnv*, jclass) {
    GameThread& g = game();
    std::lock_guard<std::mutex> lock(g.mutex);
    if (!g.thread.joinable()) return 1;
    // Posted before the join, which would otherwise wait for a run that nothing here has asked to
    // end.
    stage::MainThreadQueue::getInstance().post([] { stage::Director::getInstance()->end(); });
    g.thread.join();
    return g.exitCode;
}

extern "C" JNIEXPORT void JNICALL BRIMVALE_GAME_NAME(BRIMVALE_JNI_EXPORT_PACKAGE, tap)(JNIEnv*, jclass,
                                                                                       jfloat x, jfloat y) {
    // Down in one frame, up in the next, as a finger does.
    stage::MainThreadQueue::getInstance().post([x, y] {
        // The offsets are read when the queued work runs, and both touches use this one point: a
        // tap at (100, 50) with offsets (0, 40) goes down and up at (100, 90).
        const stage::Vec2 at(x + Util::offsetX(), y + Util::offsetY());
        stage::Director::getInstance()->getEventDispatcher()->handleTouchesBegin(kTouchId, at);
        stage::MainThreadQueue::getInstance().post(
            [at] { stage::Director::getInstance()->getEventDispatcher()->handleTouchesEnd(kTouchId, at); });
    });
}
