#pragma once

// The lobby's fixture (a headless scene over a data centre in a private folder, recording audio, a
// log capture) over the generated asset pack, in its low-resolution set as a phone of this size
// loads it, with a scripted host behind the bridge, and where nodes are on screen.

#include <memory>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "ScriptedHost.h"
#include "bridge/Dispather.h"
#include "stage/base/MainThreadQueue.h"
#include "stage/base/Rect.h"
#include "stage/formats/MissingAsset.h"
#include "stage/render/TextureCache.h"
#include "stage/scene/Director.h"
#include "stage/sprites/Sprite.h"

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

    // Where the node's box is on screen (nodes that are not rotated).
    static stage::Rect screenBox(const stage::Node* node) {
        const stage::Size size = node->getContentSize();
        const stage::Vec2 low = node->convertToWorldSpace(stage::Vec2(0, 0));
        const stage::Vec2 high = node->convertToWorldSpace(stage::Vec2(size.width, size.height));
        return stage::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    }

    static bool encloses(const stage::Rect& outer, const stage::Rect& inner) {
        return outer.containsPoint(stage::Vec2(inner.getMinX(), inner.getMinY())) &&
               outer.containsPoint(stage::Vec2(inner.getMaxX(), inner.getMaxY()));
    }

    // The first sprite on screen drawn from the image file, or nullptr.
    stage::Sprite* spriteOfFile(const std::string& file) const {
        const stage::Texture2D* texture = stage::TextureCache::getInstance()->addImage(file);
        for (stage::Sprite* sprite : harness.findAllByType<stage::Sprite>())
            if (texture && sprite->getTexture() == texture) return sprite;
        return nullptr;
    }

    std::shared_ptr<ScriptedHost> host = std::make_shared<ScriptedHost>();

  private:
    std::vector<std::string> savedSearchPaths;
};
