#pragma once

#include <memory>
#include <string>

namespace stage {

// Where the read-only assets come from: a folder, or the entries under "assets/" of a zip archive
// (an app's package). Names are relative to the source ("sd/bg.png"); the full path of a name is the
// source's root followed by the name, so full paths stay unique keys for the caches.
class AssetSource {
  public:
    virtual ~AssetSource() = default;
    AssetSource(const AssetSource&) = delete;
    AssetSource& operator=(const AssetSource&) = delete;

    // A folder as it stands, a regular file as a zip archive; nullptr and *error when it is neither.
    static std::shared_ptr<AssetSource> open(const std::string& path, std::string* error);

    // The prefix of every full path of this source, ending in '/' (empty: the working folder).
    const std::string& root() const { return _root; }
    bool owns(const std::string& fullPath) const;
    // The name of a full path this source owns.
    std::string nameOf(const std::string& fullPath) const { return fullPath.substr(_root.size()); }

    virtual bool isFile(const std::string& name) const = 0;
    virtual bool isDirectory(const std::string& name) const = 0;  // "" is the root itself
    // The whole entry; false and *error (a short reason) when it is missing or unreadable.
    virtual bool read(const std::string& name, std::string* out, std::string* error) const = 0;
    virtual bool isArchive() const = 0;

  protected:
    explicit AssetSource(std::string root);

  private:
    std::string _root;
};

}  // namespace stage
