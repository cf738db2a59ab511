/*
 * Runs whole applications through run(), headless or with a real SDL window, and checks the hooks,
 * frames and input they saw. ScriptedApp builds a scene whose scheduled callback counts frames and
 * runs the step stored for that frame number; the steps push SDL events or copy state into locals
 * of the test. Those locals are checked after run() returns, because the view and the running
 * scene are gone by then. SlowFramesApp makes its frames slow on purpose, to compare measured game
 * time in a window with the fixed step of a headless run.
 */
#include "stage/app/Application.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "stage/actions/FadeTo.h"
#include "stage/app/View.h"
#include "stage/audio/RecordingAudioEngine.h"
#include "stage/events/EventDispatcher.h"
#include "stage/events/EventListenerKeyboard.h"
#include "stage/events/EventListenerTouchOneByOne.h"
#include "stage/events/Touch.h"
#include "stage/platform/MessageBox.h"
#include "stage/scene/Director.h"
#include "stage/scene/Layer.h"
#include "stage/scene/Scene.h"

namespace {

using stage::Director;
using stage::RunOptions;
using stage::Vec2;

// The test runner's environment list keeps only its first entry: keep the mixer off real devices.
const bool kDummyAudio = setenv("SDL_AUDIODRIVER", "dummy", 0) == 0;

// A game that records its hooks and runs a script, one step per frame (frame numbers from 1).
class ScriptedApp : public stage::Application {
  public:
    std::vector<std::string> hooks;
    // Keyed by frame number, so steps run in frame order whatever order a test adds them in.
    std::map<unsigned, std::function<void()>> script;
    // Holds the place of each press and each release, so one click adds two entries.
    std::vector<Vec2> touches;
    std::vector<std::string> keys;
    // Counts calls of the scheduled callback, not passes of the main loop; it stands still while
    // the animation is stopped, whereas getFramesRun() goes on.
    unsigned framesSeen = 0;
    bool makeView = true;
    bool launchResult = true;

    void initGLContextAttrs() override {
        hooks.push_back("attrs");
        stage::SurfaceAttributes attributes;
        attributes.stencil = 8;
        setSurfaceAttributes(attributes);
    }
    // Notes the hook before any early return, so a failed launch is recorded too. With
    // launchResult false it returns before a view or scene exists.
    bool applicationDidFinishLaunching() override {
        hooks.push_back("launch");
        if (!launchResult) return false;
        if (makeView) {
            stage::View* view = stage::View::create("My Game");
            if (!view) return false;
            // Design size equals frame size, so a touch keeps its scale and only its y axis turns
            // over.
            Director::getInstance()->setDesignResolutionSize(
                view->getFrameSize().width, view->getFrameSize().height, stage::ResolutionPolicy::SHOW_ALL);
        }
        Director::getInstance()->runWithScene(_makeScene());
        return true;
    }
    // Stopping the animation is done here, by the game; it is what freezes framesSeen and the
    // script.
    void applicationDidEnterBackground() override {
        hooks.push_back("background");
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        hooks.push_back("foreground");
        Director::getInstance()->startAnimation();
    }

  private:
    // The lambdas keep this, so the app must outlive the scene. It does: each test holds it as a
    // local around run(), which leaves no running scene behind.
    stage::Scene* _makeScene() {
        auto* scene = stage::Scene::create();
        auto* layer = stage::Layer::create();
        scene->addChild(layer);
        layer->schedule(
            [this](float) {
                // Counted before the lookup, so the first frame is step 1. find() is used because
                // script[framesSeen] would insert an empty function, and calling that throws.
                ++framesSeen;
                auto step = script.find(framesSeen);
                if (step != script.end()) step->second();
            },
            "script");
        auto* touch = stage::EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](stage::Touch* t, stage::Event*) {
            touches.push_back(t->getLocation());
            return true;
        };
        touch->onTouchEnded = [this](stage::Touch* t, stage::Event*) { touches.push_back(t->getLocation()); };
        auto* keyboard = stage::EventListenerKeyboard::create();
        keyboard->onKeyReleased = [this](stage::EventKeyboard::KeyCode code, stage::Event*) {
            if (code == stage::EventKeyboard::KeyCode::KEY_BACK) keys.push_back("back");
        };
        auto* dispatcher = Director::getInstance()->getEventDispatcher();
        dispatcher->addEventListenerWithSceneGraphPriority(touch, layer);
        dispatcher->addEventListenerWithSceneGraphPriority(keyboard, layer);
        return scene;
    }
};

// With frames at 0 the length comes from seconds. With both at 0 something else has to end the
// run, as the step that calls end() does.
RunOptions headless(unsigned frames, double seconds = 0) {
    RunOptions options;
    options.headless = true;
    options.frames = frames;
    options.seconds = seconds;
    options.frameWidth = 1920;
    options.frameHeight = 1080;
    return options;
}

TEST(ApplicationHeadless, RunsTheFramesAskedForThenShutsEverythingDown) {
    ScriptedApp app;
    bool recording = false;
    stage::Size frame;
    // Audio engine and frame size are read during the run, while the application is still up.
    app.script[1] = [&] {
        recording = dynamic_cast<stage::RecordingAudioEngine*>(stage::AudioEngine::getInstance()) != nullptr;
        frame = Director::getInstance()->getFrameSize();
        stage::MessageBox::show("text", "title");
    };
    EXPECT_EQ(app.run(headless(10)), 0);
    EXPECT_EQ(app.framesSeen, 10u);
    EXPECT_EQ(app.getFramesRun(), 10u);
    EXPECT_EQ(app.hooks, (std::vector<std::string>{"attrs", "launch"}));
    EXPECT_TRUE(recording) << "no audio device when headless";
    EXPECT_EQ(frame.width, 1920.f);
    EXPECT_EQ(frame.height, 1080.f);
    EXPECT_FALSE(stage::MessageBox::hasPresenter());
    EXPECT_FALSE(stage::MessageBox::records().empty());
    // The records outlast the run, so they are cleared for the tests that follow.
    stage::MessageBox::clearRecords();
    EXPECT_EQ(stage::View::getInstance(), nullptr);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
}

TEST(ApplicationHeadless, SecondsCountInFramesOfTheAnimationInterval) {
    ScriptedApp app;
    EXPECT_EQ(app.run(headless(0, 0.5)), 0);
    // 0.5 s at 60 frames per second is 30 frames.
    EXPECT_EQ(app.framesSeen, 30u);
}

TEST(ApplicationHeadless, EndingTheDirectorEndsTheRun) {
    ScriptedApp app;
    app.script[5] = [] { Director::getInstance()->end(); };
    EXPECT_EQ(app.run(headless(0)), 0);
    EXPECT_EQ(app.framesSeen, 5u);
}

// A launch hook that returns false becomes exit code 1.
TEST(ApplicationHeadless, AFailedLaunchRunsNothingAndFails) {
    ScriptedApp app;
    app.launchResult = false;
    EXPECT_EQ(app.run(headless(10)), 1);
    EXPECT_EQ(app.getFramesRun(), 0u);
}

TEST(ApplicationHeadless, AGameThatMakesNoViewGetsOne) {
    ScriptedApp app;
    app.makeView = false;
    bool hadView = false;
    // Looked up in the first frame, since the view is destroyed before run() returns.
    app.script[1] = [&] { hadView = stage::View::getInstance() != nullptr; };
    EXPECT_EQ(app.run(headless(2)), 0);
    EXPECT_TRUE(hadView);
}

TEST(ApplicationHeadless, BackgroundAndForegroundHooksRunOncePerChange) {
    ScriptedApp app;
    app.script[1] = [&] {
        app.enterForeground();  // not in the background: nothing
        app.enterBackground();
        app.enterBackground();
    };
    app.script[2] = [&] {};
    EXPECT_EQ(app.run(headless(3)), 0);
    // Three calls, one hook: the foreground call came before any background, and the second
    // background call changed nothing.
    EXPECT_EQ(app.hooks, (std::vector<std::string>{"attrs", "launch", "background"}));
    EXPECT_EQ(app.framesSeen, 1u) << "the animation stopped in the background";
}

// Needs a view, since the event carries its window's id; call it from a script step. SDL_Event is
// a union, so e.type and e.button.type are the same storage.
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.windowID = SDL_GetWindowID(stage::View::getInstance()->getWindow());
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.keysym.sym = code;
    return e;
}

// Like mouse(), works only while a view exists.
SDL_Event windowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = SDL_GetWindowID(stage::View::getInstance()->getWindow());
    return e;
}

// Leaves headless unset, so run() opens a window. frames is an upper limit that keeps a test from
// hanging if its quit event is lost.
RunOptions desktop(unsigned frames) {
    RunOptions options;
    options.frameWidth = 480;
    options.frameHeight = 320;
    options.frames = frames;
    return options;
}

// A real (offscreen-driver) window fed with window-system events.
TEST(ApplicationDesktop, OpensAResizableWindowAndTurnsItsEventsIntoGameInput) {
    // Set before main() by a setenv that does not overwrite, so it is also true when the variable
    // already had a value.
    ASSERT_TRUE(kDummyAudio);
    ScriptedApp app;
    std::string title;
    bool resizable = false;
    stage::Size resized;
    // An ASSERT in a step returns from that lambda only; the run goes on, and the checks after it
    // fail on the values left unset.
    app.script[1] = [&] {
        SDL_Window* window = stage::View::getInstance()->getWindow();
        ASSERT_NE(window, nullptr);
        title = SDL_GetWindowTitle(window);
        resizable = SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE;
        SDL_Event down = mouse(SDL_MOUSEBUTTONDOWN, 120, 80), up = mouse(SDL_MOUSEBUTTONUP, 120, 80);
        // SDL copies the event into its queue, so the locals may go out of scope. The loop picks
        // it up on a later pass, which is why the steps are spaced apart.
        SDL_PushEvent(&down);
        SDL_PushEvent(&up);
    };
    app.script[3] = [] {
        SDL_Event down = key(SDL_KEYDOWN, SDLK_ESCAPE), up = key(SDL_KEYUP, SDLK_ESCAPE);
        SDL_Event bsDown = key(SDL_KEYDOWN, SDLK_BACKSPACE), bsUp = key(SDL_KEYUP, SDLK_BACKSPACE);
        for (SDL_Event* e : {&down, &up, &bsDown, &bsUp}) SDL_PushEvent(e);
    };
    // Both events must be pushed together. Minimising stops the animation and with it the script,
    // so a restore left to a later step would never be sent and the run would go on to its
    // 60-frame limit.
    app.script[5] = [] {
        SDL_Event minimised = windowEvent(SDL_WINDOWEVENT_MINIMIZED),
                  restored = windowEvent(SDL_WINDOWEVENT_RESTORED);
        SDL_PushEvent(&minimised);
        SDL_PushEvent(&restored);
    };
    app.script[7] = [&] { SDL_SetWindowSize(stage::View::getInstance()->getWindow(), 600, 400); };
    // Read three frames after the resize, to give the window's size event time to arrive.
    app.script[10] = [&] { resized = Director::getInstance()->getFrameSize(); };
    // Each starts as the opposite of what is expected, so a step that never ran fails the test.
    bool saverWhenOff = false, saverWhenOn = true;
    app.script[4] = [&] {
        stage::Application::setKeepScreenOn(false);
        saverWhenOff = SDL_IsScreenSaverEnabled();
        stage::Application::setKeepScreenOn(true);
        saverWhenOn = SDL_IsScreenSaverEnabled();
    };
    app.script[11] = [] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    };
    EXPECT_EQ(app.run(desktop(60)), 0);

    EXPECT_EQ(title, "My Game");
    EXPECT_TRUE(resizable);
    // Frame (120, 80) from the top-left of 480 x 320 is design (120, 240) from the bottom-left.
    ASSERT_EQ(app.touches.size(), 2u);
    EXPECT_EQ(app.touches[0], Vec2(120, 240));
    EXPECT_EQ(app.touches[1], Vec2(120, 240));
    // One entry for escape and one for backspace; both count as the back key.
    EXPECT_EQ(app.keys, (std::vector<std::string>{"back", "back"}));
    EXPECT_EQ(app.hooks, (std::vector<std::string>{"attrs", "launch", "background", "foreground"}));
    EXPECT_TRUE(saverWhenOff);
    EXPECT_FALSE(saverWhenOn) << "the screen stays on";
    EXPECT_EQ(resized.width, 600.f);
    EXPECT_EQ(resized.height, 400.f);
    // Quit is pushed in step 11, well before the limit of 60.
    EXPECT_LT(app.getFramesRun(), 20u) << "closing the window ended the run";
    EXPECT_EQ(stage::View::getInstance(), nullptr);
}

TEST(ApplicationDesktop, WhileMinimisedTheLoopGoesOnButNoFrameIsAnimated) {
    ASSERT_TRUE(kDummyAudio);
    ScriptedApp app;
    app.script[2] = [] {
        SDL_Event minimised = windowEvent(SDL_WINDOWEVENT_MINIMIZED);
        SDL_PushEvent(&minimised);
    };
    EXPECT_EQ(app.run(desktop(12)), 0);
    EXPECT_EQ(app.getFramesRun(), 12u);
    // Step 2 pushes the event and is itself the last animated frame; the other 10 of the 12 passes
    // run without calling the script.
    EXPECT_EQ(app.framesSeen, 2u);
    EXPECT_EQ(app.hooks.back(), "background");
}

}  // namespace

namespace {

// A window whose frames each take about 40 ms of work: a fade of 0.9 s on game time must still take
// about 0.9 s, so about 23 frames, not the 54 that fixed 1/60 s steps would need.
class SlowFramesApp : public stage::Application {
  public:
    static constexpr float kFade = 0.9f;
    // 0 means the fade has not finished yet.
    unsigned framesUntilFaded = 0;
    double gameTimeUntilFaded = 0;
    std::vector<float> deltas;

    bool applicationDidFinishLaunching() override {
        if (!stage::View::create("slow")) return false;
        auto* scene = stage::Scene::create();
        auto* layer = stage::Layer::create();
        scene->addChild(layer);
        auto* faded = stage::Node::create();
        layer->addChild(faded);
        // Starts transparent, so the fade has the full way to 255 to go.
        faded->setOpacity(0);
        faded->runAction(stage::FadeTo::create(kFade, 255));
        layer->schedule(
            [this, faded](float dt) {
                deltas.push_back(dt);
                // The sleep comes after dt was handed in, so it lengthens the next frame's dt, not
                // this one's.
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
                // From here on only deltas grows; the other two keep their values from the frame
                // in which the fade ended.
                if (framesUntilFaded > 0) return;
                gameTimeUntilFaded += dt;
                if (faded->getOpacity() == 255) framesUntilFaded = static_cast<unsigned>(deltas.size());
            },
            "slow");
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    // Left empty so that a visibility change of the window does not stop the animation in
    // mid-measurement.
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST(ApplicationDesktop, SlowFramesAdvanceGameTimeByTheirLengthSoAFadeKeepsItsLength) {
    ASSERT_TRUE(kDummyAudio);
    SlowFramesApp app;
    ASSERT_EQ(app.run(desktop(40)), 0);
    ASSERT_GT(app.framesUntilFaded, 0u) << "the fade ended within 40 slow frames";
    // 0.9 s of 40 ms frames is 22.5; a loaded machine makes frames longer (fewer), never shorter.
    EXPECT_LE(app.framesUntilFaded, 25u);
    // 0.9 s / 0.1 s = 9 frames, the fewest possible with every frame at the cap.
    EXPECT_GE(app.framesUntilFaded, 9u) << "a frame advances at most 0.1 s";
    // The fade ends somewhere inside a frame, so the sum can overshoot by up to one frame, and a
    // frame is at most kMaxFrameDelta long.
    EXPECT_NEAR(app.gameTimeUntilFaded, SlowFramesApp::kFade, Director::kMaxFrameDelta);
    for (float dt : app.deltas) EXPECT_LE(dt, Director::kMaxFrameDelta + 1e-6);
}

TEST(ApplicationHeadless, FramesKeepTheirFixedStepHoweverLongTheyTake) {
    SlowFramesApp app;
    ASSERT_EQ(app.run(headless(5)), 0);
    ASSERT_EQ(app.deltas.size(), 5u);
    // Compared exactly: the 40 ms of sleep must leave no trace in dt when headless.
    for (float dt : app.deltas) EXPECT_EQ(dt, static_cast<float>(1.0 / 60.0));
}

}  // namespace
