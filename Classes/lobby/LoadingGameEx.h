#pragma once

#include <memory>

#include "lobby/LoadingDownload.h"
#include "lobby/LoadingGame.h"

class DownloaderEx;

// The loading screen before a machine whose art comes in a package ("qdg-N-sd"): downloads it with
// progress and retry, then preloads as LoadingGame does.
class LoadingGameEx : public LoadingGame {
  public:
    void async(float dt) override;  // the download comes first
    void download();
    void onDownloadProgress(DownloaderEx* sender, const std::string& text);
    void onDownloadFail(DownloaderEx* sender);
    void onDownloadSuccess(DownloaderEx* sender);

    stage::Label* getProgressLabel() const { return _download->getLabel(); }
    stage::Sprite* getLoadingAnimation() const { return _download->getAnimation(); }
    LoadingDownload* getDownload() const { return _download.get(); }

  protected:
    friend class LoadingGame;
    LoadingGameEx(int gameId, int world) : LoadingGame(gameId, world) {}
    bool init() override;

  private:
    std::unique_ptr<LoadingDownload> _download;
};
