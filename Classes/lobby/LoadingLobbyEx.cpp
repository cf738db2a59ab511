#include "lobby/LoadingLobbyEx.h"

#include "stage/base/Log.h"
#include "utils/Util.h"

bool LoadingLobbyEx::init() {
    if (!LoadingLobby::init()) return false;
    _download = std::make_unique<LoadingDownload>(this);
    return true;
}

void LoadingLobbyEx::async(float) {
    download();
}

void LoadingLobbyEx::download() {
    // A world that does not exist has no package: asking for one would fail and retry for ever.
    if (!isLobby(_lobby)) {
        stage::log("no avaliable lobby");
        return;
    }
    std::string key = "qdl-" + std::to_string(_lobby) + (Util::isSD() ? "-sd" : "-hd");
    _download->start(key, [this] { Loading::async(0); });
}

void LoadingLobbyEx::onDownloadProgress(DownloaderEx*, const std::string& text) {
    _download->onProgress(text);
}

void LoadingLobbyEx::onDownloadFail(DownloaderEx*) {
    _download->onFail();
}

void LoadingLobbyEx::onDownloadSuccess(DownloaderEx*) {
    _download->onSuccess();
}
