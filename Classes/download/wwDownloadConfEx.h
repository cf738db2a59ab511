#pragma once

#include <functional>
#include <string>

class DownloaderEx;

// One request for a package. The sender of every callback is the package's downloader; callbacks
// always run on the main thread.
struct wwDownloadConfEx {
    std::function<void(DownloaderEx* sender, const std::string& text)> progress;  // "N%"
    std::function<void(DownloaderEx* sender)> failure;  // the package is not available
    std::function<void(DownloaderEx* sender)> success;  // the package is available
    std::string key;                                    // e.g. "qdg-3-sd"
    bool localAutoUpdate = false;  // check for a newer version even when a package is installed
};
