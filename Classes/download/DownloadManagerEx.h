#pragma once

#include <chrono>
#include <map>
#include <string>

#include "download/DownloadSettings.h"
#include "download/wwDownloadConfEx.h"

class DownloaderEx;

// The process's package downloads: one downloader per key, made on the first request and kept.
// Main thread only.
class DownloadManagerEx {
  public:
    static DownloadManagerEx* getInstance();

    // Asks for a package; the request's callbacks receive every further report for its key.
    void setup(const wwDownloadConfEx& conf);
    DownloaderEx* getDownloader(const std::string& key) const;

    // Read when a downloader is prepared.
    void setSettings(const DownloadSettings& settings) { _settings = settings; }
    const DownloadSettings& getSettings() const { return _settings; }

    // Stops running transfers and waits for the workers (shutdown); true when they all ended.
    bool shutdown(std::chrono::milliseconds limit);
    // Forgets every downloader (tests and shutdown); running workers report to nobody.
    void reset();

  private:
    DownloadManagerEx() = default;
    ~DownloadManagerEx() = delete;  // lives for the whole process

    std::map<std::string, DownloaderEx*> _downloaders;  // retained
    DownloadSettings _settings;
};
