#pragma once

#include <memory>
#include <string>

#include "lobby/LoadingDownload.h"
#include "stage/base/Log.h"

class DownloaderEx;

// The download variant of a loading screen: before the textures, the screen's art package is
// downloaded (progress label, loading animation, retry until it succeeds); then the base screen's own
// preloading runs. Base is LoadingLobby or LoadingGame; the subclass names the package.
template <typename Base>
class LoadingWithDownload : public Base {
  public:
    void async(float) override { download(); }

    void download() {
        // A screen that does not exist has no package: asking for one would fail and retry for ever.
        if (!_hasPackage()) {
            stage::log("%s", _refusal());
            return;
        }
        _download->start(_packageKey() + LoadingDownload::assetSetSuffix(), [this] { Loading::async(0); });
    }
    void onDownloadProgress(DownloaderEx*, const std::string& text) { _download->onProgress(text); }
    void onDownloadFail(DownloaderEx*) { _download->onFail(); }
    void onDownloadSuccess(DownloaderEx*) { _download->onSuccess(); }

    stage::Label* getProgressLabel() const { return _download->getLabel(); }
    stage::Sprite* getLoadingAnimation() const { return _download->getAnimation(); }
    LoadingDownload* getDownload() const { return _download.get(); }

  protected:
    using Base::Base;
    bool init() override {
        if (!Base::init()) return false;
        _download = std::make_unique<LoadingDownload>(this);
        return true;
    }
    virtual bool _hasPackage() const = 0;
    virtual std::string _packageKey() const = 0;  // without the asset set, e.g. "qdg-3"
    virtual const char* _refusal() const = 0;     // the log line when there is no such screen

  private:
    std::unique_ptr<LoadingDownload> _download;
};
