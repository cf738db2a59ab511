/*
 * Gives a test an empty folder of its own under the system's temporary directory and captures the
 * log while the object lives. The constructor makes the folder before it sets the writable path
 * and adds the sink; the destructor detaches the sink, then deletes the folder. The two free
 * functions read and write whole files as raw bytes.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "stage/base/Log.h"
#include "stage/platform/FileUtils.h"

namespace datatest {

// A private writable folder for one test, set as the engine's writable path, and a log capture.
class TempDir {
  public:
    TempDir() {
        static std::atomic<int> counter{0};
        // The process id keeps test programs running side by side apart, and the counter keeps
        // objects within one process apart.
        _root = std::filesystem::temp_directory_path() /
                ("brimvale-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
        stage::FileUtils::getInstance().setWritablePath(_root.string());
        stage::Log::addSink(_log);
    }
    ~TempDir() {
        stage::Log::removeSink(_log);
        // The error_code overload reports failure instead of throwing, and an exception leaving a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& root() const { return _root; }
    std::string path(const std::string& name) const { return (_root / name).string(); }
    stage::CaptureLogSink& log() { return *_log; }
    void stopLogCapture() { stage::Log::removeSink(_log); }

  private:
    std::filesystem::path _root;
    std::shared_ptr<stage::CaptureLogSink> _log = std::make_shared<stage::CaptureLogSink>();
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace datatest
