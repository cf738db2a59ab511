// One frame of machine 1 (update and draw) with its five reels rolling at full speed, drawn by the
// offscreen OpenGL renderer into a 1920 x 1280 frame (design 1920 x 1280) with the symbol frames of the
// generated asset pack ("s1-1.png" ... from "1.plist"). Every measured frame is waited for (one pixel
// read back), so the figure includes the GL work. Reports the time per frame, the draw calls per frame
// and the symbol nodes on screen.
//
// Run with SDL_VIDEODRIVER=offscreen (the default when unset); `taskset -c 0,1` for two cores.
// BRIMVALE_ASSET_PACK points at another asset pack; KORVEL_VIEW_BENCH_SHOT=DIR saves one measured
// frame of each drawing benchmark there.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../../support/RollingFrames.h"
#include "games/MachineCatalogue.h"
#include "korvel/engine.h"
#include "korvel/machine_config.h"
#include "korvel/nrand48_source.h"
#include "korvel/scoped_random_source.h"
#include "korvel/view/ReelRollDown.h"
#include "korvel/view/SlotMachineRollDown.h"
#include "korvel/wwMachineConf.h"
#include "stage/base/Log.h"
#include "stage/formats/MissingAsset.h"
#include "stage/labels/FontCache.h"
#include "stage/platform/FileUtils.h"
#include "stage/render/OffscreenRenderer.h"
#include "stage/render/TextureCache.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "utils/Util.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1280;
constexpr int kMachine = 1;
constexpr int kLevel = 1;
constexpr uint64_t kSeed = 20261223;
// Frames after a spin. The reels gain 1.5 design units per frame up to 108 (2 x 54 at this layout
// width), so they are at full speed after 72 frames; the first one is told to land at 4.0 s
// (frame 240). Only frames in between are measured.
constexpr unsigned kFirstMeasured = 80;
constexpr unsigned kLastMeasured = 234;
constexpr int kReels = 5;
constexpr int kProbesPerReel = 32;

std::string assetPack() {
    const char* pack = std::getenv("BRIMVALE_ASSET_PACK");
    return pack && *pack ? pack : KORVEL_VIEW_BENCH_ASSETS;
}

// The GL driver behind SDL's renderer ("llvmpipe ...", a GPU's name), or "" when not OpenGL.
std::string glRendererName() {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

enum class Look { kReelsOnly, kDressed };

// Machine 1's view in a running scene, spun from its own engine.
class MachineStage {
  public:
    ~MachineStage() {
        stage::Director* d = stage::Director::getInstance();
        d->reset();
        d->setRenderer(nullptr);
        stage::SpriteFrameCache::getInstance()->removeSpriteFrames();
        stage::TextureCache::getInstance()->removeAllTextures();
        stage::FontCache::getInstance().clear();
        stage::FileUtils::getInstance().setSearchPaths({""});
        stage::FileUtils::getInstance().setDefaultResourceRootPath("");
        stage::Log::removeSink(_log);
        stage::Log::setStderrEnabled(true);
    }

    // drawing false: the null renderer (the frame's update and scene walk only). "" when ready.
    std::string start(bool drawing, Look look) {
        stage::Log::setStderrEnabled(false);
        stage::Log::addSink(_log);
        stage::MissingAsset::reset();
        stage::Director* d = stage::Director::getInstance();
        d->reset();
        if (drawing) {
            renderer.reset(stage::OffscreenRenderer::create(kWidth, kHeight));
            if (!renderer) return "no offscreen renderer: " + logLines();
        }
        d->setFrameSize(kWidth, kHeight);
        Util::setResolution();
        stage::FileUtils::getInstance().setDefaultResourceRootPath(assetPack());
        Util::setResouces();
        d->setRenderer(renderer.get());
        if (!stage::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("1.plist"))
            return "1.plist does not load from " + assetPack() + ": " + logLines();

        stage::Scene* scene = stage::Scene::create();
        if (look == Look::kDressed) addDressing(scene);
        korvel::engine engine;
        if (!korvel::machine_config::configure(engine, kMachine, kLevel).ok())
            return "machine 1 does not configure";
        view = SlotMachineRollDown::create();
        view->prepare(engine, MachineCatalogue::record(kMachine, engine));
        scene->addChild(view);
        if (look == Look::kDressed) addFlowers(scene);
        d->runWithScene(scene);
        if (_log->contains("missing asset")) return logLines();
        return spinToFullSpeed() ? "" : "the reels do not roll";
    }

    void frame() {
        stage::Director::getInstance()->mainLoop();
        ++_sinceSpin;
    }
    bool beforeLanding() const { return _sinceSpin < kLastMeasured; }

    // Lands the reels, then spins again and rolls the new spin up to full speed.
    bool respin() {
        view->stop();
        for (int i = 0; i < 60 * 20 && view->spinning; ++i) frame();
        return !view->spinning && spinToFullSpeed();
    }

    int reelsAtFullSpeed() const {
        int count = 0;
        for (const ReelRollDown* reel : view->reel_views)
            if (reel->rolling && reel->max_speed > 0 && reel->speed >= reel->max_speed) ++count;
        return count;
    }
    size_t symbolNodes() const {
        size_t count = 0;
        for (const ReelRollDown* reel : view->reel_views) count += reel->symbol_nodes.size();
        return count;
    }

    // Reads two whole frames back and compares each reel's centre line: "" when every reel shows
    // something that moves from one frame to the next.
    std::string reelsMoveOnScreen() {
        renderer->setCapture(stage::OffscreenRenderer::Capture::FRAME);
        frame();
        std::vector<uint32_t> before = probes();
        frame();
        std::vector<uint32_t> after = probes();
        renderer->setCapture(stage::OffscreenRenderer::Capture::FINISH);
        for (int reel = 0; reel < kReels; ++reel) {
            bool moved = false, shows = false;
            for (int i = 0; i < kProbesPerReel; ++i) {
                size_t at = static_cast<size_t>(reel * kProbesPerReel + i);
                moved = moved || before[at] != after[at];
                shows = shows || (after[at] & 0xFFFFFF00u) != 0;
            }
            if (!shows || !moved) return "reel " + std::to_string(reel) + " does not roll on screen";
        }
        return "";
    }

    void saveFrame(const std::string& path) {
        renderer->setCapture(stage::OffscreenRenderer::Capture::FRAME);
        frame();
        renderer->saveLastFrame(path);
        renderer->setCapture(stage::OffscreenRenderer::Capture::FINISH);
    }

    std::unique_ptr<stage::OffscreenRenderer> renderer;
    SlotMachineRollDown* view = nullptr;

  private:
    bool spinToFullSpeed() {
        korvel::wwSpinConf request;
        if (view->spin(request) != SlotMachineRollDown::kSpinAccepted) return false;
        _sinceSpin = 0;
        while (_sinceSpin < kFirstMeasured) frame();
        return reelsAtFullSpeed() == kReels;
    }

    // Backdrop and frame below the machine, as machine 1's scene lays them out.
    void addDressing(stage::Scene* scene) {
        const stage::Size size = stage::Director::getInstance()->getWinSize();
        stage::Sprite* backdrop = stage::Sprite::create("img_bg.jpg");
        backdrop->setPosition(size.width / 2, size.height / 2);
        backdrop->setScale(Util::scale());
        scene->addChild(backdrop);
        stage::Sprite* frame = stage::Sprite::create("slots1_bg.png");
        frame->setPosition(size.width / 2, size.height - 616.f);
        scene->addChild(frame);
    }
    void addFlowers(stage::Scene* scene) {
        const float y = stage::Director::getInstance()->getWinSize().height - 168.f;
        for (float x : {351.f, 1569.f}) {
            stage::Sprite* flower = stage::Sprite::create("slots1_bg_flower.png");
            flower->setPosition(x, y);
            flower->setFlippedX(x > 1000.f);
            scene->addChild(flower);
        }
    }

    std::vector<uint32_t> probes() const {
        std::vector<uint32_t> colours;
        const korvel::wwMachineConf& conf = view->conf;
        for (int reel = 0; reel < kReels; ++reel) {
            float x = conf.position.x + conf.offset.x + conf.reel_size.width / 2 +
                      static_cast<float>(reel) * (conf.reel_size.width + conf.spacing);
            for (int i = 0; i < kProbesPerReel; ++i) {
                float y = conf.position.y + conf.offset.y +
                          conf.reel_size.height * (static_cast<float>(i) + 0.5f) / kProbesPerReel;
                colours.push_back(renderer->pixelAtDesign(stage::Vec2(x, y)));
            }
        }
        return colours;
    }

    std::string logLines() const {
        std::string all;
        for (const std::string& line : _log->lines()) all += line + "; ";
        return all;
    }

    std::shared_ptr<stage::CaptureLogSink> _log = std::make_shared<stage::CaptureLogSink>();
    unsigned _sinceSpin = 0;
};

void run(benchmark::State& state, bool drawing, Look look, const char* shotName) {
    korvel::nrand48_source random(kSeed);
    korvel::scoped_random_source seeded(random);
    MachineStage stage;
    std::string error = stage.start(drawing, look);
    if (error.empty() && drawing) error = stage.reelsMoveOnScreen();
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const char* shots = std::getenv("KORVEL_VIEW_BENCH_SHOT");
    if (drawing && shots) stage.saveFrame(std::string(shots) + "/" + shotName);

    RollingFrames figures;
    if (!measureRollingFrames(state, stage, kReels, &figures)) return;
    using benchmark::Counter;
    state.counters["reels_rolling"] = Counter(static_cast<double>(figures.rolling), Counter::kAvgIterations);
    state.counters["draw_calls"] = Counter(static_cast<double>(figures.drawCalls), Counter::kAvgIterations);
    state.counters["symbol_nodes"] = static_cast<double>(stage.symbolNodes());
    state.counters["respins"] = static_cast<double>(figures.respins);
    if (drawing) state.SetLabel(stage.renderer->getBackendName() + " / " + glRendererName());
}

// The machine view alone over the cleared frame.
void BM_Machine1FrameReelsRolling(benchmark::State& state) {
    run(state, true, Look::kReelsOnly, "machine1-reels.png");
}
// With the machine scene's backdrop, reel frame and flowers (full-screen overdraw below and above).
void BM_Machine1FrameReelsRollingDressed(benchmark::State& state) {
    run(state, true, Look::kDressed, "machine1-dressed.png");
}
// The same frame with the null renderer: the update and the scene walk without any drawing.
void BM_Machine1UpdateReelsRolling(benchmark::State& state) {
    run(state, false, Look::kReelsOnly, "");
}

}  // namespace

BENCHMARK(BM_Machine1FrameReelsRolling)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Machine1FrameReelsRollingDressed)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Machine1UpdateReelsRolling)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);
BENCHMARK_MAIN();
