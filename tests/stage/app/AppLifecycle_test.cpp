/*
 * Checks what the application does when its host takes the drawing surface away, gives it back,
 * runs short of memory, or pauses and resumes it. The fixture never calls run(): it creates an
 * offscreen view itself, steps the director's main loop by hand and calls the app's methods
 * directly, or posts events to AppLifecycle and delivers them. Results are read from the last
 * rendered picture, the director's frame counters and the shared texture and sprite sheet caches.
 * Since the director, the view and the caches are process-wide, TearDown has to empty them after
 * each test.
 */
#include "stage/app/AppLifecycle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "stage/app/Application.h"
#include "stage/app/View.h"
#include "stage/events/EventDispatcher.h"
#include "stage/events/EventListenerKeyboard.h"
#include "stage/platform/FileUtils.h"
#include "stage/render/Image.h"
#include "stage/render/OffscreenRenderer.h"
#include "stage/render/TextureCache.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "stage/testing/RenderFixtures.h"
#include "tests/support/ErrorLines.h"
#include "tests/support/TempDir.h"

namespace {

using stage::AppLifecycle;

// A sprite sheet of one 8 x 8 frame named frame, on atlas.
std::string sheet(const std::string& frame, const std::string& atlas) {
    // The one frame starts at the atlas's origin. The atlas is given by bare file name, which is
    // also the key under which its texture is later looked up in the cache.
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict><key>" + frame +
           "</key><dict><key>frame</key><string>{{0,0},{8,8}}</string><key>offset</key><string>{0,0}</string>"
           "<key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string></dict></dict>"
           "<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</"
           "key><string>" +
           atlas + "</string></dict></dict></plist>";
}
using Event = stage::AppLifecycle::Event;

// Notes its background and foreground hooks in order and, in them, stops and starts the director's
// animation, so a test can see both that a hook ran and that it took effect.
class RecordingApp : public stage::Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {
        calls.push_back("background");
        stage::Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        calls.push_back("foreground");
        stage::Director::getInstance()->startAnimation();
    }
    std::vector<std::string> calls;
};

// An offscreen view drawing a scene of sprites made from PNG files; frames stepped by the test.
class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        stage::Director::getInstance()->reset();
        // Lets the tests name files as "left.png" without a folder; the same short names then
        // serve as texture cache keys.
        stage::FileUtils::getInstance().setDefaultResourceRootPath(temp.root().string());
        // Two colour channels grow with x and y, so a shifted or mirrored picture would not
        // compare equal. The largest value is 39 x 6 = 234, which fits in 8 bits and cannot spill
        // into the next channel.
        stage::fixtures::writePng(temp.path("left.png"), 40, 40, [](int x, int y) {
            return 0xFF0000FFu | ((x * 6u) << 16) | ((y * 6u) << 8);
        });
        stage::fixtures::writeSolidPng(temp.path("right.png"), 40, 40, 0x20C040FF);
        // Written here but not loaded: no sprite uses it, so the cache holds two textures after
        // SetUp.
        stage::fixtures::writeSolidPng(temp.path("spare.png"), 8, 8, 0x000000FF);
        stage::RunOptions options;
        options.headless = true;
        options.offscreenRendering = true;
        options.frameWidth = 160;
        options.frameHeight = 100;
        // The options have to be in place before create(), which takes only a title.
        stage::View::configure(options, stage::SurfaceAttributes());
        // A failed ASSERT in SetUp keeps the test body from running, so the bodies may use the
        // view and the scene without checking them.
        ASSERT_TRUE(stage::View::create("lifecycle"));
        // The design size equals the 160 x 100 frame, so one design unit is one pixel.
        stage::Director::getInstance()->setDesignResolutionSize(160, 100, stage::ResolutionPolicy::SHOW_ALL);
        scene = stage::Scene::create();
        for (auto [file, x] : {std::pair<const char*, float>{"left.png", 40}, {"right.png", 110}}) {
            stage::Sprite* sprite = stage::Sprite::create(file);
            ASSERT_TRUE(sprite) << file;
            sprite->setPosition(stage::Vec2(x, 50));
            scene->addChild(sprite);
        }
        stage::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        AppLifecycle::getInstance().clear();
        stage::Director::getInstance()->reset();
        stage::View::destroyInstance();
        // Puts back plain headless options without offscreen rendering, so that later tests in
        // this process do not inherit this fixture's.
        stage::RunOptions headless;
        headless.headless = true;
        stage::View::configure(headless, stage::SurfaceAttributes());
        stage::TextureCache::getInstance()->removeAllTextures();
        stage::SpriteFrameCache::getInstance()->removeSpriteFrames();
        stage::FileUtils::getInstance().setAssetSource(nullptr);
    }
    // Copies the pixels out, 4 bytes each, because a picture taken before the surface is lost is
    // compared with one taken after. Empty when no frame has been drawn yet. Call it only while
    // there is a surface: getOffscreenRenderer() returns null without one.
    static std::vector<uint8_t> screenshot() {
        stage::Image* frame = stage::View::getInstance()->getOffscreenRenderer()->getLastFrame();
        if (!frame) return {};
        const uint8_t* data = frame->getData();
        return std::vector<uint8_t>(data, data + size_t(frame->getWidth()) * size_t(frame->getHeight()) * 4);
    }
    // Goes straight to the director's main loop, so nothing here waits for a clock.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) stage::Director::getInstance()->mainLoop();
    }

    testsupport::TempDir temp{"lifecycle", testsupport::TempDir::Writable::No};
    RecordingApp app;
    stage::Scene* scene = nullptr;
};

TEST_F(LifecycleTest, ASurfaceLostAndMadeAgainDrawsNothingMeanwhileAndThenTheSamePicture) {
    frames(2);
    const std::vector<uint8_t> before = screenshot();
    ASSERT_FALSE(before.empty());
    stage::Director* director = stage::Director::getInstance();
    app.loseSurface();
    EXPECT_EQ(stage::View::getInstance()->getOffscreenRenderer(), nullptr) << "the renderer went with it";
    // Read after the loss, so that anything drawn from here on shows up as a difference.
    const unsigned drawn = director->getFramesDrawn();
    frames(5);
    // Asking for a picture directly must draw no more than the loop does.
    director->drawCurrentFrame();
    EXPECT_EQ(director->getFramesDrawn(), drawn) << "nothing is drawn without a surface";
    // 2 frames before the loss and 5 during it.
    EXPECT_EQ(director->getTotalFrames(), 7u) << "the game itself runs on";
    // Reads the textures again and draws one picture before returning, without a main loop pass.
    app.restoreSurface();
    std::string log;
    for (const std::string& line : temp.log().lines()) log += line + "\n";
    // Two: left.png and right.png, the textures in the cache.
    EXPECT_NE(log.find("drawing surface back, 2 textures read again"), std::string::npos) << log;
    EXPECT_EQ(director->getFramesDrawn(), drawn + 1) << "drawn at once, as it stands";
    EXPECT_EQ(screenshot(), before);
    frames(1);
    EXPECT_EQ(director->getFramesDrawn(), drawn + 2);
}

// What comes back is read from the texture's file again, not kept from before.
TEST_F(LifecycleTest, TexturesAreReadAgainFromTheirFilesWhenTheSurfaceComesBack) {
    frames(1);
    stage::OffscreenRenderer* renderer = stage::View::getInstance()->getOffscreenRenderer();
    // Establishes the old colour first, so that the last check proves a change.
    ASSERT_EQ(renderer->pixelAtDesign(stage::Vec2(110, 50)), 0x20C040FFu);
    app.loseSurface();
    // Rewritten while the surface is gone; a copy of the pixels kept in memory would bring the old
    // colour back.
    stage::fixtures::writeSolidPng(temp.path("right.png"), 40, 40, 0xC02040FF);
    app.restoreSurface();
    // The earlier renderer went with the surface, so its pointer must not be used again; fetch the
    // new one.
    renderer = stage::View::getInstance()->getOffscreenRenderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->pixelAtDesign(stage::Vec2(110, 50)), 0xC02040FFu);
}

TEST_F(LifecycleTest, LowMemoryReleasesOnlyTexturesNoNodeUses) {
    auto* cache = stage::TextureCache::getInstance();
    ASSERT_TRUE(cache->addImage("spare.png"));
    // left.png and right.png from SetUp, and spare.png.
    ASSERT_EQ(cache->getTextureCount(), 3u);
    app.lowMemory();
    EXPECT_EQ(cache->getTextureCount(), 2u);
    EXPECT_EQ(cache->getTextureForKey("spare.png"), nullptr);
    EXPECT_NE(cache->getTextureForKey("left.png"), nullptr);
    EXPECT_NE(cache->getTextureForKey("right.png"), nullptr);
    scene->removeAllChildren();
    frames(1);  // the autorelease pool lets go of them
    app.lowMemory();
    EXPECT_EQ(cache->getTextureCount(), 0u) << "once the sprites are gone so are their textures";
}

TEST_F(LifecycleTest, LowMemoryDropsOnlySpriteSheetsWhoseAtlasNoNodeDrawsFrom) {
    // Makes used.png with used.plist and frame used-frame, and the same three for unused; the
    // sheets differ only in whether a sprite draws from them.
    for (const char* name : {"used", "unused"}) {
        stage::fixtures::writeSolidPng(temp.path(std::string(name) + ".png"), 8, 8, 0xFFFFFFFF);
        stage::fixtures::writeText(temp.path(std::string(name) + ".plist"),
                                   sheet(std::string(name) + "-frame", std::string(name) + ".png"));
    }
    auto* sheets = stage::SpriteFrameCache::getInstance();
    ASSERT_TRUE(sheets->addSpriteFramesWithFile("used.plist"));
    ASSERT_TRUE(sheets->addSpriteFramesWithFile("unused.plist"));
    stage::Sprite* sprite = stage::Sprite::createWithSpriteFrameName("used-frame");
    ASSERT_TRUE(sprite);
    scene->addChild(sprite);
    frames(1);  // as on a phone: the call comes between frames, the autorelease pool drained
    app.lowMemory();
    EXPECT_TRUE(sheets->hasSpriteFrame("used-frame"));
    EXPECT_TRUE(sheets->isSpriteFramesWithFileLoaded("used.plist"));
    EXPECT_FALSE(sheets->hasSpriteFrame("unused-frame"));
    EXPECT_FALSE(sheets->isSpriteFramesWithFileLoaded("unused.plist")) << "loading it again reads it again";
    auto* textures = stage::TextureCache::getInstance();
    EXPECT_NE(textures->getTextureForKey("used.png"), nullptr);
    EXPECT_EQ(textures->getTextureForKey("unused.png"), nullptr);
    EXPECT_NE(textures->getTextureForKey("left.png"), nullptr);
    // The sheet must also be forgotten as loaded, or this call could skip the file and the frame
    // would stay missing.
    ASSERT_TRUE(sheets->addSpriteFramesWithFile("unused.plist"));
    EXPECT_TRUE(sheets->hasSpriteFrame("unused-frame"));
}

TEST_F(LifecycleTest, EventsPostedFromAnyThreadRunInOrderOnTheMainThreadAlsoWhilePaused) {
    int backs = 0;
    auto* listener = stage::EventListenerKeyboard::create();
    listener->onKeyReleased = [&backs](stage::EventKeyboard::KeyCode code, stage::Event*) {
        if (code == stage::EventKeyboard::KeyCode::KEY_BACK) ++backs;
    };
    stage::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                 scene);
    // Stands in for the thread on which a platform reports its events. post() only queues them:
    // the hooks run later, inside deliver(), on the thread that calls it.
    std::thread host([] {
        for (Event e : {Event::Pause, Event::Pause, Event::SurfaceLost, Event::LowMemory, Event::SurfaceReady,
                        Event::Resume, Event::BackKey})
            AppLifecycle::getInstance().post(e);
    });
    // Joining first means that all seven events are queued and that app.calls can be read without
    // a race.
    host.join();
    EXPECT_TRUE(app.calls.empty()) << "nothing runs on the posting thread";
    // Counts events taken from the queue, not hooks run: the repeated Pause is one of the 7
    // although it changes nothing.
    EXPECT_EQ(AppLifecycle::getInstance().deliver(&app), 7u);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}))
        << "a second pause is no change";
    // The surface was lost and made ready between Pause and Resume, so both were handled while the
    // animation was stopped.
    EXPECT_FALSE(app.isSurfaceLost());
    EXPECT_TRUE(stage::Director::getInstance()->isAnimating());
    frames(1);
    EXPECT_EQ(backs, 1);
}

}  // namespace
