// The processor time an idle game costs: a still screen (a colour layer and a few sprites, nothing
// moving) run through the application's own loop for some seconds, with every frame drawn and with
// unchanged frames skipped. Windowed by default (needs a display, e.g. Xvfb); --headless runs the
// frames back to back with the offscreen renderer (as a --screenshot run draws), so its figure is the
// time per frame.
//   stage_idle_cpu_bench [--headless] [--seconds S]
#include <SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "stage/app/Application.h"
#include "stage/app/View.h"
#include "stage/render/OffscreenRenderer.h"
#include "stage/render/Texture2D.h"
#include "stage/scene/Director.h"
#include "stage/scene/LayerColor.h"
#include "stage/scene/Scene.h"
#include "stage/sprites/Sprite.h"

namespace {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

stage::Texture2D* checkerTexture() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) pixels[y * 128 + x] = ((x ^ y) & 16) ? 0xFF40C0FFu : 0xFFFF4020u;
    auto* texture = new stage::Texture2D();
    texture->initWithSurface(surface);
    SDL_FreeSurface(surface);
    texture->autorelease();
    return texture;
}

class StillApp : public stage::Application {
  public:
    bool applicationDidFinishLaunching() override {
        stage::View* view = stage::View::create("still screen");
        if (!view) return false;
        // Only the last frame would be read back, as in a screenshot run.
        if (stage::OffscreenRenderer* offscreen = view->getOffscreenRenderer())
            offscreen->setCapture(stage::OffscreenRenderer::Capture::NONE);
        stage::Director* director = stage::Director::getInstance();
        director->setDesignResolutionSize(960.f, 640.f, stage::ResolutionPolicy::SHOW_ALL);
        stage::Scene* scene = stage::Scene::create();
        scene->addChild(stage::LayerColor::create(stage::Color4B(30, 40, 70, 255)));
        stage::Texture2D* texture = checkerTexture();
        for (int i = 0; i < 12; ++i) {
            stage::Sprite* sprite = stage::Sprite::createWithTexture(texture);
            sprite->setPosition(80.f + 70.f * i, 320.f + (i % 2 ? 100.f : -100.f));
            sprite->setRotation(15.f * i);
            scene->addChild(sprite);
        }
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

void measure(bool headless, double seconds, bool drawEveryFrame) {
    StillApp app;
    stage::RunOptions options;
    options.headless = headless;
    options.offscreenRendering = headless;
    options.seconds = seconds;
    options.drawEveryFrame = drawEveryFrame;
    double cpuBefore = cpuSeconds();
    auto wallBefore = SDL_GetPerformanceCounter();
    app.run(options);
    double cpu = cpuSeconds() - cpuBefore;
    double wall =
        static_cast<double>(SDL_GetPerformanceCounter() - wallBefore) / SDL_GetPerformanceFrequency();
    unsigned frames = app.getFramesRun();
    std::printf(
        "still screen, %s, %s: %u frames in %.2f s, cpu %.2f s = %.0f%% of one core, %.3f ms a frame\n",
        headless ? "headless" : "windowed", drawEveryFrame ? "every frame drawn" : "unchanged frames skipped",
        frames, wall, cpu, 100.0 * cpu / wall, frames ? 1000.0 * cpu / frames : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    double seconds = 5.0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) headless = true;
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::atof(argv[++i]);
    }
    measure(headless, seconds, true);
    measure(headless, seconds, false);
    return 0;
}
