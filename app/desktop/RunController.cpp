#include "RunController.h"

#include <cxxabi.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <typeinfo>

#include "StopSignals.h"
#include "download/PackageFetcher.h"
#include "stage/app/View.h"
#include "stage/base/Log.h"
#include "stage/base/MainThreadQueue.h"
#include "stage/network/HttpClient.h"
#include "stage/render/OffscreenRenderer.h"
#include "stage/render/TextureCache.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"
#include "stage/scene/Scheduler.h"
#include "utils/layout/LayoutCheck.h"

namespace {

const char* const kKey = "run_controller";
// The shells' convention for a process ended by a signal.
constexpr int kSignalExitBase = 128;

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

stage::OffscreenRenderer* offscreen() {
    stage::View* view = stage::View::getInstance();
    return view ? view->getOffscreenRenderer() : nullptr;
}

double g_launch = 0;

std::string typeName(const stage::Node* node) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name ? name : typeid(*node).name();
    std::free(name);
    return text;
}

// What a scene shows: the type of its content, which sits in a layer of the design size or directly
// on the scene.
std::string sceneContent(stage::Scene* scene) {
    const auto& children = scene->getChildren();
    if (children.empty()) return typeName(scene);
    const stage::Node* top = children.at(0);
    const auto& inner = top->getChildren();
    return typeName(inner.empty() ? top : inner.at(0));
}

}  // namespace

void RunController::markLaunch() {
    g_launch = wallSeconds();
}

RunController::RunController(const LaunchOptions& options) : _options(options) {
    double interval = stage::Director::getInstance()->getAnimationInterval();
    if (options.frames > 0) _frameLimit = options.frames;
    // Headless frames are not paced, so a time limit is a number of frames.
    if (options.seconds > 0 && options.headless)
        _frameLimit = static_cast<unsigned>(std::ceil(options.seconds / interval - 1e-9));
}

RunController::~RunController() {
    stage::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void RunController::setInput(const TapScript& script) {
    _input = std::make_unique<InputPlayer>(script);
    _inputScene = script.startScene();
    _inputStart = _inputScene.empty() ? 0 : -1;
}

void RunController::setSpinTarget(AutoSpinTarget* target) {
    if (target && _options.autospin > 0) _spinner = std::make_unique<AutoSpinner>(target, _options.autospin);
}

void RunController::start() {
    _wallStart = wallSeconds();
    _prepareCapture();
    if (_options.headless) StopSignals::install();
    stage::Director::getInstance()->getScheduler()->schedule(
        [this](float dt) { _frame(dt); }, static_cast<void*>(this), 0.f, stage::Scheduler::REPEAT_FOREVER,
        0.f, false, kKey);
    // Counting frames and time changes nothing on screen: a still screen may skip its draws.
    stage::Director::getInstance()->getScheduler()->setQuiet(kKey, static_cast<void*>(this), true);
}

void RunController::_prepareCapture() {
    stage::OffscreenRenderer* renderer = offscreen();
    if (!renderer) return;
    // Reading a frame back costs; only the last one is kept.
    renderer->setCapture(stage::OffscreenRenderer::Capture::NONE);
    // Without a known last frame, drawing them all would cost nearly all of the run: the frames are
    // visited as headless ones are, and the one after the run's end is drawn for the picture.
    if (_drawsOnlyTheLastFrame()) stage::Director::getInstance()->setRenderer(nullptr);
}

bool RunController::_drawsOnlyTheLastFrame() const {
    return !_options.screenshot.empty() && _frameLimit == 0 && offscreen();
}

// The run is over; the frame about to be drawn is the picture, taken at the next frame.
void RunController::_drawFinalFrame() {
    stage::OffscreenRenderer* renderer = offscreen();
    renderer->setCapture(stage::OffscreenRenderer::Capture::FRAME);
    stage::Director::getInstance()->setRenderer(renderer);  // the frame is drawn whatever changed
    _finalFrameDrawn = true;
}

bool RunController::_stopRequested() {
    if (_stoppedBy != 0) return true;
    const int signal = StopSignals::received();
    if (signal == 0) return false;
    _stoppedBy = signal;
    stage::log("brimvale: %s received, ending the run", StopSignals::name(signal));
    stage::Director::getInstance()->end();
    return true;
}

// Runs in the scheduler's update of each frame, so everything it sees was drawn by the frames before.
void RunController::_frame(float dt) {
    if (_stopRequested()) return;
    if (_finalFrameDrawn) {
        _end();
        return;
    }
    if (_frames > 0) _time += dt;
    if (_limitReached()) {
        _end();
        return;
    }
    // The frame about to be drawn is the last one: keep it for the screenshot.
    if (_frameLimit > 0 && _frames + 1 == _frameLimit && offscreen())
        offscreen()->setCapture(stage::OffscreenRenderer::Capture::FRAME);
    _noteScene();
    _pace();
    if (_options.headless) _awaitAsyncWork();
    if (_input && _inputStart >= 0) _input->step(_time - _inputStart);
    if (_spinner && _sceneSettled()) {
        _spinner->step(_time);
        bool noLimit = _frameLimit == 0 && _options.seconds <= 0;
        if (noLimit && (_spinner->finished() || _spinner->stalled())) {
            ++_frames;
            if (_drawsOnlyTheLastFrame())
                _drawFinalFrame();
            else
                _end();
            return;
        }
    }
    ++_frames;
}

// Logged once a scene is drawn: how long after launch each screen of a run came up.
void RunController::_noteScene() {
    stage::Scene* running = stage::Director::getInstance()->getRunningScene();
    if (!running || running == _scene || running->isTransition()) return;
    _scene = running;
    const std::string content = sceneContent(running);
    const double since = g_launch > 0 ? wallSeconds() - g_launch : wallSeconds() - _wallStart;
    stage::log("brimvale: scene %s drawn at frame %u, %.3f s after launch", content.c_str(), _frames + 1,
               since);
    if (_inputStart < 0 && content == _inputScene) _inputStart = _time;
}

void RunController::_pace() const {
    if (!_options.headless || !_pacedWhile || !_pacedWhile()) return;
    const double ahead = _time - (wallSeconds() - _wallStart);
    if (ahead > 0) std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
}

// Headless frames are not paced, so without this a texture load or a download would take any number
// of frames; waiting for the next report of the work in flight keeps runs the same from one to the next.
void RunController::_awaitAsyncWork() {
    auto busy = [this] {
        return stage::TextureCache::getInstance()->getPendingAsyncCount() > 0 ||
               PackageFetcher::liveWorkers() > 0 || stage::HttpClient::getInstance()->waitingCount() > 0 ||
               (_busy && _busy());
    };
    stage::MainThreadQueue& queue = stage::MainThreadQueue::getInstance();
    auto deadline = std::chrono::steady_clock::now() + kAsyncWaitLimit;
    // Textures asked for together arrive together: how many of them one frame saw would otherwise
    // depend on the machine's load, and so would every frame after.
    stage::TextureCache* textures = stage::TextureCache::getInstance();
    while (textures->getUndecodedAsyncCount() > 0 && StopSignals::received() == 0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    while (busy() && queue.pending() == 0 && StopSignals::received() == 0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Taps go to a scene that takes input: not to one still fading in.
bool RunController::_sceneSettled() const {
    stage::Director* director = stage::Director::getInstance();
    stage::Scene* running = director->getRunningScene();
    return running && !running->isTransition() && !director->hasPendingScene();
}

bool RunController::_limitReached() const {
    if (_frameLimit > 0) return _frames >= _frameLimit;
    if (_options.seconds > 0) return wallSeconds() - _wallStart >= _options.seconds;
    return false;
}

void RunController::_end() {
    if (_endedByUs) return;
    _endedByUs = true;
    if (!_options.screenshot.empty()) _screenshotSaved = _saveScreenshot();
    if (offscreen()) offscreen()->setCapture(stage::OffscreenRenderer::Capture::NONE);
    if (_options.checkLayout) _layoutFaults = _checkLayout();
    stage::Director::getInstance()->end();
}

bool RunController::_saveScreenshot() {
    stage::OffscreenRenderer* renderer = offscreen();
    if (!renderer) {
        stage::log("brimvale: no offscreen frame, screenshot %s not written", _options.screenshot.c_str());
        return false;
    }
    if (!renderer->saveLastFrame(_options.screenshot)) {
        stage::log("brimvale: screenshot %s could not be written", _options.screenshot.c_str());
        return false;
    }
    stage::log("brimvale: screenshot %s written (%u frames drawn)", _options.screenshot.c_str(),
               renderer->getFramesDrawn());
    return true;
}

// Prints every clash on stdout, the allowed ones with their reason; the count of those not allowed.
size_t RunController::_checkLayout() const {
    stage::Scene* running = stage::Director::getInstance()->getRunningScene();
    const std::vector<LayoutCheck::Fault> faults = LayoutCheck::runOnScene(running);
    const std::vector<LayoutCheck::Allowance>& table = LayoutCheck::gameAllowances();
    size_t refused = 0;
    for (const LayoutCheck::Fault& fault : faults) {
        const bool ok = LayoutCheck::allowed(fault, table);
        refused += ok ? 0 : 1;
        std::printf("%s%s\n", ok ? "allowed " : "", fault.describe().c_str());
    }
    std::printf("layout: %zu clashes, %zu not allowed\n", faults.size(), refused);
    std::fflush(stdout);
    return refused;
}

int RunController::finish() {
    StopSignals::uninstall();
    if (_stoppedBy != 0) {
        stage::log("brimvale: ran %u frames (%.2f s), stopped by %s", _frames, _time,
                   StopSignals::name(_stoppedBy));
        return kSignalExitBase + _stoppedBy;
    }
    bool ok = true;
    bool limited = _frameLimit > 0 || _options.seconds > 0 || _options.autospin > 0;
    if (limited && !_endedByUs) {
        stage::log("brimvale: the run ended after %u frames, before its limit", _frames);
        ok = false;
    }
    if (!_options.screenshot.empty() && !_screenshotSaved) ok = false;
    if (_options.checkLayout && (!_endedByUs || _layoutFaults > 0)) ok = false;
    if (_input && _input->missed() > 0) {
        stage::log("brimvale: %u scripted taps found no node to tap", _input->missed());
        ok = false;
    }
    if (_input && !_input->finished()) {
        stage::log("brimvale: %zu scripted events were not played", _input->pending());
        if (_inputStart < 0)
            stage::log("brimvale: scene %s, which they wait for, was not drawn", _inputScene.c_str());
        ok = false;
    }
    if (_options.autospin > 0 && !_spinner) {
        stage::log("brimvale: no machine scene opened for the automatic spins");
        ok = false;
    }
    if (_spinner && !_spinner->finished()) {
        stage::log("brimvale: %s", _spinner->report().c_str());
        ok = false;
    }
    stage::log("brimvale: ran %u frames (%.2f s), %s", _frames, _time, ok ? "as asked" : "not as asked");
    return ok ? 0 : 1;
}
