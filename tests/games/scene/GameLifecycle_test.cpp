// The app's lifecycle as the platform delivers it (through the lifecycle queue) over a running game:
// the background around a spin, and the drawing surface lost and made again over the lobby and a
// machine.
#include "GameApplication.h"
#include "GameFixture.h"
#include "lobby/LobbyRoutes.h"
#include "stage/app/AppLifecycle.h"
#include "stage/app/View.h"
#include "stage/render/Image.h"
#include "stage/render/OffscreenRenderer.h"
#include "stage/scene/Director.h"

namespace gametest {
namespace {

using Event = stage::AppLifecycle::Event;

class GameLifecycle : public GameFixture {
  protected:
    void TearDown() override {
        stage::AppLifecycle::getInstance().clear();
        stage::View::destroyInstance();
        stage::RunOptions headless;
        headless.headless = true;
        stage::View::configure(headless, stage::SurfaceAttributes());
        GameFixture::TearDown();
    }
    void deliver(Event event) {
        stage::AppLifecycle::getInstance().post(event);
        stage::AppLifecycle::getInstance().deliver(&app);
    }
    unsigned framesRun() const { return stage::Director::getInstance()->getTotalFrames(); }
    // Frames run from a tap on the spin button to the spin's end, the background (if any) in between.
    unsigned spinFrames(const std::function<void()>& meanwhile) {
        const unsigned over = game->spinsOver();
        tapSpin();
        const unsigned start = framesRun();
        meanwhile();
        EXPECT_TRUE(landed(over + 1));
        return framesRun() - start;
    }
    static std::vector<uint8_t> lastFrame() {
        stage::OffscreenRenderer* renderer = stage::View::getInstance()->getOffscreenRenderer();
        stage::Image* frame = renderer ? renderer->getLastFrame() : nullptr;
        if (!frame) return {};
        return std::vector<uint8_t>(
            frame->getData(), frame->getData() + size_t(frame->getWidth()) * size_t(frame->getHeight()) * 4);
    }

    GameApplication app;
};

TEST_F(GameLifecycle, PauseAndResumeAroundASpinKeepItsTimingAndItsMoney) {
    open(1, kPaying);
    const unsigned plain = spinFrames([] {});
    ASSERT_TRUE(playUntilIdle());
    const int64_t before = centre->getChips();
    const unsigned paused = spinFrames([&] {
        harness.stepFrames(30);
        deliver(Event::Pause);
        // Ten minutes away: the loop turns, no frame runs, nothing is paid.
        harness.advanceRealTime(600);
        harness.stepFrames(600);
        EXPECT_EQ(centre->getChips(), before - 1000) << "charged once, not paid yet";
        EXPECT_TRUE(centre->pendingSpin());
        deliver(Event::Resume);
    });
    EXPECT_EQ(paused, plain) << "the spin runs as many frames as one never sent away";
    EXPECT_EQ(centre->getChips(), before - 1000 + 9000);
    EXPECT_FALSE(centre->pendingSpin());
    EXPECT_EQ(host->count("showCBADs"), 1u) << "the foreground advertisement, once";
}

// The frame drawn just before the surface went and the one drawn as it comes back (nothing run in
// between) are the same picture, every texture read again from the pack.
TEST_F(GameLifecycle, ASurfaceLostAndMadeAgainRedrawsTheLobbyAndAMachineAsTheyWere) {
    stage::RunOptions options;
    options.headless = true;
    options.offscreenRendering = true;
    options.frameWidth = 960;
    options.frameHeight = 640;
    stage::View::configure(options, stage::SurfaceAttributes());
    ASSERT_TRUE(stage::View::create("lifecycle"));
    Util::setResolution();
    struct Case {
        const char* name;
        std::function<void()> openScreen;
    };
    for (const Case& c : {Case{"lobby", [&] { harness.runScene(LobbyRoutes::lobbyScene(1)); }},
                          Case{"machine", [&] { open(1, kPlain); }}}) {
        SCOPED_TRACE(c.name);
        c.openScreen();
        harness.stepFrames(90);
        const std::vector<uint8_t> before = lastFrame();
        ASSERT_FALSE(before.empty());
        logs->clear();
        deliver(Event::SurfaceLost);
        EXPECT_EQ(stage::View::getInstance()->getOffscreenRenderer(), nullptr);
        deliver(Event::SurfaceReady);
        EXPECT_TRUE(logs->contains("textures read again"));
        EXPECT_FALSE(logs->contains(" 0 textures read again"));
        const std::vector<uint8_t> after = lastFrame();
        ASSERT_EQ(after.size(), before.size());
        EXPECT_TRUE(after == before) << "the picture changed across the surface loss";
        EXPECT_EQ(missingAssets(), std::vector<std::string>());
    }
}

}  // namespace
}  // namespace gametest
