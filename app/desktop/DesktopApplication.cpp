#include "DesktopApplication.h"

#include <cstdlib>

#include "DesktopTransport.h"
#include "LoadingCFG.h"
#include "SceneName.h"
#include "ViewerScene.h"
#include "bridge/Dispather.h"
#include "dialogs/DialogGallery.h"
#include "korvel/machine_rules.h"
#include "stage/app/MessageBoxLayer.h"
#include "stage/base/Log.h"
#include "stage/platform/MessageBox.h"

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
    _controller.reset();
    Dispather::setTransport(nullptr);
    if (_host) _host->stop();
    _host.reset();
    return launched == 0 ? outcome : 1;
}

bool DesktopApplication::applicationDidFinishLaunching() {
    if (!GameApplication::applicationDidFinishLaunching()) return false;
    if (_dialogLayout && !_showDialog()) return false;
    _controller->start();
    return true;
}

// Before the host starts, the data centre exists: purchases the host delivers again at start reach its
// handler. The host answers the first scene's messages.
void DesktopApplication::_dataCentreReady() {
    _seedRandom();
    DesktopHost::Options host;
    host.deviceId = _options.deviceId;
    _host = DesktopTransport::install(host);
    _controller = std::make_unique<RunController>(_options);
    _controller->setInput(_taps);
    _controller->setPacedWhile(&LoadingCFG::isWaiting);
    // A headless run that keeps its last frame shows message boxes in it, as a window does.
    if (_options.headless && !_options.screenshot.empty())
        stage::MessageBox::setPresenter(&stage::MessageBoxLayer::present);
    // Until the lobby is in, the start hands over to the first machine.
    std::vector<std::string> reels = _options.spinReels;
    LoadingCFG::setNextScene([reels]() -> stage::Scene* {
        ViewerScene* scene = ViewerScene::create(korvel::machine_rules::first_machine, reels);
        return scene ? static_cast<stage::Scene*>(scene) : stage::Scene::create();
    });
}

void DesktopApplication::_seedRandom() {
    if (!_options.seedGiven) return;  // the start-up seeded it with the time
    srand48(static_cast<long>(_options.seed));
    stage::log("brimvale: random seed %llu", _options.seed);
}

stage::Scene* DesktopApplication::_makeFirstScene() {
    if (_options.scene.empty()) return GameApplication::_makeFirstScene();
    SceneName name;
    if (!SceneName::parse(_options.scene, &name)) {
        stage::log("brimvale: no scene %s", _options.scene.c_str());
        return nullptr;
    }
    ViewerScene* scene = ViewerScene::create(name.machine, _options.spinReels);
    if (!scene) {
        stage::log("brimvale: scene %s could not be made", _options.scene.c_str());
        return nullptr;
    }
    if (name.kind == "dialog")
        _dialogLayout = scene->getLayout();
    else
        _controller->setSpinTarget(scene);
    return scene;
}

bool DesktopApplication::_showDialog() {
    SceneName name;
    SceneName::parse(_options.scene, &name);
    return DialogGallery::show(name.dialog, _dialogLayout) != nullptr;
}
