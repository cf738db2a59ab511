#pragma once

// A private folder for one benchmark, "$TMPDIR/brimvale-LABEL-XXXXXX" (else under /tmp), removed with
// it. The name is made by mkdtemp, so runs side by side, or a pid used again, never share a folder.
// Throws when the folder cannot be made: a benchmark has nothing to measure then.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

class ScratchDir {
  public:
    explicit ScratchDir(const std::string& label) {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) base = "/tmp";
        std::string pattern = (base / ("brimvale-" + label + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder like " + pattern);
        _root = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& root() const { return _root; }
    std::string path(const std::string& name) const { return (_root / name).string(); }
    // The root with a trailing slash, for callers that build file names as folder + name.
    std::string folder() const { return _root.string() + "/"; }

  private:
    std::filesystem::path _root;
};
