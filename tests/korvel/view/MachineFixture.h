/*
 * Builds one slot machine view in a headless scene and gives tests the means to drive it frame by
 * frame. makeMachine() configures the engine and the presentation record, hooks the result
 * callback and adds the view to the scene; the stepping helpers then advance the harness until a
 * condition holds or time runs out. Results, their frame numbers, log lines and audio collect in
 * the fixture's members for the test to inspect. Times are counted in frames of a sixtieth of a
 * second, not read from a clock.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "games/MachineCatalogue.h"
#include "korvel/engine.h"
#include "korvel/machine_config.h"
#include "korvel/view/ReelRollDown.h"
#include "korvel/view/SlotMachineRollDown.h"
#include "korvel/view/SymbolView.h"
#include "korvel/wwMachineConf.h"
#include "stage/audio/AudioEngine.h"
#include "stage/audio/RecordingAudioEngine.h"
#include "stage/base/Log.h"
#include "stage/labels/FontCache.h"
#include "stage/render/TextureCache.h"
#include "stage/scene/Scene.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "stage/testing/Harness.h"

namespace machine_view_test {

constexpr float kFrame = 1.f / 60.f;

// The presentation record of a game machine, as the machine scenes fill it (the rules at level 1).
inline korvel::wwMachineConf gameRecord(int machine) {
    korvel::engine engine;
    korvel::machine_config::configure(engine, machine, 1);
    return MachineCatalogue::record(machine, engine);
}

inline korvel::wwSpinConf debugSpin(const std::vector<std::string>& reels) {
    korvel::wwSpinConf request;
    request.debug = true;
    request.reels = reels;
    return request;
}

// A headless scene with one game machine, recorded audio and captured log lines.
class MachineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fixed seed makes the drand48 family give the same sequence in every test.
        srand48(20261223);
        auto recording = std::make_unique<stage::RecordingAudioEngine>();
        // The raw pointer has to be taken before the move below, which gives the ownership away.
        audio = recording.get();
        stage::AudioEngine::setInstance(std::move(recording));
        stage::Log::addSink(logs);
        stage::Log::setStderrEnabled(false);
        scene = stage::Scene::create();
        harness.runScene(scene);
    }
    void TearDown() override {
        stage::Log::removeSink(logs);
        // Undoes the switch made in SetUp(), which would otherwise carry over into later tests.
        stage::Log::setStderrEnabled(true);
        stage::AudioEngine::end();
        // Art a test loaded must not outlive it.
        stage::SpriteFrameCache::getInstance()->removeSpriteFrames();
        stage::TextureCache::getInstance()->removeAllTextures();
        stage::FontCache::getInstance().clear();
    }

    using ConfEdit = std::function<void(korvel::wwMachineConf&)>;
    using EngineEdit = std::function<void(korvel::engine&)>;

    SlotMachineRollDown* makeMachine(int machine = 1, const ConfEdit& edit = {},
                                     const EngineEdit& editEngine = {}) {
        korvel::engine engine;
        EXPECT_TRUE(korvel::machine_config::configure(engine, machine, 1).ok());
        // This edit reaches the engine alone. The record comes from gameRecord(), which configures
        // an engine of its own, so a changed rule that the record also shows has to be changed
        // through edit as well.
        if (editEngine) editEngine(engine);
        korvel::wwMachineConf conf = gameRecord(machine);
        conf.on_result = [this](const korvel::wwResultConf& report) {
            reports.push_back(report);
            reportFrames.push_back(harness.framesStepped());
        };
        // Runs after the callback is set, so an edit that assigns its own on_result stops reports
        // and reportFrames from filling, and landed() with them.
        if (edit) edit(conf);
        SlotMachineRollDown* view = SlotMachineRollDown::create();
        view->prepare(engine, conf);
        scene->addChild(view);
        return view;
    }

    // Steps frames until the predicate holds; false after the limit.
    bool stepUntil(const std::function<bool()>& done, float limitSeconds = 30.f) {
        // The default 30 seconds make 1800 frames. The condition is tested before each step and
        // once more after the last.
        unsigned limit = static_cast<unsigned>(limitSeconds * 60.f);
        for (unsigned i = 0; i < limit; ++i) {
            if (done()) return true;
            harness.stepFrames(1);
        }
        return done();
    }

    // Seconds from now until each reel is told to land (its rolling flag drops).
    std::vector<float> landingTimes(SlotMachineRollDown* view, float limitSeconds = 30.f) {
        // A time of -1 marks a reel that has not landed, and it stays in the result if the limit
        // runs out first.
        std::vector<float> times(view->reel_views.size(), -1.f);
        unsigned start = harness.framesStepped();
        stepUntil(
            [&] {
                bool all = true;
                for (size_t k = 0; k < times.size(); ++k) {
                    // A reel that is not rolling when the call starts is recorded at 0, so the
                    // spin must already be under way. One that stops after 30 frames gives 0.5.
                    if (times[k] < 0 && !view->reel_views[k]->rolling)
                        times[k] = static_cast<float>(harness.framesStepped() - start) * kFrame;
                    all = all && times[k] >= 0;
                }
                return all;
            },
            limitSeconds);
        return times;
    }

    // Frames (from now) at which log lines containing text appear, stepping the given seconds.
    std::vector<float> logTimes(const std::string& text, float seconds) {
        std::vector<float> times;
        // Lines logged before the call are not reported. Several new lines in one frame each add
        // an entry with the same time.
        size_t seen = logs->count(text);
        unsigned frames = static_cast<unsigned>(seconds * 60.f);
        for (unsigned i = 1; i <= frames; ++i) {
            harness.stepFrames(1);
            for (size_t now = logs->count(text); seen < now; ++seen) times.push_back(i * kFrame);
        }
        return times;
    }

    // For a later spin, pass the number of reports already received; otherwise an old report
    // satisfies the second half of the condition.
    bool landed(SlotMachineRollDown* view, size_t extraReports = 0) {
        return stepUntil([&] { return !view->spinning && reports.size() > extraReports; });
    }

    stage::testing::Harness harness;
    stage::Scene* scene = nullptr;
    stage::RecordingAudioEngine* audio = nullptr;
    std::shared_ptr<stage::CaptureLogSink> logs = std::make_shared<stage::CaptureLogSink>();
    std::vector<korvel::wwResultConf> reports;
    std::vector<unsigned> reportFrames;
};

inline std::vector<int> codesOf(const std::vector<korvel::SymbolView*>& nodes) {
    std::vector<int> codes;
    for (const korvel::SymbolView* node : nodes) codes.push_back(node->symbol.code);
    return codes;
}

inline std::vector<int> codesOf(const korvel::reel& r) {
    std::vector<int> codes;
    for (const korvel::symbol& s : r.symbols) codes.push_back(s.code);
    return codes;
}

}  // namespace machine_view_test
