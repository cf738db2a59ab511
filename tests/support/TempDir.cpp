/*
 * Creates a test's folder and starts log capture, then undoes both on destruction.
 */
#include "tests/support/TempDir.h"

#include <unistd.h>

#include <atomic>
#include <system_error>

#include "stage/platform/FileUtils.h"

namespace testsupport {

TempDir::TempDir(const std::string& label, Writable writable) {
    static std::atomic<int> counter{0};
    _root = std::filesystem::temp_directory_path() /
            ("brimvale-" + label + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a folder left by an earlier run may have this name.
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root);
    if (writable == Writable::Yes) stage::FileUtils::getInstance().setWritablePath(_root.string());
    stage::Log::addSink(_log);
}

TempDir::~TempDir() {
    stage::Log::removeSink(_log);
    // With an error code, remove_all reports failure without throwing from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_root, ec);
}

}  // namespace testsupport
