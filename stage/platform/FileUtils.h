#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace stage {

// Where files are found and written. Relative search paths are resolved against the resource root
// (the assets folder); a name is looked up in each search path, first in the resolution folder of the
// content scale (for example "sd/") and then directly.
class FileUtils {
  public:
    static FileUtils& getInstance();

    // Writable folder, always ending in '/'. Created on first use.
    void setWritablePath(const std::string& path);
    std::string getWritablePath() const;

    void setDefaultResourceRootPath(const std::string& path);
    std::string getDefaultResourceRootPath() const;

    void setSearchPaths(const std::vector<std::string>& paths);
    // A path is held once: adding it again moves it to the front when front is set, else does nothing.
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;  // as resolved (absolute or root-relative)

    // Resolution folders tried inside each search path before the path itself (e.g. {"sd"}).
    void setSearchResolutionsOrder(const std::vector<std::string>& folders);
    std::vector<std::string> getSearchResolutionsOrder() const;

    // Full path of a file, or "" when it is found nowhere. Absolute paths are returned if they exist.
    std::string fullPathForFilename(const std::string& filename) const;

    bool isFileExist(const std::string& filename) const;  // a regular file, looked up as above
    bool isDirectoryExist(const std::string& path) const;
    bool isAbsolutePath(const std::string& path) const;

    // Reads by name (looked up) or full path; false / empty when missing or unreadable.
    bool getContents(const std::string& filename, std::string* out) const;
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;

    // Writes a full path; the data goes to a temporary file of this writer's own, reaches the disk and
    // is then renamed over the target, so a crash never leaves half a file and two writers never empty
    // each other's.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;

    bool createDirectory(const std::string& path) const;  // with parents
    bool removeFile(const std::string& path) const;
    bool removeDirectory(const std::string& path) const;  // recursive
    bool renameFile(const std::string& from, const std::string& to) const;

  private:
    FileUtils();
    std::string _resolveSearchPath(const std::string& path) const;
    std::string _lookup(const std::string& filename) const;

    mutable std::mutex _mutex;
    std::string _writablePath;
    std::string _resourceRoot;
    std::vector<std::string> _searchPaths;
    std::vector<std::string> _resolutions;
};

}  // namespace stage
