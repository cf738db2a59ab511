#include "stage/audio/AudioAssets.h"

#include "stage/base/Log.h"
#include "stage/platform/FileUtils.h"

namespace stage {

std::string AudioAssets::resolve(const std::string& name) {
    std::string path = name.empty() ? std::string() : FileUtils::getInstance().fullPathForFilename(name);
    if (!path.empty()) return path;
    std::lock_guard<std::mutex> lock(_mutex);
    if (_reported.insert(name).second) log("missing asset: %s", name.c_str());
    return path;
}

void AudioAssets::forgetMissing() {
    std::lock_guard<std::mutex> lock(_mutex);
    _reported.clear();
}

}  // namespace stage
