#pragma once

// What a package fetcher reports, always on the main thread.
class PackageFetcherDelegate {
  public:
    // Error codes of a fetch.
    static constexpr int kCreateFile = 0;  // the temporary file cannot be created
    static constexpr int kNetwork = 1;     // the version file or the package could not be fetched
    static constexpr int kNoNewVersion = 2;
    static constexpr int kUncompress = 3;  // the package could not be unpacked

    virtual ~PackageFetcherDelegate() = default;
    virtual void onError(int code) = 0;
    virtual void onProgress(int percent) = 0;
    virtual void onSuccess() = 0;
};
