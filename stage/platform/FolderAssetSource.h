#pragma once

#include "stage/platform/AssetSource.h"

namespace stage {

// Assets in a folder of the file system (the desktop).
class FolderAssetSource : public AssetSource {
  public:
    explicit FolderAssetSource(const std::string& folder);

    bool isFile(const std::string& name) const override;
    bool isDirectory(const std::string& name) const override;
    bool read(const std::string& name, std::string* out, std::string* error) const override;
    bool isArchive() const override { return false; }
};

}  // namespace stage
