#pragma once

// The lobby's fixture (a headless scene over a data centre in a private folder, recording audio, a
// log capture) over the generated asset pack, in its low-resolution set as a phone of this size
// loads it, with a scripted host behind the bridge.

#include <memory>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "ScriptedHost.h"
#include "bridge/Dispather.h"
#include "stage/base/MainThreadQueue.h"
#include "stage/formats/MissingAsset.h"
#include "stage/render/TextureCache.h"
#include "stage/scene/Director.h"

class DialogFixture : public LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        stage::FileUtils& files = stage::FileUtils::getInstance();
        savedSearchPaths = files.getSearchPaths();
        files.setDefaultResourceRootPath(BRIMVALE_ASSETS);
        files.setSearchPaths({"", "sd", "sfx", "psx"});  // as the start-up sets them
        harness.director()->setContentScaleFactor(0.5f);
        stage::Log::setStderrEnabled(false);
        stage::MissingAsset::reset();
        stage::MainThreadQueue::getInstance().clear();
        stage::MainThreadQueue::getInstance().setMainThread(std::this_thread::get_id());
        Dispather::setTransport(host);
    }

    void TearDown() override {
        for (const char* name : {"getUUID", "review", "email"}) Dispather::reset(name);
        Dispather::setTransport(nullptr);
        stage::MainThreadQueue::getInstance().clear();
        stage::Log::setStderrEnabled(true);
        stage::TextureCache::getInstance()->removeAllTextures();
        stage::FileUtils& files = stage::FileUtils::getInstance();
        files.setSearchPaths(savedSearchPaths);
        files.setDefaultResourceRootPath("");
        LobbyFixture::TearDown();
    }

    // The effects asked for since the last clear, by file name ("sfx/button.mp3").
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

    std::shared_ptr<ScriptedHost> host = std::make_shared<ScriptedHost>();

  private:
    std::vector<std::string> savedSearchPaths;
};
