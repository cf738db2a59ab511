#include "DesktopApplication.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "DesktopTransport.h"
#include "SceneName.h"
#include "bridge/Dispather.h"
#include "data/DataCenter.h"
#include "data/UserDefaultSQL.h"
#include "dialogs/DialogGallery.h"
#include "download/DownloadManagerEx.h"
#include "games/Game.h"
#include "games/GameRoutes.h"
#include "lobby/LoadingGame.h"
#include "lobby/LoadingLobby.h"
#include "stage/app/View.h"
#include "stage/base/Log.h"
#include "stage/scene/Director.h"
#include "utils/Util.h"

DesktopApplication::DesktopApplication(const LaunchOptions& options, const TapScript& taps)
    : _options(options), _taps(taps) {}

DesktopApplication::~DesktopApplication() = default;

void DesktopApplication::initGLContextAttrs() {
    stage::SurfaceAttributes surface;
    surface.red = surface.green = surface.blue = surface.alpha = 8;
    surface.depth = 24;
    surface.stencil = 8;
    setSurfaceAttributes(surface);
}

int DesktopApplication::runGame() {
    stage::RunOptions runOptions;
    runOptions.headless = _options.headless;
    runOptions.offscreenRendering = _options.headless && !_options.screenshot.empty();
    runOptions.frameWidth = _options.width;
    runOptions.frameHeight = _options.height;
    // Limits are the controller's: it has to take the screenshot before the runtime tears down.
    int launched = run(runOptions);
    int outcome = _controller ? _controller->finish() : 1;
    _controller.reset();
    // A download still running stops before the process tears its singletons down.
    DownloadManagerEx::getInstance()->shutdown(std::chrono::seconds(5));
    Dispather::setTransport(nullptr);
    if (_host) _host->stop();
    _host.reset();
    return launched == 0 ? outcome : 1;
}

bool DesktopApplication::applicationDidFinishLaunching() {
    if (!stage::View::create(kViewTitle)) return false;
    _setUpDirector();
    // Before the host starts: purchases it delivers again at start reach the data centre's handler.
    DataCenter::sharedCenter();
    _host = DesktopTransport::install();
    _controller = std::make_unique<RunController>(_options);
    _controller->setInput(_taps);
    if (!_openScene()) return false;
    _controller->start();
    return true;
}

void DesktopApplication::_setUpDirector() {
    stage::Director* director = stage::Director::getInstance();
    director->setAnimationInterval(1.0 / 60.0);
    _seedRandom();
    setKeepScreenOn(true);
    Util::setResolution();
    Util::setResouces();
}

void DesktopApplication::_seedRandom() {
    long seed = _options.seedGiven ? static_cast<long>(_options.seed) : static_cast<long>(std::time(nullptr));
    srand48(seed);
    stage::log("brimvale: random seed %ld", seed);
}

bool DesktopApplication::_openScene() {
    SceneName name;
    if (!SceneName::parse(_options.scene, &name)) {
        stage::log("brimvale: no scene %s", _options.scene.c_str());
        return false;
    }
    // The player's record from the data folder, as the start of the game loads it.
    UserDefaultSQL::getInstance()->open();
    DataCenter::sharedCenter()->_read();
    _raiseLevel();
    if (name.kind == "dialog") return _openDialog(name);
    GameRoutes::registerGames([this](Game* game) {
        game->setDebugReels(_options.spinReels);
        _controller->setSpinTarget(game);
    });
    // A lobby world's machines open through their loading scenes as in the game.
    stage::Scene* first = name.kind == "lobby" ? LoadingLobby::scene(name.lobby)
                                               : LoadingGame::scene(name.machine, kFirstWorld);
    stage::Director::getInstance()->runWithScene(first);
    return true;
}

// A gallery dialog over machine 1, which needs no package: no loading scene.
bool DesktopApplication::_openDialog(const SceneName& name) {
    Game* game = nullptr;
    stage::Scene* scene = Game::scene(name.machine, &game);
    if (!scene) {
        stage::log("brimvale: scene %s could not be made", _options.scene.c_str());
        return false;
    }
    stage::Director::getInstance()->runWithScene(scene);
    return DialogGallery::show(name.dialog, game) != nullptr;
}

void DesktopApplication::_raiseLevel() {
    DataCenter* centre = DataCenter::sharedCenter();
    if (_options.level <= 1) return;
    const int64_t needed = centre->getXp(_options.level - 1) - centre->getXp();
    if (needed <= 0) return;
    LedgerChange change;
    change.reason = "console";
    change.exp = needed;
    if (centre->applyChange(change) != ChangeStatus::Applied)
        stage::log("brimvale: level %d not reached", _options.level);
}

void DesktopApplication::applicationDidEnterBackground() {
    stage::Director::getInstance()->stopAnimation();
}

void DesktopApplication::applicationWillEnterForeground() {
    stage::Director::getInstance()->startAnimation();
}
