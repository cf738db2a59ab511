#pragma once

#include <memory>
#include <string>

#include "download/PackageFetcherDelegate.h"
#include "download/wwDownloadConfEx.h"
#include "stage/base/Ref.h"

class PackageFetcher;

// Makes one package available: prepares its names and search path, runs its fetcher on a worker
// thread and turns the fetcher's reports into the request's callbacks (on the main thread; only the
// latest request's callbacks are called).
class DownloaderEx : public stage::Ref, public PackageFetcherDelegate {
  public:
    enum State { kReady = 0, kDone = 1, kFailed = 2, kRunning = 3 };

    static DownloaderEx* create();
    ~DownloaderEx() override;

    // Returns true when it reported the outcome at once (an installed package, no update check).
    bool prepare(const wwDownloadConfEx& conf);
    // Replaces the callbacks that receive every further report.
    void setRequest(const wwDownloadConfEx& conf) { _conf = conf; }
    const wwDownloadConfEx& getRequest() const { return _conf; }
    void update();       // the check and download on a new thread
    void checkUpdate();  // the version check only; a newer version leaves the downloader ready
    bool isAutoUpdateOpen() const;
    int getState() const { return _state; }
    // The last failure was a package refused when unpacked (a hostile or corrupt entry), not the network.
    bool packageDamaged() const { return _packageDamaged; }

    void onProgress(int percent) override;
    void onError(int code) override;
    void onSuccess() override;

  private:
    DownloaderEx() = default;
    static void _update(const std::shared_ptr<PackageFetcher>& fetcher);
    void _dropFetcher();

    std::shared_ptr<PackageFetcher> _fetcher;
    wwDownloadConfEx _conf;
    std::string _downloadedFlagKey;
    int _state = kReady;
    bool _packageDamaged = false;
};
