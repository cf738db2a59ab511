/*
 * Takes the program from launch to its first running scene and passes background and foreground
 * changes on. The launch is a fixed sequence: view, console, start settings, data centre, play
 * session, sound, host hook, game routes, then the scene. Derived applications step in through two
 * virtual hooks, while the static helpers can be called without an application object.
 */
#include "GameApplication.h"

#include "ConsoleGrants.h"
#include "LoadingCFG.h"
#include "bridge/Dispather.h"
#include "bridge/HostMethods.h"
#include "data/DataCenter.h"
#include "data/PlaySession.h"
#include "data/StoreOpening.h"
#include "games/GameRoutes.h"
#include "lobby/LoadingLobby.h"
#include "stage/app/View.h"
#include "stage/audio/AudioEngine.h"
#include "stage/base/Log.h"
#include "stage/render/TextureCache.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"
#include "utils/Util.h"

GameApplication::~GameApplication() = default;

void GameApplication::initGLContextAttrs() {
    stage::SurfaceAttributes surface;
    surface.red = surface.green = surface.blue = surface.alpha = 8;
    surface.depth = 24;
    surface.stencil = 8;
    setSurfaceAttributes(surface);
}

bool GameApplication::applicationDidFinishLaunching() {
    // The store's key derivation runs meanwhile: the data centre waits for it.
    StoreOpening::start();
    if (!stage::View::create(kViewTitle)) {
        // Key derivation is already running, so a launch that fails here waits for it before
        // returning.
        StoreOpening::wait();
        return false;
    }
    ConsoleGrants::install();
    stage::Director::getInstance()->setAnimationInterval(1.0 / 60.0);
    Util::setAllOnStart();
    stage::TextureCache::getInstance()->addImagesInParallel(LoadingCFG::images());
    // Called for its effect alone: the data centre has to exist before _dataCentreReady() runs
    // below.
    DataCenter::sharedCenter();
    PlaySession::instance().start();
    applySoundSettings();
    _dataCentreReady();
    // The lobby opens the machines and the chest game without including them.
    GameRoutes::registerGames();
    stage::Scene* scene = _makeFirstScene();
    // An override that returns nullptr stops the launch here, with the session already started and
    // no scene run.
    if (!scene) return false;
    stage::Director::getInstance()->runWithScene(scene);
    Dispather::send(HostMethods::kCheckCs, Json::Value(), nullptr);
    return true;
}

stage::Scene* GameApplication::_makeFirstScene() {
    return firstScene();
}

stage::Scene* GameApplication::firstScene() {
    // The configuration scene waits a second at least: the first world's images are decoded meanwhile,
    // off the main thread, so that its loading scene finds them ready.
    stage::TextureCache* textures = stage::TextureCache::getInstance();
    // No callback is passed, because the images are only being put in the cache for later.
    for (const std::string& name : LoadingLobby::images(LoadingLobby::kFirstLobby))
        textures->addImageAsync(name, nullptr);
    return LoadingCFG::scene();
}

void GameApplication::applySoundSettings() {
    stage::AudioEngine* audio = stage::AudioEngine::getInstance();
    // Each option acts as a switch: on gives volume 1.0, off gives 0.0, with nothing in between.
    audio->setEffectsVolume(Util::getOpt("sound_on") ? 1.0f : 0.0f);
    audio->setBackgroundMusicVolume(Util::getOpt("music_on") ? 1.0f : 0.0f);
}

void GameApplication::applicationDidEnterBackground() {
    stage::Director::getInstance()->stopAnimation();
    PlaySession::instance().enterBackground();
}

void GameApplication::applicationWillEnterForeground() {
    stage::Director::getInstance()->startAnimation();
    PlaySession::instance().enterForeground();
    showForegroundAd();
}

void GameApplication::showForegroundAd() {
    const bool show = Util::foregroundAdsAllowed();
    stage::log(">>need show ads:%d", show ? 1 : 0);
    if (show) Dispather::showCBADs("Pause");
}
