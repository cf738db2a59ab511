/*
 * Drives one package request from its preparation to its callbacks. prepare derives the names,
 * repairs an interrupted install, and then either reports an installed package at once or builds a
 * fetcher. update and checkUpdate run that fetcher on a worker, and its reports come back through
 * onProgress, onError and onSuccess, which set the state and call the request's callbacks. The
 * downloaded flag in the user defaults links one run to the next: onSuccess writes it, prepare and
 * onError read it.
 */
#include "download/DownloaderEx.h"

#include "download/DownloadManagerEx.h"
#include "download/PackageFetcher.h"
#include "download/PackageNames.h"
#include "download/PackageServer.h"
#include "download/PackageUnpacker.h"
#include "stage/base/Log.h"
#include "stage/platform/FileUtils.h"
#include "stage/platform/UserDefault.h"

namespace {

const char* const kAutoUpdateKey = "auo";

}  // namespace

DownloaderEx* DownloaderEx::create() {
    auto* downloader = new DownloaderEx();
    downloader->autorelease();
    return downloader;
}

DownloaderEx::~DownloaderEx() {
    _dropFetcher();
}

void DownloaderEx::_dropFetcher() {
    // A worker may still hold the fetcher; from now on its reports reach nobody.
    if (_fetcher) _fetcher->setDelegate(nullptr);
    // Gives up only this object's share; a running worker holds its own, so the fetcher can
    // outlive this call.
    _fetcher.reset();
}

bool DownloaderEx::prepare(const wwDownloadConfEx& conf) {
    _conf = conf;
    _dropFetcher();
    PackageNames names(conf.key);
    _downloadedFlagKey = names.downloadedFlagKey();
    std::string server = PackageServer::address();
    stage::log(">> download server:%s", server.c_str());
    stage::FileUtils& files = stage::FileUtils::getInstance();
    std::string storage = files.getWritablePath();
    // Recovery comes before the search path is added, so a package left aside by an interrupted
    // swap is back in its folder by then. The byte limit of 0 plays no part, because recover
    // extracts nothing.
    PackageUnpacker(storage, conf.key, 0).recover();
    files.addSearchPath(names.packageDirectory(storage));
    bool downloaded = stage::UserDefault::getInstance()->getBoolForKey(_downloadedFlagKey, false);
    if (!isAutoUpdateOpen() && downloaded) {
        // Despite its name, this ends in kDone and the success callback, before prepare returns.
        // No fetcher is made, so a later update or checkUpdate returns without doing anything.
        onError(kNoNewVersion);
        return true;
    }
    PackageFetcher::Config config;
    config.key = conf.key;
    config.packageUrl = names.packageAddress(server);
    config.versionUrl = names.versionFileAddress(server);
    config.storage = storage;
    config.versionKeyPrefix = names.versionKeyPrefix();
    config.pendingVersionKeyPrefix = names.pendingVersionKeyPrefix();
    config.downloadedFlagKey = _downloadedFlagKey;
    config.temporaryFile = names.temporaryFile();
    config.settings = DownloadManagerEx::getInstance()->getSettings();
    // File URLs need the consent of both the settings and the package server. Only this copy is
    // narrowed; the manager's settings stay as they were.
    config.settings.allowFile = config.settings.allowFile && PackageServer::allowsFileUrls();
    stage::log("url of version file:%s", config.versionUrl.c_str());
    stage::log("url of assets file:%s", config.packageUrl.c_str());
    stage::log("path of assets saved:%s", storage.c_str());
    stage::log("key of cur ver code:%s", (config.versionKeyPrefix + config.packageUrl).c_str());
    stage::log("key of srv ver code:%s", (config.pendingVersionKeyPrefix + config.packageUrl).c_str());
    _fetcher = PackageFetcher::create(config);
    _fetcher->setDelegate(this);
    _state = kReady;
    return false;
}

bool DownloaderEx::isAutoUpdateOpen() const {
    int remote = stage::UserDefault::getInstance()->getIntegerForKey(kAutoUpdateKey, 0);
    int local = _conf.localAutoUpdate ? 1 : 0;
    stage::log("key:%s, auto update open status, remote:%d, local:%d", _conf.key.c_str(), remote, local);
    // Only a remote value of exactly 1 switches the check on; a remote 0 does not override a local
    // true.
    return remote == 1 || _conf.localAutoUpdate;
}

void DownloaderEx::update() {
    if (!_fetcher) return;
    _state = kRunning;
    // The worker gets its own share of the fetcher and no pointer to this object, which may be
    // destroyed or prepared again while the transfer runs.
    std::shared_ptr<PackageFetcher> fetcher = _fetcher;
    PackageFetcher::startWorker([fetcher] { _update(fetcher); });
}

void DownloaderEx::_update(const std::shared_ptr<PackageFetcher>& fetcher) {
    stage::log(">>before call download or update");
    fetcher->update();
    stage::log(">>after call download or update");
}

void DownloaderEx::checkUpdate() {
    if (!_fetcher) return;
    _state = kRunning;
    std::shared_ptr<PackageFetcher> fetcher = _fetcher;
    // Reaches this downloader only while the fetcher is still its own, like every report.
    PackageFetcher::startWorker([fetcher] {
        std::weak_ptr<PackageFetcher> weak = fetcher;
        fetcher->checkVersion([weak] {
            auto alive = weak.lock();
            if (!alive) return;
            if (auto* self = dynamic_cast<DownloaderEx*>(alive->getDelegate())) self->_state = kReady;
        });
    });
}

void DownloaderEx::onProgress(int percent) {
    stage::log("key:%s, downlowd on progress:%d", _conf.key.c_str(), percent);
    _state = kRunning;
    auto callback = _conf.progress;  // a callback may make a new request
    if (callback) callback(this, std::to_string(percent) + "%");
}

void DownloaderEx::onError(int code) {
    stage::RefGuard keep(this);
    bool downloaded = stage::UserDefault::getInstance()->getBoolForKey(_downloadedFlagKey, false);
    // An installed package outweighs the error: with the flag set, even kNetwork or kUncompress
    // ends in the success callback, and the copy on disk is used.
    if (code == kNoNewVersion || downloaded) {
        stage::log("%s, already download assets", _conf.key.c_str());
        _state = kDone;
        auto callback = _conf.success;
        if (callback) callback(this);
        return;
    }
    stage::log("%s, anyway, fail for downloading assets", _conf.key.c_str());
    _state = kFailed;
    _packageDamaged = code == kUncompress;
    auto callback = _conf.failure;
    if (callback) callback(this);
}

void DownloaderEx::onSuccess() {
    stage::RefGuard keep(this);
    stage::log("key:%s, downlowd success", _conf.key.c_str());
    _state = kDone;
    // Stored and flushed before the callback, so a new request made from inside it already finds
    // the flag set.
    stage::UserDefault::getInstance()->setBoolForKey(_downloadedFlagKey, true);
    stage::UserDefault::getInstance()->flush();
    auto callback = _conf.success;
    if (callback) callback(this);
}
