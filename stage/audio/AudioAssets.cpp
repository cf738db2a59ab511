/*
 * Resolves a sound name to a path, treating an empty name as missing without asking FileUtils for
 * it.
 */
#include "stage/audio/AudioAssets.h"

#include "stage/formats/MissingAsset.h"
#include "stage/platform/FileUtils.h"

namespace stage {

std::string AudioAssets::resolve(const std::string& name) {
    std::string path = name.empty() ? std::string() : FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) MissingAsset::report(name);
    return path;
}

}  // namespace stage
