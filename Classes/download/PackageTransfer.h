#pragma once

#include <atomic>
#include <cstdio>
#include <functional>
#include <string>

#include "download/DownloadSettings.h"

// One blocking transfer over libcurl, run on a downloader's worker thread. Certificates and host
// names are verified; https is the only network scheme and the only one a redirect may lead to;
// file URLs only when the settings allow them. Any HTTP status but 200 is a failure, so an error
// page never becomes a version or a package.
class PackageTransfer {
  public:
    using Progress = std::function<void(int percent)>;

    explicit PackageTransfer(DownloadSettings settings) : _settings(std::move(settings)) {}

    // On failure *error is the HTTP status when the server answered with one, else libcurl's code.
    bool fetchText(const std::string& url, std::string* body, int* error) const;
    // Progress is reported only while the total size is known.
    bool fetchFile(const std::string& url, std::FILE* out, const Progress& progress, int* error) const;

    // Set while the process shuts down: running transfers stop at their next progress step.
    static std::atomic<bool>& aborting();

  private:
    struct Sink;
    bool _run(const std::string& url, Sink* sink, int* error) const;
    // True when the URL is a file of the archive asset source: then *ok says whether it was read.
    bool _fromArchive(const std::string& url, Sink* sink, int* error, bool* ok) const;

    DownloadSettings _settings;
};
