#include <gtest/gtest.h>

#include <memory>

#include "stage/render/OffscreenRenderer.h"
#include "stage/render/SdlRenderer.h"
#include "stage/scene/Director.h"
#include "stage/scene/LayerColor.h"
#include "stage/scene/Scene.h"

namespace stage {
namespace {

// The window backend, on a hidden window of the offscreen driver: it follows the window's size.
TEST(WindowRenderer, DrawsIntoTheCallersWindowAndFollowsItsSize) {
    std::unique_ptr<OffscreenRenderer> keepVideo(OffscreenRenderer::create(8, 8));  // starts SDL video
    ASSERT_TRUE(keepVideo);
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 100, 50, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    ASSERT_NE(window, nullptr);
    std::unique_ptr<SdlRenderer> renderer(SdlRenderer::createForWindow(window));
    ASSERT_TRUE(renderer);
    Director* d = Director::getInstance();
    d->reset();
    d->setFrameSize(100, 50);
    d->setDesignResolutionSize(200, 100, ResolutionPolicy::SHOW_ALL);
    d->setRenderer(renderer.get());
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    d->runWithScene(scene);
    d->mainLoop();
    EXPECT_EQ(renderer->getDrawCallsLastFrame(), 1u);
    EXPECT_EQ(renderer->designToPixels(Vec2(200, 100)), Vec2(100, 0));
    SDL_SetWindowSize(window, 200, 100);  // the runtime resizes the frame with the window
    d->setFrameSize(200, 100);
    d->mainLoop();
    EXPECT_EQ(renderer->getOutputWidth(), 200);
    EXPECT_EQ(renderer->designToPixels(Vec2(200, 100)), Vec2(200, 0));
    d->reset();
    d->setRenderer(nullptr);
    renderer.reset();
    SDL_DestroyWindow(window);
}

}  // namespace
}  // namespace stage
