#pragma once

// The measuring loop of the frame benchmarks whose reels roll: each iteration is one frame with every
// reel at full speed; before the reels would land, the stage spins again outside the timing.
// A Stage has frame(), beforeLanding(), respin() (false when the new spin does not roll),
// reelsAtFullSpeed() and `renderer` (empty for the null renderer).

#include <benchmark/benchmark.h>

#include <cstdint>

struct RollingFrames {
    int64_t frames = 0;
    int64_t rolling = 0;  // reels at full speed, summed over the measured frames
    int64_t drawCalls = 0;
    int64_t respins = 0;
};

// False when it skipped the benchmark (the reason is the benchmark's error).
template <class Stage>
bool measureRollingFrames(benchmark::State& state, Stage& stage, int reels, RollingFrames* figures) {
    RollingFrames f;
    bool rolls = true;
    for (auto _ : state) {
        if (!stage.beforeLanding()) {
            state.PauseTiming();
            rolls = stage.respin();
            ++f.respins;
            state.ResumeTiming();
            if (!rolls) {
                state.SkipWithError("a new spin does not roll");
                break;
            }
        }
        stage.frame();
        f.rolling += stage.reelsAtFullSpeed();
        if (stage.renderer) f.drawCalls += stage.renderer->getDrawCallsLastFrame();
        ++f.frames;
    }
    if (!rolls) return false;
    if (f.frames > 0 && f.rolling != f.frames * reels) {
        state.SkipWithError("a measured frame had a reel that was not rolling at full speed");
        return false;
    }
    *figures = f;
    return true;
}
