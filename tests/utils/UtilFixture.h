#pragma once

// What the Util tests share: a headless director with a scene, key-value defaults in a fresh folder,
// a recording audio engine and a log capture. Everything is put back at the end.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "stage/audio/AudioEngine.h"
#include "stage/audio/RecordingAudioEngine.h"
#include "stage/base/Log.h"
#include "stage/platform/FileUtils.h"
#include "stage/platform/UserDefault.h"
#include "stage/render/TextureCache.h"
#include "stage/scene/Scene.h"
#include "stage/testing/Harness.h"
#include "tests/support/TempDir.h"

class UtilFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        stage::FileUtils& files = stage::FileUtils::getInstance();
        savedWritable = files.getWritablePath();
        savedSearchPaths = files.getSearchPaths();
        files.setWritablePath(root.string());
        stage::UserDefault::setFilePath((root / stage::UserDefault::FILE_NAME).string());
        auto engine = std::make_unique<stage::RecordingAudioEngine>();
        audio = engine.get();
        stage::AudioEngine::setInstance(std::move(engine));
        stage::Log::addSink(logs);
        harness.runScene(scene);
    }

    void TearDown() override {
        stage::Log::removeSink(logs);
        stage::AudioEngine::end();
        stage::TextureCache::getInstance()->removeAllTextures();  // the images made for a test go with it
        stage::FileUtils& files = stage::FileUtils::getInstance();
        files.setSearchPaths(savedSearchPaths);
        files.setWritablePath(savedWritable);
        stage::UserDefault::setFilePath("");
    }

    // Drops what the defaults hold in memory and reads their file again: only flushed values survive.
    static void restartDefaults() { stage::UserDefault::reset(); }

    testsupport::TempDir temp{"util", testsupport::TempDir::Writable::No};
    const std::filesystem::path root = temp.root();
    stage::testing::Harness harness{stage::Size(1920, 1280)};
    stage::Scene* scene = stage::Scene::create();
    stage::RecordingAudioEngine* audio = nullptr;
    std::shared_ptr<stage::CaptureLogSink> logs = std::make_shared<stage::CaptureLogSink>();

  private:
    std::string savedWritable;
    std::vector<std::string> savedSearchPaths;
};
