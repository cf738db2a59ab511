// One frame (update and draw) of lobby world 1 at level 60 while it scrolls: the scroller moves its
// content every frame, so the backgrounds, the six selector panels, the 50 level markers and the
// fireflies all move, with the title bar, the bottom panel and the mini machine over them. Drawn by
// the offscreen OpenGL renderer into a 1920 x 1280 frame with the generated asset pack; every measured
// frame is waited for. Reports the time per frame and the draw calls per frame, and separately the
// scroller's own per-frame step (one coordinate conversion).
//
// Run with SDL_VIDEODRIVER=offscreen (the default when unset). BRIMVALE_ASSET_PACK points at another
// asset pack; LOBBY_BENCH_SHOT=FILE saves one measured frame.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "../support/OffscreenGameStage.h"
#include "data/DataCenter.h"
#include "data/UserDefaultSQL.h"
#include "lobby/Lobby1.h"
#include "lobby/LobbyRoutes.h"
#include "stage/base/Log.h"
#include "stage/formats/MissingAsset.h"
#include "stage/labels/FontCache.h"
#include "stage/platform/FileUtils.h"
#include "stage/platform/UserDefault.h"
#include "stage/render/OffscreenRenderer.h"
#include "stage/render/TextureCache.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "stage/storage/LocalStorage.h"
#include "utils/Util.h"
#include "utils/comp/LayerPara.h"

namespace {

constexpr int kLevel = 60;

class LobbyStage : public OffscreenGameStage {
  public:
    std::string start() {
        openData("lobby-bench");
        DataCenter* centre = DataCenter::sharedCenter();
        centre->_read();
        centre->applyChange({"console", "", 0, 0, centre->getXp(kLevel - 1) - centre->getXp(), {}, false});

        if (!openRenderer(LOBBY_BENCH_ASSETS)) return "no offscreen renderer";
        stage::Scene* scene = LobbyRoutes::lobbyScene(1);
        if (!scene) return "world 1 cannot be made";
        stage::Director::getInstance()->runWithScene(scene);
        for (int i = 0; i < 10; ++i) frame();
        lobby = findLobby(scene);
        if (!lobby) return "world 1 is not on screen";
        // Past the scroll to the player's marker and the lighting of the markers.
        for (int i = 0; i < 60 * 6; ++i) frame();
        if (assetMissing()) return "missing asset";
        return "";
    }

    // The content moves back and forth over the whole road, 20 units a frame.
    void scrollStep() {
        LayerPara* para = lobby->getScroller();
        float x = para->getContentOffset() + _direction * 20.0f;
        if (x <= para->minOffset() || x >= para->maxOffset()) _direction = -_direction;
        para->setContentOffset(x, 0);
    }

    Lobby1* lobby = nullptr;

  private:
    static Lobby1* findLobby(stage::Node* node) {
        if (auto* lobby = dynamic_cast<Lobby1*>(node)) return lobby;
        for (stage::Node* child : node->getChildren())
            if (Lobby1* found = findLobby(child)) return found;
        return nullptr;
    }

    float _direction = -1;
};

void BM_Lobby1FrameScrolling(benchmark::State& state) {
    srand48(20261225);
    LobbyStage stage;
    std::string error = stage.start();
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (const char* shot = std::getenv("LOBBY_BENCH_SHOT")) stage.saveFrame(shot);
    int64_t frames = 0, drawCalls = 0;
    for (auto _ : state) {
        stage.scrollStep();
        stage.frame();
        drawCalls += stage.renderer->getDrawCallsLastFrame();
        ++frames;
    }
    using benchmark::Counter;
    state.counters["draw_calls"] = Counter(static_cast<double>(drawCalls), Counter::kAvgIterations);
    state.SetLabel(stage.renderer->getBackendName());
}

// The scroller's own work per frame: placing the selectors layer where the tracking layer is.
void BM_LayerParaUpdate(benchmark::State& state) {
    LobbyStage stage;
    std::string error = stage.start();
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    LayerPara* para = stage.lobby->getScroller();
    for (auto _ : state) {
        para->update(1.0f / 60);
        benchmark::DoNotOptimize(para->getSelectorsLayer()->getPosition());
    }
}

}  // namespace

BENCHMARK(BM_Lobby1FrameScrolling)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_LayerParaUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
