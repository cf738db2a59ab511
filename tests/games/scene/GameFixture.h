#pragma once

// A machine's game scene, headless, over a data centre in a private folder (its own key-value
// defaults and store), with the asset pack, a scripted host, recorded audio and the log captured.
// The data centre is the process's one, so each test sets the amounts it reads.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ScriptedHost.h"
#include "bridge/Dispather.h"
#include "data/DataCenter.h"
#include "data/UserDefaultSQL.h"
#include "games/Game.h"
#include "games/SpinBank.h"
#include "games/SpinPanel.h"
#include "korvel/view/ReelRollDown.h"
#include "korvel/view/SlotMachineRollDown.h"
#include "stage/audio/AudioEngine.h"
#include "stage/audio/RecordingAudioEngine.h"
#include "stage/base/Log.h"
#include "stage/base/MainThreadQueue.h"
#include "stage/labels/FontCache.h"
#include "stage/platform/FileUtils.h"
#include "stage/platform/UserDefault.h"
#include "stage/render/TextureCache.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "stage/storage/LocalStorage.h"
#include "stage/testing/Harness.h"
#include "utils/Util.h"
#include "utils/comp/BMFontEx.h"

namespace gametest {

constexpr float kFrame = 1.f / 60.f;

// Rows 1, 2, 3 and 4 across: lines 1 to 4 pay five in a row, 450 x the bet per line.
const std::vector<std::string> kPaying{"1,2,3,4", "1,2,3,4", "1,2,3,4", "1,2,3,4", "1,2,3,4"};
// Nothing lines up on any line.
const std::vector<std::string> kPlain{"1,2,3,4", "5,6,7,8", "1,2,3,4", "5,6,7,8", "9,9,9,9"};

class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("brimvale-game-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        stage::FileUtils& files = stage::FileUtils::getInstance();
        savedWritable = files.getWritablePath();
        savedRoot = files.getDefaultResourceRootPath();
        files.setWritablePath(root.string() + "/");
        files.setDefaultResourceRootPath(ASSET_PACK_DIR);
        Util::setResolution();
        Util::setResouces();
        stage::UserDefault::setFilePath((root / stage::UserDefault::FILE_NAME).string());
        stage::localStorageFree();
        UserDefaultSQL::getInstance()->open();
        auto engine = std::make_unique<stage::RecordingAudioEngine>();
        audio = engine.get();
        stage::AudioEngine::setInstance(std::move(engine));
        stage::Log::setStderrEnabled(false);
        stage::Log::addSink(logs);
        stage::MainThreadQueue::getInstance().clear();
        stage::MainThreadQueue::getInstance().setMainThread(std::this_thread::get_id());
        Dispather::setTransport(host);
        centre = DataCenter::sharedCenter();
        centre->_read();
        setAmounts(10000, 10, 0);
        // The scripted first spins are their own tests.
        store()->setIntegerForKey(Game::kNewbieKey, 4);
        srand48(20261225);
    }

    void TearDown() override {
        harness.reset();
        Dispather::setTransport(nullptr);
        stage::MainThreadQueue::getInstance().clear();
        stage::Log::removeSink(logs);
        stage::Log::setStderrEnabled(true);
        stage::AudioEngine::end();
        stage::SpriteFrameCache::getInstance()->removeSpriteFrames();
        stage::TextureCache::getInstance()->removeAllTextures();
        stage::FontCache::getInstance().clear();
        stage::localStorageFree();
        stage::UserDefault::setFilePath("");
        stage::FileUtils& files = stage::FileUtils::getInstance();
        files.setWritablePath(savedWritable);
        files.setDefaultResourceRootPath(savedRoot);
        std::filesystem::remove_all(root);
    }

    UserDefaultSQL* store() { return UserDefaultSQL::getInstance(); }

    void setAmounts(int64_t chips, int64_t gems, int64_t xp) {
        centre->subChips(centre->getChips(), false);
        centre->addChips(chips);
        centre->subGems(centre->getGems(), false);
        centre->addGems(gems);
        centre->addXp(xp - centre->getXp(), true);
    }

    Game* open(int machine, const std::vector<std::string>& reels = {}) {
        stage::Scene* scene = Game::scene(machine, &game);
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        game->setDebugReels(reels);
        harness->runScene(scene);
        harness->stepFrames(2);
        return game;
    }

    void tapSpin() { harness->tap(game->spinButtonPoint()); }

    bool stepUntil(const std::function<bool()>& done, float limitSeconds = 60.f) {
        unsigned limit = static_cast<unsigned>(limitSeconds * 60.f);
        for (unsigned i = 0; i < limit; ++i) {
            if (done()) return true;
            harness->stepFrames(1);
        }
        return done();
    }

    // Closes every dialog as a player would, until the machine is idle again.
    bool playUntilIdle(float limitSeconds = 200.f) {
        return stepUntil(
            [&] {
                stage::Vec2 at;
                if (game->waitingTap(&at)) harness->tap(at);
                return game->isIdle();
            },
            limitSeconds);
    }

    bool landed(unsigned over) {
        return stepUntil([&] { return game->spinsOver() >= over; });
    }

    // Effects played under that short name ("sfx/button").
    size_t plays(const std::string& name) const {
        size_t n = 0;
        for (const stage::AudioRecord& r : audio->recordsOf(stage::AudioRecord::Kind::PlayEffect))
            n += r.name == name + ".mp3";
        return n;
    }

    size_t spinEvents() const {
        size_t n = 0;
        for (const ScriptedHost::Envelope& e : host->sent("umeng_on_event"))
            n += e.params["eventId"] == "spin";
        return n;
    }

    std::filesystem::path root;
    std::unique_ptr<stage::testing::Harness> harness =
        std::make_unique<stage::testing::Harness>(stage::Size(960, 640));
    stage::RecordingAudioEngine* audio = nullptr;
    DataCenter* centre = nullptr;
    Game* game = nullptr;
    std::shared_ptr<ScriptedHost> host = std::make_shared<ScriptedHost>();
    std::shared_ptr<stage::CaptureLogSink> logs = std::make_shared<stage::CaptureLogSink>();

  private:
    std::string savedWritable;
    std::string savedRoot;
};

}  // namespace gametest
