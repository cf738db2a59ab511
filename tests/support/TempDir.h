#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "stage/base/Log.h"

namespace testsupport {

// A private folder for one test, removed with it: "<tmp>/brimvale-<label>-<pid>-<n>". With
// Writable::Yes it is also the engine's writable path. It captures the log while it lives.
class TempDir {
  public:
    enum class Writable { No, Yes };
    explicit TempDir(const std::string& label = "test", Writable writable = Writable::Yes);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& root() const { return _root; }
    std::string path(const std::string& name) const { return (_root / name).string(); }
    // The root with a trailing slash, for callers that build file names as folder + name.
    std::string folder() const { return _root.string() + "/"; }
    stage::CaptureLogSink& log() { return *_log; }
    void stopLogCapture() { stage::Log::removeSink(_log); }

  private:
    std::filesystem::path _root;
    std::shared_ptr<stage::CaptureLogSink> _log = std::make_shared<stage::CaptureLogSink>();
};

}  // namespace testsupport
