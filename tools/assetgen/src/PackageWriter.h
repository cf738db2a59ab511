// Writes a package archive with fixed dates, so the same files always give the same bytes.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

class PackageWriter {
  public:
    // Zips `members` (paths relative to `root`, files only) into `archive`; their folders get
    // directory entries of their own.
    void write(const std::string& archive, const std::string& root,
               const std::vector<std::string>& members) const;
};

}  // namespace assetgen
