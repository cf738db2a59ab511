// Reads files of a generated pack, whether they lie in its folder or inside one of its packages.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace assetgen {

class PackReader {
  public:
    explicit PackReader(std::string root) : _root(std::move(root)) {}

    // `path` as in the manifest: relative to the pack root, or to the archive root when `package` is set.
    std::optional<std::string> read(const std::string& path, const std::string& package = "") const;
    // Entry names of a package archive.
    std::vector<std::string> entries(const std::string& package) const;
    const std::string& root() const { return _root; }

  private:
    std::string _root;
};

}  // namespace assetgen
