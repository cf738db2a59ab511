#pragma once

#include <memory>

#include "lobby/LoadingDownload.h"
#include "lobby/LoadingLobby.h"

class DownloaderEx;

// The loading screen before a world whose art comes in a package ("qdl-N-sd"): downloads it with
// progress and retry, then preloads as LoadingLobby does.
class LoadingLobbyEx : public LoadingLobby {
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
    friend class LoadingLobby;
    explicit LoadingLobbyEx(int lobby) : LoadingLobby(lobby) {}
    bool init() override;

  private:
    std::unique_ptr<LoadingDownload> _download;
};
