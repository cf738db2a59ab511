/*
 * Keeps one retained downloader per key and routes repeated requests to it. setup() creates or
 * reuses the downloader, hands it the newest request, then acts on its state: ready starts the
 * work, done answers at once, running just lets the new callbacks take over.
 */
#include "download/DownloadManagerEx.h"

#include "download/DownloaderEx.h"
#include "download/PackageFetcher.h"
#include "download/PackageTransfer.h"

DownloadManagerEx* DownloadManagerEx::getInstance() {
    static DownloadManagerEx* instance = new DownloadManagerEx();
    return instance;
}

void DownloadManagerEx::setup(const wwDownloadConfEx& conf) {
    bool reported = false;
    DownloaderEx* downloader = getDownloader(conf.key);
    if (!downloader) {
        downloader = DownloaderEx::create();
        // create() returns an autoreleased object; this reference keeps it alive until reset()
        // releases it.
        downloader->retain();
        _downloaders[conf.key] = downloader;
        reported = downloader->prepare(conf);
    }
    downloader->setRequest(conf);
    // After a failure, prepare() either reports at once or leaves the state ready, in which case
    // the switch below starts the retry.
    if (downloader->getState() == DownloaderEx::kFailed) reported = downloader->prepare(conf);
    switch (downloader->getState()) {
        case DownloaderEx::kReady:
            downloader->update();
            break;
        case DownloaderEx::kDone:
            // One request's success is reported once.
            if (!reported && conf.success) conf.success(downloader);
            break;
        default:  // running: its reports go to this request
            break;
    }
}

DownloaderEx* DownloadManagerEx::getDownloader(const std::string& key) const {
    auto found = _downloaders.find(key);
    return found == _downloaders.end() ? nullptr : found->second;
}

bool DownloadManagerEx::shutdown(std::chrono::milliseconds limit) {
    // Raised during the wait so that transfers stop, lowered afterwards so that later ones can
    // run.
    PackageTransfer::aborting().store(true);
    bool ended = PackageFetcher::waitForWorkers(limit);
    PackageTransfer::aborting().store(false);
    return ended;
}

void DownloadManagerEx::reset() {
    for (auto& entry : _downloaders) entry.second->release();
    _downloaders.clear();
}
