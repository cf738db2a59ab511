/*
 * Takes a package from version check to installed files. update() compares the server's version
 * with the stored one on a first worker and, if they differ, starts a second worker that
 * downloads, or reuses an earlier download, and unpacks. Workers do not touch the delegate or
 * write version keys; they post tasks to the main thread for that. _updating stays set from the
 * start of update() until _finish(), across both workers. The worker count is shared by all
 * fetchers, so a shutdown can wait for every one.
 */
#include "download/PackageFetcher.h"

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

#include "download/PackageFetcherDelegate.h"
#include "download/PackageTransfer.h"
#include "download/PackageUnpacker.h"
#include "stage/base/Log.h"
#include "stage/base/MainThreadQueue.h"
#include "stage/platform/FileUtils.h"
#include "stage/platform/UserDefault.h"

namespace {

// Version files often end in a line break. For " 1.2\n" the first kept index is 1 and the last 3,
// so 3 characters remain: "1.2". Text of blanks only gives "".
std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n\v\f";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The count of running workers and the signal for its changes; the mutex guards live.
struct Workers {
    std::mutex mutex;
    std::condition_variable idle;
    int live = 0;
};

Workers& workers() {
    static Workers instance;
    return instance;
}

stage::UserDefault* defaults() {
    return stage::UserDefault::getInstance();
}

void post(std::function<void()> task) {
    stage::MainThreadQueue::getInstance().post(std::move(task));
}

}  // namespace

std::shared_ptr<PackageFetcher> PackageFetcher::create(Config config) {
    return std::shared_ptr<PackageFetcher>(new PackageFetcher(std::move(config)));
}

void PackageFetcher::startWorker(std::function<void()> work) {
    {
        // Counted by the caller, before the thread exists, so a wait that begins right after this
        // call cannot miss the worker. When update() starts its second worker the count goes 1, 2,
        // 1 and never touches 0 in between.
        std::lock_guard<std::mutex> lock(workers().mutex);
        ++workers().live;
    }
    std::thread([work = std::move(work)]() mutable {
        work();
        work = nullptr;  // what the work held goes before the worker counts as finished
        std::lock_guard<std::mutex> lock(workers().mutex);
        --workers().live;
        workers().idle.notify_all();
    }).detach();
}

int PackageFetcher::liveWorkers() {
    std::lock_guard<std::mutex> lock(workers().mutex);
    return workers().live;
}

bool PackageFetcher::waitForWorkers(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(workers().mutex);
    // Returns at once when nothing runs. On timeout it gives the condition's value at that moment,
    // so false means some worker is still live.
    return workers().idle.wait_for(lock, limit, [] { return workers().live == 0; });
}

// The key contains the package address, so a version stored for one address says nothing about a
// package fetched from another.
std::string PackageFetcher::_installedVersionKey() const {
    return _config.versionKeyPrefix + _config.packageUrl;
}

std::string PackageFetcher::_pendingVersionKey() const {
    return _config.pendingVersionKeyPrefix + _config.packageUrl;
}

void PackageFetcher::update() {
    bool idle = false;
    // Only the caller that turns false into true goes on; a second one leaves without any report.
    if (!_updating.compare_exchange_strong(idle, true)) return;
    auto self = shared_from_this();
    // The text ".zip" may stand anywhere in the address, so "pack.zip?v=2" is accepted too.
    if (_config.versionUrl.empty() || _config.packageUrl.find(".zip") == std::string::npos) {
        stage::log("no version file url, or no package url, or the package is not a zip file");
        _finish([self] {
            self->_report([](PackageFetcherDelegate* d) { d->onError(PackageFetcherDelegate::kNetwork); });
        });
        return;
    }
    std::string version;
    Check check = _checkVersion(&version);
    if (check == Check::NewVersion) {
        // _updating stays true here; the second worker clears it through _finish() on each of its
        // ways out.
        startWorker([self, version] { self->_downloadAndUnpack(version); });
        return;
    }
    int code =
        check == Check::Current ? PackageFetcherDelegate::kNoNewVersion : PackageFetcherDelegate::kNetwork;
    _finish([self, code] {
        if (code == PackageFetcherDelegate::kNoNewVersion)
            stage::FileUtils::getInstance().addSearchPath(self->_config.storage, true);
        self->_report([code](PackageFetcherDelegate* d) { d->onError(code); });
    });
}

// Leaves _updating alone and downloads nothing. Exactly one task is posted: the caller's for a new
// version, otherwise an error report.
void PackageFetcher::checkVersion(std::function<void()> onNewVersion) {
    auto self = shared_from_this();
    std::string version;
    Check check = _checkVersion(&version);
    if (check == Check::NewVersion) {
        post(std::move(onNewVersion));
        return;
    }
    int code =
        check == Check::Current ? PackageFetcherDelegate::kNoNewVersion : PackageFetcherDelegate::kNetwork;
    post([self, code] { self->_report([code](PackageFetcherDelegate* d) { d->onError(code); }); });
}

// Blocks on the network. Current needs both the downloaded flag and an equal version: with "1.2"
// stored and "1.3" on the server, or with the flag unset, the result is NewVersion.
PackageFetcher::Check PackageFetcher::_checkVersion(std::string* version) {
    PackageTransfer transfer(_config.settings);
    std::string body;
    int error = 0;
    if (!transfer.fetchText(_config.versionUrl, &body, &error)) {
        stage::log("can not get version file content, error code is %d", error);
        return Check::Failed;
    }
    *version = trimmed(body);
    // A blank version would match the empty default of a package never installed.
    if (version->empty()) {
        stage::log("the version file %s is empty", _config.versionUrl.c_str());
        return Check::Failed;
    }
    bool installed = defaults()->getBoolForKey(_config.downloadedFlagKey, false) &&
                     trimmed(defaults()->getStringForKey(_installedVersionKey(), "")) == *version;
    if (installed) {
        stage::log("there is not new version");
        return Check::Current;
    }
    stage::log("there is a new version: %s", version->c_str());
    return Check::NewVersion;
}

void PackageFetcher::_downloadAndUnpack(const std::string& version) {
    auto self = shared_from_this();
    std::string zipPath = _config.storage + _config.temporaryFile;
    std::error_code ec;
    // A matching pending version plus a non-empty file lets an attempt that was cut off before
    // installing skip the download. For a missing file file_size() returns the largest value,
    // which is above 0, so the error code must be checked as well, and after the call.
    bool fetched = trimmed(defaults()->getStringForKey(_pendingVersionKey(), "")) == version &&
                   std::filesystem::file_size(zipPath, ec) > 0 && !ec;
    if (fetched) {
        stage::log("resume with the downloaded package %s", zipPath.c_str());
    } else if (!_download(version, zipPath)) {
        // _download() has already finished the update and reported the error.
        return;
    }
    stage::log("start uncompressing");
    std::string reason;
    PackageUnpacker unpacker(_config.storage, _config.key, _config.settings.maxUnpackedBytes);
    if (!unpacker.unpack(zipPath, &reason)) {
        stage::log("%s", reason.c_str());
        // Both the zip and its pending version go, otherwise the next attempt would resume with
        // the same package that just failed to unpack.
        std::filesystem::remove(zipPath, ec);
        _finish([self] {
            defaults()->deleteValueForKey(self->_pendingVersionKey());
            defaults()->flush();
            self->_report([](PackageFetcherDelegate* d) { d->onError(PackageFetcherDelegate::kUncompress); });
        });
        return;
    }
    stage::log("end uncompressing");
    // The version is stored only after unpacking has succeeded, so an interrupted install is not
    // taken for a finished one. The downloaded flag is left to the delegate's onSuccess(), which
    // runs last.
    _finish([self, version, zipPath] {
        defaults()->setStringForKey(self->_installedVersionKey(), version);
        defaults()->deleteValueForKey(self->_pendingVersionKey());
        defaults()->flush();
        stage::FileUtils::getInstance().addSearchPath(self->_config.storage, true);
        if (!stage::FileUtils::getInstance().removeFile(zipPath))
            stage::log("can not remove downloaded zip file %s", zipPath.c_str());
        self->_report([](PackageFetcherDelegate* d) { d->onSuccess(); });
    });
}

// On false the update is already finished and its error posted, so the caller must not report
// again.
bool PackageFetcher::_download(const std::string& version, const std::string& zipPath) {
    auto self = shared_from_this();
    std::FILE* out = std::fopen(zipPath.c_str(), "wb");
    if (!out) {
        stage::log("can not create file %s", zipPath.c_str());
        _finish([self] {
            self->_report([](PackageFetcherDelegate* d) { d->onError(PackageFetcherDelegate::kCreateFile); });
        });
        return false;
    }
    PackageTransfer transfer(_config.settings);
    // No real share equals -1, so the first one is reported even if it is 0.
    _lastPercent.store(-1);
    int error = 0;
    bool ok = transfer.fetchFile(
        _config.packageUrl, out, [this](int percent) { _reportProgress(percent); }, &error);
    // fclose() comes first in the expression so that it runs after a failed transfer too. Its own
    // failure counts, since buffered data may not have reached the disk.
    ok = std::fclose(out) == 0 && ok;
    if (!ok) {
        stage::log("error when download package");
        std::error_code ec;
        std::filesystem::remove(zipPath, ec);
        _finish([self] {
            self->_report([](PackageFetcherDelegate* d) { d->onError(PackageFetcherDelegate::kNetwork); });
        });
        return false;
    }
    stage::log("succeed downloading package %s", _config.packageUrl.c_str());
    // Queued ahead of the task that later deletes this key in _finish(). They must run in this
    // order, or a pending version would remain after the install.
    post([self, version] {
        defaults()->setStringForKey(self->_pendingVersionKey(), version);
        defaults()->flush();
    });
    return true;
}

void PackageFetcher::_reportProgress(int percent) {
    // Each download reports a share once, when it changes. (Remembered per download, not for the
    // whole process: a second package would otherwise swallow the shares the first one reported.)
    if (_lastPercent.exchange(percent) == percent) return;
    stage::log("downloading... %d%%", percent);
    auto self = shared_from_this();
    post(
        [self, percent] { self->_report([percent](PackageFetcherDelegate* d) { d->onProgress(percent); }); });
}

// The delegate is read when the task runs, not when it is posted, so clearing it also silences
// reports already queued.
void PackageFetcher::_report(const std::function<void(PackageFetcherDelegate*)>& report) {
    if (_delegate) report(_delegate);
}

void PackageFetcher::_finish(std::function<void()> onMain) {
    // Cleared before the report is posted, so an update started from within that report is not
    // turned away.
    _updating.store(false);
    post(std::move(onMain));
}
