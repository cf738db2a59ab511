/*
 * Serves assets straight from the file system by putting the root in front of each name. It keeps
 * no state beyond the root, so each call sees the folder as it is at that moment.
 */
#include "stage/platform/FolderAssetSource.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace stage {
namespace {

std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

}  // namespace

FolderAssetSource::FolderAssetSource(const std::string& folder) : AssetSource(withSlash(folder)) {}

bool FolderAssetSource::isFile(const std::string& name) const {
    std::error_code ec;
    return fs::is_regular_file(root() + name, ec);
}

bool FolderAssetSource::isDirectory(const std::string& name) const {
    std::error_code ec;
    // An empty path is not a directory to the file system, so the root of a source in the working
    // folder is asked for as ".".
    return fs::is_directory(root().empty() && name.empty() ? std::string(".") : root() + name, ec);
}

bool FolderAssetSource::read(const std::string& name, std::string* out, std::string* error) const {
    // Checked first because opening a folder as a stream can succeed on Linux and fail only when
    // reading.
    if (!isFile(name)) {
        *error = "no such file";
        return false;
    }
    std::ifstream in(root() + name, std::ios::binary);
    if (in) out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A failed open sets the fail bit without the end-of-file bit and lands here, with *out
    // untouched.
    if (!in && !in.eof()) {
        *error = "unreadable";
        return false;
    }
    return true;
}

}  // namespace stage
