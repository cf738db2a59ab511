#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "download/DownloadSettings.h"

class PackageFetcherDelegate;

// Checks a package's version file, downloads its zip into a temporary file, unpacks it and records
// the installed version. The blocking work runs on worker threads that hold the fetcher alive until
// they finish; every report and every write of a version key is posted to the main thread, and a
// report reaches the delegate only while the fetcher is still its own (setDelegate on the main thread).
class PackageFetcher : public std::enable_shared_from_this<PackageFetcher> {
  public:
    struct Config {
        std::string key;
        std::string packageUrl;
        std::string versionUrl;
        std::string storage;  // the storage folder, ending in '/'
        std::string versionKeyPrefix;
        std::string pendingVersionKeyPrefix;
        std::string downloadedFlagKey;
        std::string temporaryFile;  // a name in the storage folder
        DownloadSettings settings;
    };

    static std::shared_ptr<PackageFetcher> create(Config config);

    void setDelegate(PackageFetcherDelegate* delegate) { _delegate = delegate; }  // main thread
    PackageFetcherDelegate* getDelegate() const { return _delegate; }

    // Blocking, on a worker thread: the version check, then (when there is a new version) a second
    // worker downloads and unpacks. Does nothing while an update is already in progress.
    void update();
    // Blocking, on a worker thread: the version check only. With a new version, `onNewVersion` is
    // posted instead of a report.
    void checkVersion(std::function<void()> onNewVersion);
    bool isUpdating() const { return _updating.load(); }

    // Runs work on a detached thread counted by the two calls below.
    static void startWorker(std::function<void()> work);
    static int liveWorkers();
    // True when every worker finished within the time.
    static bool waitForWorkers(std::chrono::milliseconds limit);

    const Config& config() const { return _config; }

  private:
    explicit PackageFetcher(Config config) : _config(std::move(config)) {}

    enum class Check { Failed, Current, NewVersion };
    Check _checkVersion(std::string* version);
    void _downloadAndUnpack(const std::string& version);
    bool _download(const std::string& version, const std::string& zipPath);
    void _reportProgress(int percent);
    void _finish(std::function<void()> onMain);
    void _report(const std::function<void(PackageFetcherDelegate*)>& report);  // main thread
    std::string _installedVersionKey() const;
    std::string _pendingVersionKey() const;

    Config _config;
    std::atomic<bool> _updating{false};
    std::atomic<int> _lastPercent{-1};  // the share reported last by the running download
    PackageFetcherDelegate* _delegate = nullptr;  // main thread only
};
