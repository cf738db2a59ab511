#pragma once

// A headless scene over a data centre in a private folder (its own key-value defaults and store),
// with a recording audio engine and a log capture. The data centre is the process's one, so each test
// sets the amounts it reads.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/DataCenter.h"
#include "data/UserDefaultSQL.h"
#include "stage/audio/AudioEngine.h"
#include "stage/audio/RecordingAudioEngine.h"
#include "stage/base/Log.h"
#include "stage/platform/FileUtils.h"
#include "stage/platform/UserDefault.h"
#include "stage/scene/Scene.h"
#include "stage/storage/LocalStorage.h"
#include "stage/testing/Harness.h"
#include "tests/support/TempDir.h"

class LobbyFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        stage::FileUtils& files = stage::FileUtils::getInstance();
        savedWritable = files.getWritablePath();
        files.setWritablePath(root.string() + "/");
        stage::UserDefault::setFilePath((root / stage::UserDefault::FILE_NAME).string());
        stage::localStorageFree();
        UserDefaultSQL::getInstance()->open();
        auto engine = std::make_unique<stage::RecordingAudioEngine>();
        audio = engine.get();
        stage::AudioEngine::setInstance(std::move(engine));
        stage::Log::addSink(logs);
        centre = DataCenter::sharedCenter();
        centre->_read();  // amounts change only once the player record is loaded
        harness.runScene(scene);
    }

    void TearDown() override {
        stage::Log::removeSink(logs);
        stage::AudioEngine::end();
        stage::localStorageFree();
        stage::UserDefault::setFilePath("");
        stage::FileUtils::getInstance().setWritablePath(savedWritable);
    }

    void setAmounts(int64_t chips, int64_t gems) {
        centre->subChips(centre->getChips(), false);
        centre->addChips(chips);
        centre->subGems(centre->getGems(), false);
        centre->addGems(gems);
    }

    testsupport::TempDir temp{"lobby", testsupport::TempDir::Writable::No};
    const std::filesystem::path root = temp.root();
    stage::testing::Harness harness{stage::Size(1920, 1280)};
    stage::Scene* scene = stage::Scene::create();
    stage::RecordingAudioEngine* audio = nullptr;
    DataCenter* centre = nullptr;
    std::shared_ptr<stage::CaptureLogSink> logs = std::make_shared<stage::CaptureLogSink>();

  private:
    std::string savedWritable;
};
