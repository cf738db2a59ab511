#include "DesktopApplication.h"

#include <chrono>
#include <cstdlib>

#include "DesktopTransport.h"
#include "LoadingCFG.h"
#include "SceneName.h"
#include "StopSignals.h"
#include "bridge/Dispather.h"
#include "data/DataCenter.h"
#include "data/UserDefaultSQL.h"
#include "dialogs/DialogGallery.h"
#include "download/DownloadManagerEx.h"
#include "games/Game.h"
#include "games/GameRoutes.h"
#include "lobby/LoadingGame.h"
#include "lobby/LoadingLobby.h"
#include "stage/app/MessageBoxLayer.h"
#include "stage/base/Log.h"
#include "stage/platform/FileUtils.h"
#include "stage/platform/MessageBox.h"
#include "stage/scene/Director.h"
#include "stage/storage/LocalStorage.h"

DesktopApplication::DesktopApplication(const LaunchOptions& options, const TapScript& taps)
    : _options(options), _taps(taps) {}

DesktopApplication::~DesktopApplication() = default;

int DesktopApplication::runGame() {
    stage::RunOptions runOptions;
    runOptions.headless = _options.headless;
    runOptions.offscreenRendering = _options.headless && !_options.screenshot.empty();
    runOptions.frameWidth = _options.width;
    runOptions.frameHeight = _options.height;
    // Limits are the controller's: it has to take the screenshot before the runtime tears down.
    int launched = run(runOptions);
    int outcome = _controller ? _controller->finish() : 1;
    const int stoppedBy = _controller ? _controller->stoppedBy() : 0;
    _controller.reset();
    // A download still running stops before the process tears its singletons down.
    DownloadManagerEx::getInstance()->shutdown(std::chrono::seconds(5));
    Dispather::setTransport(nullptr);
    if (_host) _host->stop();
    _host.reset();
    // A clean exit folds the store's log into its file; nothing writes any more: the host is gone and
    // the frames have stopped.
    if (stage::localStorageIsOpen()) UserDefaultSQL::getInstance()->close();
    if (stoppedBy != 0) stage::log("brimvale: %s ended the run, store closed", StopSignals::name(stoppedBy));
    return launched == 0 ? outcome : 1;
}

bool DesktopApplication::applicationDidFinishLaunching() {
    if (!GameApplication::applicationDidFinishLaunching()) return false;
    if (_dialogGame && !_showDialog()) return false;
    if (_options.noDraw) stage::Director::getInstance()->setRenderer(nullptr);
    _controller->start();
    return true;
}

// The data centre exists before the host starts: purchases the host delivers again at start reach its
// handler. The host answers the first scene's messages.
void DesktopApplication::_dataCentreReady() {
    _seedRandom();
    _host = DesktopTransport::install(_hostOptions());
    _controller = std::make_unique<RunController>(_options);
    _controller->setInput(_taps);
    _controller->setPacedWhile(&LoadingCFG::isWaiting);
    std::weak_ptr<DesktopHost> host = _host;
    _controller->setBusyCheck([host] {
        std::shared_ptr<DesktopHost> running = host.lock();
        return running && !running->waitIdle(std::chrono::milliseconds(0));
    });
    // A headless run that keeps its last frame shows message boxes in it, as a window does.
    if (_options.headless && !_options.screenshot.empty())
        stage::MessageBox::setPresenter(&stage::MessageBoxLayer::present);
}

// The crown shows offline: the top player's avatar is a picture of the pack, as a file address.
DesktopHost::Options DesktopApplication::_hostOptions() const {
    DesktopHost::Options options;
    options.deviceId = _options.deviceId;
    const std::string avatar = stage::FileUtils::getInstance().fullPathForFilename(kTopPlayerAvatar);
    if (!avatar.empty()) options.avatarUrl = "file://" + avatar;
    return options;
}

void DesktopApplication::_seedRandom() {
    if (!_options.seedGiven) return;  // the start-up seeded it with the time
    srand48(static_cast<long>(_options.seed));
    stage::log("brimvale: random seed %llu", _options.seed);
}

stage::Scene* DesktopApplication::_makeFirstScene() {
    GameRoutes::registerGames([this](Game* game) {
        game->setDebugReels(_options.spinReels);
        _controller->setSpinTarget(game);
    });
    if (_options.scene.empty()) return GameApplication::_makeFirstScene();
    SceneName name;
    if (!SceneName::parse(_options.scene, &name)) {
        stage::log("brimvale: no scene %s", _options.scene.c_str());
        return nullptr;
    }
    // Without the configuration loading scene: the player's record from the data folder, as the start
    // of the game loads it.
    DataCenter::sharedCenter()->_read();
    _raiseLevel();
    if (name.kind == "dialog") return _dialogScene(name);
    // A lobby world's machines open through their loading scenes as in the game.
    return name.kind == "lobby" ? LoadingLobby::scene(name.lobby)
                                : LoadingGame::scene(name.machine, kFirstWorld);
}

// A gallery dialog over machine 1, which needs no package: no loading scene.
stage::Scene* DesktopApplication::_dialogScene(const SceneName& name) {
    stage::Scene* scene = Game::scene(name.machine, &_dialogGame);
    if (!scene) stage::log("brimvale: scene %s could not be made", _options.scene.c_str());
    return scene;
}

bool DesktopApplication::_showDialog() {
    SceneName name;
    SceneName::parse(_options.scene, &name);
    return DialogGallery::show(name.dialog, _dialogGame) != nullptr;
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
