#include "lobby/LoadingGameEx.h"

#include "stage/base/Log.h"
#include "utils/Util.h"

bool LoadingGameEx::init() {
    if (!LoadingGame::init()) return false;
    _download = std::make_unique<LoadingDownload>(this);
    return true;
}

void LoadingGameEx::async(float) {
    download();
}

void LoadingGameEx::download() {
    // A machine that does not exist has no package: asking for one would fail and retry for ever.
    if (!isGame(_gameId)) {
        stage::log("no avaliable game");
        return;
    }
    std::string key = "qdg-" + std::to_string(_gameId) + (Util::isSD() ? "-sd" : "-hd");
    _download->start(key, [this] { Loading::async(0); });
}

void LoadingGameEx::onDownloadProgress(DownloaderEx*, const std::string& text) {
    _download->onProgress(text);
}

void LoadingGameEx::onDownloadFail(DownloaderEx*) {
    _download->onFail();
}

void LoadingGameEx::onDownloadSuccess(DownloaderEx*) {
    _download->onSuccess();
}
