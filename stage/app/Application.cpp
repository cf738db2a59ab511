#include "stage/app/Application.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "stage/app/AppLifecycle.h"
#include "stage/app/DirectorInput.h"
#include "stage/app/FrameClock.h"
#include "stage/app/InputTranslator.h"
#include "stage/app/MessageBoxLayer.h"
#include "stage/app/View.h"
#include "stage/audio/AudioEngine.h"
#include "stage/base/Log.h"
#include "stage/base/MainThreadQueue.h"
#include "stage/console/Console.h"
#include "stage/events/EventDispatcher.h"
#include "stage/network/HttpClient.h"
#include "stage/platform/MessageBox.h"
#include "stage/platform/UserDefault.h"
#include "stage/render/TextureCache.h"
#include "stage/scene/Director.h"
#include "stage/sprites/SpriteFrameCache.h"

namespace stage {
namespace {

Application* g_application = nullptr;
SurfaceAttributes g_surface;
bool g_glLoaded = false;
bool g_keepScreenOn = true;

void applyKeepScreenOn() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;  // headless: nothing to keep on
    if (g_keepScreenOn)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Application* Application::getInstance() {
    return g_application;
}

Application::Application() {
    if (g_application) log("application: a second application object replaces the first");
    g_application = this;
}

Application::~Application() {
    if (g_application == this) g_application = nullptr;
}

void Application::setSurfaceAttributes(const SurfaceAttributes& attributes) {
    g_surface = attributes;
}

SurfaceAttributes Application::getSurfaceAttributes() {
    return g_surface;
}

void Application::setKeepScreenOn(bool on) {
    g_keepScreenOn = on;
    applyKeepScreenOn();
}

bool Application::isKeepScreenOn() {
    return g_keepScreenOn;
}

int Application::run(const RunOptions& options) {
    _options = options;
    _framesRun = 0;
    _background = false;
    _surfaceLost = false;
    bool launched = _startPlatform();
    if (launched) {
        initGLContextAttrs();
        View::configure(_options, g_surface);
        launched = applicationDidFinishLaunching();
        // A game that made no view still gets one, so that the loop has a frame to run in.
        if (launched && !View::getInstance()) launched = View::create("stage") != nullptr;
        if (!launched) log("application: launch failed, nothing is run");
    }
    if (launched) _loop();
    _shutdown();
    return launched ? 0 : 1;
}

bool Application::_startPlatform() {
    MainThreadQueue::getInstance().setMainThread(std::this_thread::get_id());
    Director* director = Director::getInstance();
    director->setHeadless(_options.headless);
    if (!_options.headless) {
        if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            log("application: cannot start SDL video: %s", SDL_GetError());
            return false;
        }
        // Keep the GL driver loaded for the whole process: Mesa, once unloaded, leaves what it
        // allocated unreachable, and a later window would load it all again.
        if (!g_glLoaded) g_glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
        applyKeepScreenOn();
    }
    AudioEngine::select(_options.headless ? AudioEngine::Backend::Recording : AudioEngine::Backend::Mixer);
    if (_options.headless)
        MessageBox::setPresenter(nullptr);  // recorded only
    else
        MessageBox::setPresenter(&MessageBoxLayer::present);
    return true;
}

void Application::_loop() {
    Director* director = Director::getInstance();
    DirectorInput input(this);
    InputTranslator translator(&input);
    FrameClock clock(director->getAnimationInterval());
    // A still screen is not drawn again; the clock's sleep keeps an idle game from spinning.
    director->setSkipUnchangedFrames(!_options.drawEveryFrame);
    double start = steadySeconds();
    while (!director->isEnding() && !_limitReached(start)) {
        AppLifecycle::getInstance().deliver(this);
        if (!_options.headless) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                // Exposed, resized, restored: the window's content must be drawn again.
                if (event.type == SDL_WINDOWEVENT) director->setNeedsRedraw();
                translator.translate(event);
            }
            if (director->isEnding()) break;
            // Late frames advance game time by their real length, so fades and reels keep theirs.
            director->setNextFrameDelta(clock.getFrameLength());
        }
        director->mainLoop();
        ++_framesRun;
        if (!_options.headless) {
            clock.setInterval(director->getPacingInterval());
            clock.waitForNextFrame();
        }
    }
    director->setSkipUnchangedFrames(false);
}

bool Application::_limitReached(double startSeconds) const {
    if (_options.frames > 0 && _framesRun >= _options.frames) return true;
    if (_options.seconds <= 0) return false;
    if (!_options.headless) return steadySeconds() - startSeconds >= _options.seconds;
    double interval = Director::getInstance()->getAnimationInterval();
    return _framesRun >= static_cast<unsigned>(std::ceil(_options.seconds / interval - 1e-9));
}

void Application::_shutdown() {
    // Scenes first, while the renderer their textures came from still exists; then the services,
    // whose threads must not deliver into a torn-down game.
    AppLifecycle::getInstance().clear();
    Director::getInstance()->reset();
    Console::destroyInstance();
    HttpClient::destroyInstance();
    AudioEngine::end();
    UserDefault::getInstance()->waitForWrites();
    MessageBox::setPresenter(nullptr);
    View::destroyInstance();
    RunOptions headless;
    headless.headless = true;
    View::configure(headless, g_surface);
    // SDL video itself stays up (and the GL driver loaded) until the process ends: see _startPlatform.
}

void Application::enterBackground() {
    if (_background) return;
    _background = true;
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!_background) return;
    _background = false;
    applicationWillEnterForeground();
}

void Application::loseSurface() {
    if (_surfaceLost) return;
    _surfaceLost = true;
    Director::getInstance()->setSurfaceReady(false);
    if (View* view = View::getInstance()) view->releaseSurface();
    log("application: drawing surface lost");
}

void Application::restoreSurface() {
    if (!_surfaceLost) return;
    View* view = View::getInstance();
    if (view && !view->restoreSurface()) return;  // still lost: a later ready call tries again
    _surfaceLost = false;
    size_t reloaded = TextureCache::getInstance()->reloadTexturesFromFiles();
    Director::getInstance()->setSurfaceReady(true);
    Director::getInstance()->drawCurrentFrame();
    log("application: drawing surface back, %zu textures read again", reloaded);
}

void Application::lowMemory() {
    TextureCache* textures = TextureCache::getInstance();
    size_t before = textures->getTextureCount();
    size_t sheets = SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    textures->removeUnusedTextures();
    log("application: low memory, %zu sprite sheets and %zu textures released", sheets,
        before - textures->getTextureCount());
}

void Application::backKey() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->handleKey(EventKeyboard::KeyCode::KEY_BACK, true);
    dispatcher->handleKey(EventKeyboard::KeyCode::KEY_BACK, false);
}

}  // namespace stage
