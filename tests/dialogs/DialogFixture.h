#pragma once

// A headless screen over the generated asset pack (the low-resolution set, as a phone of this size
// loads it), with key-value defaults and a store in a fresh folder, a recording audio engine, a
// scripted host behind the bridge and a log capture. The data centre is the process's one: a test
// sets the amounts it reads.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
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
#include "stage/scene/Scene.h"
#include "stage/storage/LocalStorage.h"
#include "stage/testing/Harness.h"

class DialogFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("brimvale-dialogs-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        stage::FileUtils& files = stage::FileUtils::getInstance();
        savedWritable = files.getWritablePath();
        savedSearchPaths = files.getSearchPaths();
        files.setWritablePath(root.string() + "/");
        files.setDefaultResourceRootPath(BRIMVALE_ASSETS);
        files.setSearchPaths({"", "sd", "sfx", "psx"});  // as the start-up sets them
        harness.director()->setContentScaleFactor(0.5f);
        stage::UserDefault::setFilePath((root / stage::UserDefault::FILE_NAME).string());
        stage::localStorageFree();
        UserDefaultSQL::getInstance()->open();
        auto engine = std::make_unique<stage::RecordingAudioEngine>();
        audio = engine.get();
        stage::AudioEngine::setInstance(std::move(engine));
        stage::Log::setStderrEnabled(false);
        stage::Log::addSink(logs);
        stage::MissingAsset::reset();
        stage::MainThreadQueue::getInstance().clear();
        stage::MainThreadQueue::getInstance().setMainThread(std::this_thread::get_id());
        Dispather::setTransport(host);
        centre = DataCenter::sharedCenter();
        centre->_read();  // amounts change only once the player record is loaded
        harness.runScene(scene);
    }

    void TearDown() override {
        for (const char* name : {"getUUID", "review", "email"}) Dispather::reset(name);
        Dispather::setTransport(nullptr);
        stage::MainThreadQueue::getInstance().clear();
        stage::Log::removeSink(logs);
        stage::Log::setStderrEnabled(true);
        stage::AudioEngine::end();
        stage::TextureCache::getInstance()->removeAllTextures();
        stage::localStorageFree();
        stage::UserDefault::setFilePath("");
        stage::FileUtils& files = stage::FileUtils::getInstance();
        files.setSearchPaths(savedSearchPaths);
        files.setDefaultResourceRootPath("");
        files.setWritablePath(savedWritable);
        std::filesystem::remove_all(root);
    }

    // The effects asked for since the last clear, by name as given ("sfx/button.mp3").
    std::vector<std::string> effects() const {
        std::vector<std::string> names;
        for (const auto& r : audio->recordsOf(stage::AudioRecord::Kind::PlayEffect)) names.push_back(r.name);
        return names;
    }

    std::vector<std::string> missingAssets() const {
        std::vector<std::string> missing;
        for (const std::string& line : logs->lines())
            if (line.find("missing asset") != std::string::npos) missing.push_back(line);
        return missing;
    }

    std::filesystem::path root;
    stage::testing::Harness harness{stage::Size(1920, 1280)};
    stage::Scene* scene = stage::Scene::create();
    stage::RecordingAudioEngine* audio = nullptr;
    std::shared_ptr<ScriptedHost> host = std::make_shared<ScriptedHost>();
    std::shared_ptr<stage::CaptureLogSink> logs = std::make_shared<stage::CaptureLogSink>();
    DataCenter* centre = nullptr;

  private:
    std::string savedWritable;
    std::vector<std::string> savedSearchPaths;
};
