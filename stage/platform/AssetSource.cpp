/*
 * Picks the kind of asset source by what lies at a path on the disk, and tells by comparing
 * prefixes whether a full path belongs to a source.
 */
#include "stage/platform/AssetSource.h"

#include <filesystem>
#include <system_error>

#include "stage/platform/ArchiveAssetSource.h"
#include "stage/platform/FolderAssetSource.h"

namespace fs = std::filesystem;

namespace stage {

AssetSource::AssetSource(std::string root) : _root(std::move(root)) {}

bool AssetSource::owns(const std::string& fullPath) const {
    // An empty root is a prefix of every string, so such a source owns absolute paths too.
    return fullPath.compare(0, _root.size(), _root) == 0;
}

std::shared_ptr<AssetSource> AssetSource::open(const std::string& path, std::string* error) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return std::make_shared<FolderAssetSource>(path);
    if (fs::is_regular_file(path, ec)) return ArchiveAssetSource::open(path, error);
    *error = path + " is neither a folder nor a zip archive";
    return nullptr;
}

}  // namespace stage
