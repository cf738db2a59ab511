#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace stage {

class AssetSource;

// Where files are found and written. Relative search paths are resolved against the root of the asset
// source (a folder, or the assets of an app's package); absolute ones are folders of the file system
// (downloaded packages). A name is looked up in each search path, first in the resolution folder of
// the content scale (for example "sd/") and then directly. Every read of a full path goes to the
// asset source when the path lies in it, else to the file system.
class FileUtils {
  public:
    static FileUtils& getInstance();

    // Writable folder, always ending in '/'. Created on first use.
    void setWritablePath(const std::string& path);
    std::string getWritablePath() const;

    // Scratch files the platform may delete when it is short of space, ending in '/'; created on
    // first use. Unless the host gives one, the writable folder's "cache/".
    void setCachePath(const std::string& path);
    std::string getCachePath() const;

    // The asset source chosen at start; a folder source of the working folder until then.
    void setAssetSource(std::shared_ptr<AssetSource> source);
    std::shared_ptr<AssetSource> getAssetSource() const;
    // A folder source of path; its root is the source's root.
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

    // Reads by name (looked up) or full path; false / empty when missing or unreadable (a damaged
    // entry of an archive is logged).
    bool getContents(const std::string& filename, std::string* out) const;
    std::string getStringFromFile(const std::string& filename) const;
    // A "file://" URL whose path lies in an archive asset source cannot be read by a URL client:
    // Unowned when the URL is anything else (the client reads it), else Read with the entry's bytes,
    // or Missing.
    enum class UrlRead { Unowned, Read, Missing };
    UrlRead readArchiveUrl(const std::string& url, std::string* out) const;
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

    // How the time stamp of a name set aside is read: the machine's local time or UTC.
    enum class StampForm { Local, Utc };

    // Keeps a damaged file for recovery instead of deleting it: renames path to
    // "<path>.<label>-<YYYYmmdd-HHMMSS>" (with "-2", "-3"... when that name or one of its companions is
    // taken), and each existing companion (path + suffix, e.g. "-wal") to the new name + suffix.
    // Returns the new name, or "" when the file itself could not be renamed.
    std::string moveAside(const std::string& path, const std::string& label, StampForm form,
                          const std::vector<std::string>& companions = {}) const;

  private:
    FileUtils();
    std::string _resolveSearchPath(const std::string& path) const;
    std::string _lookup(const std::string& filename) const;
    bool _isFile(const std::string& fullPath) const;  // under _mutex
    std::shared_ptr<AssetSource> _source() const;

    mutable std::mutex _mutex;
    std::string _writablePath;
    std::string _cachePath;
    std::shared_ptr<AssetSource> _assets;
    std::vector<std::string> _searchPaths;
    std::vector<std::string> _resolutions;
};

}  // namespace stage
