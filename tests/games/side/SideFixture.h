#pragma once

// A headless scene standing in for the game scene, over a data centre in a private folder (its own
// key-value defaults and store, the record already transferred to the store), with a recording audio
// engine and a log capture. The data centre and the war road are the process's one, so each test sets
// what it reads.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/DataCenter.h"
#include "data/Ledger.h"
#include "data/UserDefaultSQL.h"
#include "stage/audio/AudioEngine.h"
#include "stage/audio/RecordingAudioEngine.h"
#include "stage/base/Log.h"
#include "stage/platform/FileUtils.h"
#include "stage/platform/UserDefault.h"
#include "stage/render/TextureCache.h"
#include "stage/scene/Scene.h"
#include "stage/storage/LocalStorage.h"
#include "stage/testing/Harness.h"
#include "utils/Util.h"

class SideFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("brimvale-side-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        stage::FileUtils& files = stage::FileUtils::getInstance();
        savedWritable = files.getWritablePath();
        files.setWritablePath(root.string() + "/");
        stage::UserDefault::setFilePath((root / stage::UserDefault::FILE_NAME).string());
        stage::localStorageFree();
        UserDefaultSQL::getInstance()->open();
        UserDefaultSQL::getInstance()->setIntegerForKey("transfers", 2);
        auto engine = std::make_unique<stage::RecordingAudioEngine>();
        audio = engine.get();
        stage::AudioEngine::setInstance(std::move(engine));
        stage::Log::addSink(logs);
        centre = DataCenter::sharedCenter();
        setPlayer(100000, 0);
        srand48(1234);
        harness.runScene(scene);
    }

    void TearDown() override {
        stage::Log::removeSink(logs);
        stage::AudioEngine::end();
        stage::TextureCache::getInstance()->removeAllTextures();
        stage::localStorageFree();
        stage::UserDefault::setFilePath("");
        stage::FileUtils::getInstance().setWritablePath(savedWritable);
        std::filesystem::remove_all(root);
    }

    // The player record as the store holds it, read into the data centre.
    void setPlayer(int64_t chips, int64_t xp) {
        UserDefaultSQL* store = UserDefaultSQL::getInstance();
        store->setStringForKey("chips", Util::int2Str(chips));
        store->setStringForKey("exp", Util::int2Str(xp));
        store->setStringForKey("gems", "10");
        store->setStringForKey("time", "0");
        centre->_read();
    }

    // What a restart of the game would find.
    int64_t storedChips() {
        return Util::atollEx(UserDefaultSQL::getInstance()->getStringForKey("chips", ""));
    }

    int soundsNamed(const std::string& name) const {
        int n = 0;
        for (const stage::AudioRecord& r : audio->recordsOf(stage::AudioRecord::Kind::PlayEffect))
            if (r.name == name || r.name == name + ".mp3") ++n;
        return n;
    }
    bool logged(const std::string& text) const { return logs->contains(text); }
    size_t cloudSaves() const { return logs->count("name:saveGameData"); }
    // The ledger's entries of that reason, oldest first.
    static std::vector<LedgerEntry> entriesOf(const std::string& reason) {
        std::vector<LedgerEntry> found;
        for (const LedgerEntry& entry : Ledger::latest(Ledger::kKept))
            if (entry.reason == reason) found.push_back(entry);
        return found;
    }

    std::filesystem::path root;
    stage::testing::Harness harness{stage::Size(1920, 1280)};
    stage::Scene* scene = stage::Scene::create();
    stage::RecordingAudioEngine* audio = nullptr;
    DataCenter* centre = nullptr;
    std::shared_ptr<stage::CaptureLogSink> logs = std::make_shared<stage::CaptureLogSink>();

  private:
    std::string savedWritable;
};
