#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "stage/render/OffscreenRenderer.h"
#include "stage/render/Texture2D.h"
#include "stage/scene/LayerColor.h"
#include "stage/sprites/Sprite.h"
#include "stage/testing/RenderFixtures.h"
#include "tests/stage/fixtures/OffscreenStage.h"

namespace stage {
namespace {

// Kilobytes of a "VmRSS" or "VmHWM" (peak) line of /proc/self/status.
long statusKilobytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, key.size(), key) == 0) return std::atol(line.c_str() + key.size() + 1);
    return -1;
}

// A long headless run that keeps no frame but the last (as --screenshot does) must not grow: the
// frames nobody reads back still have to be finished by the driver. BRIMVALE_OFFSCREEN_FRAMES runs
// the long form.
TEST(OffscreenMemory, ThousandsOfUnreadFramesKeepMemoryFlat) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's quarantine keeps every freed block for a while (the driver frees many): resident
    // memory says nothing about the driver's queue there.
    GTEST_SKIP() << "resident memory is not measured under AddressSanitizer";
#endif
    const char* asked = std::getenv("BRIMVALE_OFFSCREEN_FRAMES");
    const int frames = asked ? std::atoi(asked) : 2000;
    fixtures::OffscreenStage stage(960, 640);
    ASSERT_TRUE(stage.ok());
    stage.scene->addChild(LayerColor::create(Color4B(40, 60, 90, 255)));
    SDL_Surface* surface = fixtures::makeSurface(
        128, 128, [](int x, int y) { return (x ^ y) & 16 ? 0xFFC040FFu : 0x2040FFFFu; });
    auto* texture = new Texture2D();
    texture->initWithSurface(surface);
    SDL_FreeSurface(surface);
    texture->autorelease();
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(480.f, 320.f);
    stage.scene->addChild(sprite);
    stage.renderer->setCapture(OffscreenRenderer::Capture::NONE);

    stage.frame(100);  // the driver's caches warm up
    const long startRss = statusKilobytes("VmRSS"), startPeak = statusKilobytes("VmHWM");
    for (int i = 0; i < frames; ++i) {
        sprite->setRotation(static_cast<float>(i));  // every frame differs
        stage.frame();
    }
    stage.renderer->setCapture(OffscreenRenderer::Capture::FRAME);
    stage.frame();
    const long endRss = statusKilobytes("VmRSS"), endPeak = statusKilobytes("VmHWM");
    std::printf("offscreen 960x640, %d unread frames: resident %ld -> %ld KB, peak %ld -> %ld KB\n", frames,
                startRss, endRss, startPeak, endPeak);
    EXPECT_LT(endPeak - startPeak, 48 * 1024) << "peak grew over " << frames << " frames";
    EXPECT_NE(stage.renderer->getLastFrame(), nullptr);
}

}  // namespace
}  // namespace stage
