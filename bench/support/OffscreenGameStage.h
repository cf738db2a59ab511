#pragma once

// A game screen for the frame benchmarks: a private data folder with the player record loaded, the
// offscreen renderer at the design size, the generated asset pack, and a log capture that tells
// whether an asset was missing. Derived stages build their scene and drive it.

#include <cstdlib>
#include <memory>
#include <string>

#include "ScratchDir.h"
#include "data/DataCenter.h"
#include "data/UserDefaultSQL.h"
#include "stage/base/Log.h"
#include "stage/formats/MissingAsset.h"
#include "stage/labels/FontCache.h"
#include "stage/platform/FileUtils.h"
#include "stage/platform/UserDefault.h"
#include "stage/render/OffscreenRenderer.h"
#include "stage/render/TextureCache.h"
#include "stage/scene/Director.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "stage/storage/LocalStorage.h"
#include "utils/Util.h"

class OffscreenGameStage {
  public:
    static constexpr int kWidth = 1920, kHeight = 1280;

    virtual ~OffscreenGameStage() {
        stage::Director* d = stage::Director::getInstance();
        d->reset();
        d->setRenderer(nullptr);
        stage::SpriteFrameCache::getInstance()->removeSpriteFrames();
        stage::TextureCache::getInstance()->removeAllTextures();
        stage::FontCache::getInstance().clear();
        stage::localStorageFree();
        stage::UserDefault::setFilePath("");
        _dir.reset();
        stage::Log::removeSink(_log);
        stage::Log::setStderrEnabled(true);
    }

    virtual void frame() { stage::Director::getInstance()->mainLoop(); }

    void saveFrame(const std::string& path) {
        renderer->setCapture(stage::OffscreenRenderer::Capture::FRAME);
        frame();
        renderer->saveLastFrame(path);
        renderer->setCapture(stage::OffscreenRenderer::Capture::FINISH);
    }

    std::unique_ptr<stage::OffscreenRenderer> renderer;

  protected:
    // A private data folder named after NAME with its stores open; the player record is read by the
    // caller once it has set what the record depends on.
    void openData(const std::string& name) {
        stage::Log::setStderrEnabled(false);
        stage::Log::addSink(_log);
        stage::MissingAsset::reset();
        _dir = std::make_unique<ScratchDir>(name);
        stage::FileUtils::getInstance().setWritablePath(_dir->folder());
        stage::UserDefault::setFilePath(_dir->path(stage::UserDefault::FILE_NAME));
        stage::localStorageFree();
        UserDefaultSQL::getInstance()->open();
    }

    // The offscreen renderer, the design resolution and the asset pack (BRIMVALE_ASSET_PACK, else the
    // given default); false when no offscreen renderer can be made.
    bool openRenderer(const std::string& defaultPack) {
        stage::Director* d = stage::Director::getInstance();
        d->reset();
        renderer.reset(stage::OffscreenRenderer::create(kWidth, kHeight));
        if (!renderer) return false;
        d->setFrameSize(kWidth, kHeight);
        Util::setResolution();
        const char* pack = std::getenv("BRIMVALE_ASSET_PACK");
        stage::FileUtils::getInstance().setDefaultResourceRootPath(pack && *pack ? pack : defaultPack);
        Util::setResouces();
        d->setRenderer(renderer.get());
        return true;
    }

    bool assetMissing() const { return _log->contains("missing asset"); }
    const std::shared_ptr<stage::CaptureLogSink>& log() const { return _log; }

  private:
    std::unique_ptr<ScratchDir> _dir;
    std::shared_ptr<stage::CaptureLogSink> _log = std::make_shared<stage::CaptureLogSink>();
};
