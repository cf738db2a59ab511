// Frames of 500 alpha-blended, rotated and scaled 64 x 64 sprites from one sprite sheet, drawn by the
// offscreen OpenGL renderer at 1920 x 1280. Reports the time per frame and the draw calls per frame.
// Run with SDL_VIDEODRIVER=offscreen; `taskset -c 0,1` for two cores.

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../../support/ScratchDir.h"
#include "stage/base/Log.h"
#include "stage/render/OffscreenRenderer.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "stage/ui/ClippingNode.h"
#include "stage/ui/DrawNode.h"

using namespace stage;

namespace {

constexpr int kWidth = 1920, kHeight = 1280, kSprites = 500, kFrames = 16;

// A 256 x 256 atlas of sixteen 64 x 64 frames (every other one stored rotated) and its plist, in `dir`.
void writeSheet(const std::string& dir) {
    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    std::string frames;
    for (int i = 0; i < kFrames; ++i) {
        int fx = (i % 4) * 64, fy = (i / 4) * 64;
        SDL_Rect r{fx + 4, fy + 4, 56, 56};
        SDL_FillRect(atlas, &r, SDL_MapRGBA(atlas->format, 60 + i * 12, 255 - i * 10, 120, 200));
        char entry[400];
        std::snprintf(
            entry, sizeof entry,
            "<key>f%d.png</key><dict><key>frame</key><string>{{%d,%d},{64,64}}</string><key>offset</key>"
            "<string>{0,0}</string><key>rotated</key><%s/><key>sourceSize</key><string>{64,64}</string>"
            "</dict>",
            i, fx, fy, i % 2 ? "true" : "false");
        frames += entry;
    }
    IMG_SavePNG(atlas, (dir + "bench.png").c_str());
    SDL_FreeSurface(atlas);
    std::string plist = "<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
                        "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                        "<key>textureFileName</key><string>bench.png</string></dict></dict></plist>";
    FILE* f = std::fopen((dir + "bench.plist").c_str(), "wb");
    std::fwrite(plist.data(), 1, plist.size(), f);
    std::fclose(f);
}

struct Stage {
    std::unique_ptr<OffscreenRenderer> renderer;
    std::vector<Sprite*> sprites;
    ScratchDir scratch{"render-bench"};

    bool start(OffscreenRenderer::Capture capture, bool clipped = false) {
        Log::setStderrEnabled(false);
        renderer.reset(OffscreenRenderer::create(kWidth, kHeight));
        if (!renderer) return false;
        renderer->setCapture(capture);
        Director* d = Director::getInstance();
        d->reset();
        d->setFrameSize(kWidth, kHeight);
        d->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::SHOW_ALL);
        d->setRenderer(renderer.get());
        writeSheet(scratch.folder());
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(scratch.path("bench.plist"));
        Scene* scene = Scene::create();
        Node* parent = scene;
        if (clipped) {  // the sprites inside one round clipping node, as a badge's avatar is
            DrawNode* disc = DrawNode::create();
            disc->drawDot(Vec2(kWidth / 2.f, kHeight / 2.f), 300, Color4F(1, 1, 1, 1));
            parent = ClippingNode::create(disc);
            scene->addChild(parent);
        }
        std::mt19937 random(42);
        std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight), angle(0, 360), scale(0.5f, 2.0f);
        for (int i = 0; i < kSprites; ++i) {
            Sprite* s = Sprite::createWithSpriteFrameName("f" + std::to_string(i % kFrames) + ".png");
            s->setPosition(x(random), y(random));
            s->setRotation(angle(random));
            s->setScale(scale(random));
            s->setOpacity(220);
            parent->addChild(s);
            sprites.push_back(s);
        }
        d->runWithScene(scene);
        return true;
    }
    void frame() {
        for (Sprite* s : sprites) s->setRotation(s->getRotation() + 1.5f);  // transforms change every frame
        Director::getInstance()->mainLoop();
    }
    ~Stage() {
        Director::getInstance()->reset();
        Director::getInstance()->setRenderer(nullptr);
        SpriteFrameCache::getInstance()->removeSpriteFrames();
    }
};

void run(benchmark::State& state, OffscreenRenderer::Capture capture, bool clipped = false) {
    Stage stage;
    if (!stage.start(capture, clipped)) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    stage.frame();  // uploads the atlas
    for (auto _ : state) stage.frame();
    state.counters["draw_calls"] = stage.renderer->getDrawCallsLastFrame();
    state.counters["sprites"] = kSprites;
    state.SetLabel(stage.renderer->getBackendName());
}

// Each frame waited for (one pixel read back) before the next: drawing time, as a window would see it.
void BM_Frame500Sprites(benchmark::State& state) {
    run(state, OffscreenRenderer::Capture::FINISH);
}
// The same plus reading the whole 1920 x 1280 frame back to memory (screenshots, pixel probes).
void BM_Frame500SpritesReadBack(benchmark::State& state) {
    run(state, OffscreenRenderer::Capture::FRAME);
}

}  // namespace

// The 500 sprites inside a round clipping node: what stencil clipping through render targets costs.
void BM_Frame500SpritesClipped(benchmark::State& state) {
    run(state, OffscreenRenderer::Capture::FINISH, true);
}

BENCHMARK(BM_Frame500SpritesClipped)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Frame500Sprites)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Frame500SpritesReadBack)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_MAIN();
