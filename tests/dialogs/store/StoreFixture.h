#pragma once

// A headless 1920 x 1280 screen over the generated asset pack, a data centre with its own key-value
// defaults and store in a private folder, the scripted host on the bridge, a recording audio engine
// and a log capture. The data centre is the process's one, so each test sets the amounts it reads.

#include <gtest/gtest.h>
#include <json/json.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ScriptedHost.h"
#include "bridge/Dispather.h"
#include "data/DataCenter.h"
#include "data/UserDefaultSQL.h"
#include "stage/audio/AudioEngine.h"
#include "stage/audio/RecordingAudioEngine.h"
#include "stage/base/Log.h"
#include "stage/base/MainThreadQueue.h"
#include "stage/platform/FileUtils.h"
#include "stage/platform/UserDefault.h"
#include "stage/render/MissingAsset.h"
#include "stage/render/TextureCache.h"
#include "stage/scene/Director.h"
#include "stage/scene/Node.h"
#include "stage/scene/Scene.h"
#include "stage/storage/LocalStorage.h"
#include "stage/testing/Harness.h"

class StoreFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("brimvale-store-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        stage::FileUtils& files = stage::FileUtils::getInstance();
        savedWritable = files.getWritablePath();
        savedSearchPaths = files.getSearchPaths();
        files.setWritablePath(root.string() + "/");
        const std::string pack = STORE_ASSET_PACK;
        files.setSearchPaths({pack + "/sd", pack + "/sfx", pack});
        harness.director()->setContentScaleFactor(0.5f);
        stage::UserDefault::setFilePath((root / stage::UserDefault::FILE_NAME).string());
        stage::localStorageFree();
        UserDefaultSQL::getInstance()->open();
        host = std::make_shared<ScriptedHost>();
        Dispather::setTransport(host);
        auto& queue = stage::MainThreadQueue::getInstance();
        queue.clear();
        queue.setMainThread(std::this_thread::get_id());
        auto engine = std::make_unique<stage::RecordingAudioEngine>();
        audio = engine.get();
        stage::AudioEngine::setInstance(std::move(engine));
        stage::MissingAsset::reset();
        stage::Log::addSink(logs);
        centre = DataCenter::sharedCenter();
        centre->setPurchaseCallback(nullptr);
        setAmounts(1000, 5);
        host->clear();
        harness.runScene(scene);
    }

    void TearDown() override {
        EXPECT_EQ(logs->count("missing asset"), 0u) << "every picture and sound named is in the pack";
        Dispather::reset("buy");
        centre->setPurchaseCallback(nullptr);
        stage::Log::removeSink(logs);
        stage::AudioEngine::end();
        Dispather::setTransport(nullptr);
        stage::MainThreadQueue::getInstance().clear();
        stage::TextureCache::getInstance()->removeAllTextures();
        stage::localStorageFree();
        stage::UserDefault::setFilePath("");
        stage::FileUtils& files = stage::FileUtils::getInstance();
        files.setSearchPaths(savedSearchPaths);
        files.setWritablePath(savedWritable);
        std::filesystem::remove_all(root);
    }

    // A loaded player record with these amounts (as the configuration scene leaves it).
    void setAmounts(int64_t chips, int64_t gems) {
        UserDefaultSQL::getInstance()->setIntegerForKey("transfers", 2);
        Json::Value record;
        record["chips"] = std::to_string(chips);
        record["gems"] = std::to_string(gems);
        record["exp"] = "0";
        record["nbss"] = "0";
        centre->readEx(record);
    }

    // The host reports a message on its own thread, as it does on the device, then the main thread
    // runs what was queued.
    void hostSends(const std::string& name, const Json::Value& params) {
        std::thread([this, name, params] { host->send(name, params); }).join();
        drain();
    }
    static void drain() {
        while (stage::MainThreadQueue::getInstance().drain() > 0) {
        }
    }

    // Taps the centre of a node, in the design area.
    void tapOn(const stage::Node* node) {
        const stage::Size size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(stage::Vec2(size.width / 2, size.height / 2)));
    }

    int sounds(const std::string& name) const {
        int n = 0;
        for (const stage::AudioRecord& r : audio->recordsOf(stage::AudioRecord::Kind::PlayEffect))
            if (r.name.find(name + ".mp3") != std::string::npos) ++n;
        return n;
    }

    bool isOnScreen(const stage::Node* node) const {
        for (const stage::Node* n = node; n; n = n->getParent())
            if (n == scene) return true;
        return false;
    }

    stage::UserDefault* defaults() { return stage::UserDefault::getInstance(); }

    std::filesystem::path root;
    stage::testing::Harness harness{stage::Size(1920, 1280)};
    stage::Scene* scene = stage::Scene::create();
    std::shared_ptr<ScriptedHost> host;
    stage::RecordingAudioEngine* audio = nullptr;
    DataCenter* centre = nullptr;
    std::shared_ptr<stage::CaptureLogSink> logs = std::make_shared<stage::CaptureLogSink>();

  private:
    std::string savedWritable;
    std::vector<std::string> savedSearchPaths;
};
