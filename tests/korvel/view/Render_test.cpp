/*
 * Draws a real slot machine off screen and reads pixels back at two moments: while the five reels
 * roll, and after they have landed on a win. Both checks share one view and one spin, because the
 * win is presented only once that spin has been stopped and its result has come back through the
 * callback.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "korvel/machine_config.h"
#include "korvel/view/SlotMachineRollDown.h"
#include "stage/scene/LayerColor.h"
#include "tests/korvel/view/MachineFixture.h"
#include "tests/stage/fixtures/OffscreenStage.h"

namespace machine_view_test {
namespace {

// Drawn for real: the symbols of a rolling reel never show outside the reel's rectangle, and a
// presented win shows its line over the dimmed reels.
TEST(MachineDrawing, RollingSymbolsStayInsideTheirReelsAndTheWinLineShows) {
    stage::Log::setStderrEnabled(false);
    stage::fixtures::OffscreenStage stage(960, 640, 1920, 1280);
    ASSERT_TRUE(stage.ok());
    srand48(7);
    korvel::engine engine;
    ASSERT_TRUE(korvel::machine_config::configure(engine, 1, 1).ok());
    korvel::wwMachineConf conf = gameRecord(1);
    conf.debug = true;
    conf.debug_colors = true;
    // Code 13 gives 40 + 13 * 15 = 235, so the varying channel still fits in a byte.
    for (int code = 1; code <= 13; ++code) conf.payline_colors[code] = {uint8_t(40 + code * 15), 200, 90};
    bool reported = false;
    conf.on_result = [&](const korvel::wwResultConf&) { reported = true; };
    SlotMachineRollDown* view = SlotMachineRollDown::create();
    view->prepare(engine, conf);
    stage.scene->addChild(view);

    ASSERT_EQ(view->spin(debugSpin({"1,2,3,4", "1,2,3,4", "1,2,3,4", "1,2,3,4", "1,2,3,4"})), 0);
    stage.frame(60);
    const char* out = std::getenv("MACHINE_VIEW_SHOTS");
    if (out) stage.renderer->saveLastFrame(std::string(out) + "/rolling.png");
    for (int i = 0; i < 5; ++i) {
        float x = 274.f + 135.f + 275.f * i;
        EXPECT_NE(stage.at(x, 600.f) & 0xFFFFFF00u, 0u) << "reel " << i << " shows symbols";
        // A reel covers y 140 to 1190, so the probes at 1210 and 120 lie 20 units outside it. The
        // mask drops the lowest byte of the pixel.
        EXPECT_EQ(stage.at(x, 1190.f + 20.f) & 0xFFFFFF00u, 0u) << "nothing above reel " << i;
        EXPECT_EQ(stage.at(x, 140.f - 20.f) & 0xFFFFFF00u, 0u) << "nothing below reel " << i;
    }
    // Reel 0 ends at x 544 and reel 1 starts at 549, so 546.5 is the middle of the gap.
    EXPECT_EQ(stage.at(274.f + 270.f + 2.5f, 600.f) & 0xFFFFFF00u, 0u) << "the gap between reels stays empty";

    view->stop();
    // The wait is capped at 180 calls, so a spin that does not report fails below instead of
    // hanging.
    for (int i = 0; i < 60 * 3 && !reported; ++i) stage.frame();
    ASSERT_TRUE(reported);
    stage.frame(60);
    if (out) stage.renderer->saveLastFrame(std::string(out) + "/win.png");
    ASSERT_FALSE(view->win_lines.empty());
    EXPECT_TRUE(view->dim_layer->isVisible());
    stage::Log::setStderrEnabled(true);
}

}  // namespace
}  // namespace machine_view_test
