// One frame (update and draw) of machine 1's game scene with its five reels rolling at full speed,
// the spin panel, the title bar, the level badge and the counters, drawn by the offscreen OpenGL
// renderer into a 1920 x 1280 frame with the generated asset pack. Every measured frame is waited
// for, so the figure includes the GL work. Reports the time per frame and the draw calls per frame.
//
// Run with SDL_VIDEODRIVER=offscreen (the default when unset); `taskset -c 0,1` for two cores.
// BRIMVALE_ASSET_PACK points at another asset pack; GAME_BENCH_SHOT=FILE saves one measured frame.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "../support/OffscreenGameStage.h"
#include "../support/RollingFrames.h"
#include "data/DataCenter.h"
#include "data/UserDefaultSQL.h"
#include "games/Game.h"
#include "korvel/view/ReelRollDown.h"
#include "korvel/view/SlotMachineRollDown.h"
#include "stage/base/Log.h"
#include "stage/events/EventDispatcher.h"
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

namespace {

// Frames after a spin: the reels are at full speed after 72 and the first lands at 240.
constexpr unsigned kFirstMeasured = 80;
constexpr unsigned kLastMeasured = 234;
constexpr int kReels = 5;
// Reels that line nothing up: no celebration comes between the spins.
const std::vector<std::string> kPlain{"1,2,3,4", "5,6,7,8", "1,2,3,4", "5,6,7,8", "9,9,9,9"};

class GameStage : public OffscreenGameStage {
  public:
    ~GameStage() override {
        // The spin the measurement stopped in is paid, so that the next run's data centre starts clean.
        if (DataCenter::sharedCenter()->pendingSpin()) DataCenter::sharedCenter()->settleSpin();
    }

    std::string start() {
        openData("game-bench");
        UserDefaultSQL::getInstance()->setIntegerForKey(Game::kNewbieKey, 4);
        DataCenter::sharedCenter()->_read();

        if (!openRenderer(GAME_BENCH_ASSETS)) return "no offscreen renderer";
        stage::Scene* scene = Game::scene(1, &game);
        if (!scene) return "machine 1's game scene cannot be made";
        game->setDebugReels(kPlain);
        stage::Director::getInstance()->runWithScene(scene);
        for (int i = 0; i < 10; ++i) frame();
        if (assetMissing()) return "missing asset";
        if (!spinToFullSpeed()) {
            std::string all;
            for (const std::string& line : log()->lines()) all += line + "; ";
            return "the reels do not roll: " + all.substr(all.size() > 600 ? all.size() - 600 : 0);
        }
        return "";
    }

    void frame() override {
        OffscreenGameStage::frame();
        ++_sinceSpin;
    }
    bool beforeLanding() const { return _sinceSpin < kLastMeasured; }

    // Lands the reels, plays past whatever follows (a level-up dialog is closed), spins again.
    bool respin() {
        game->menuSpinStop(nullptr);
        for (int i = 0; i < 60 * 30 && !game->isIdle(); ++i) {
            stage::Vec2 at;
            if (i % 60 == 59 && game->waitingTap(&at)) {
                stage::EventDispatcher* events = stage::Director::getInstance()->getEventDispatcher();
                events->handleTouchesBegin(7, at);
                frame();
                events->handleTouchesEnd(7, at);
            }
            frame();
        }
        DataCenter* centre = DataCenter::sharedCenter();
        if (centre->getChips() < game->getTotalBet())
            centre->applyChange({"console", "", 1000000, 0, 0, {}, false});
        return game->isIdle() && spinToFullSpeed();
    }

    int reelsAtFullSpeed() const {
        int count = 0;
        for (const ReelRollDown* reel : game->getMachineView()->reel_views)
            if (reel->rolling && reel->max_speed > 0 && reel->speed >= reel->max_speed) ++count;
        return count;
    }

    Game* game = nullptr;

  private:
    bool spinToFullSpeed() {
        if (game->checkAndSpin(korvel::tapped_spin) != SlotMachineRollDown::kSpinAccepted) return false;
        _sinceSpin = 0;
        while (_sinceSpin < kFirstMeasured) frame();
        return reelsAtFullSpeed() == kReels;
    }

    unsigned _sinceSpin = 0;
};

void BM_Game1FrameReelsRolling(benchmark::State& state) {
    srand48(20261225);
    GameStage stage;
    std::string error = stage.start();
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (const char* shot = std::getenv("GAME_BENCH_SHOT")) stage.saveFrame(shot);
    RollingFrames figures;
    if (!measureRollingFrames(state, stage, kReels, &figures)) return;
    using benchmark::Counter;
    state.counters["draw_calls"] = Counter(static_cast<double>(figures.drawCalls), Counter::kAvgIterations);
    state.counters["respins"] = static_cast<double>(figures.respins);
    state.SetLabel(stage.renderer->getBackendName());
}

}  // namespace

BENCHMARK(BM_Game1FrameReelsRolling)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_MAIN();
