/*
 * Resolves names to full paths, reads them through the asset source or the file system, and writes
 * files by way of a temporary file and a rename. One mutex guards the paths, the lists and the
 * source pointer. The private lookup helpers expect it to be held already, while _source() takes
 * it itself, so the two must not be nested. File contents are read and written after the mutex is
 * let go. Writers take full paths and bypass both the search paths and the asset source.
 */
#include "stage/platform/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "stage/base/Log.h"
#include "stage/platform/AssetSource.h"
#include "stage/platform/FolderAssetSource.h"

namespace fs = std::filesystem;

namespace stage {
namespace {

std::string stamp(FileUtils::StampForm form) {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    if (form == FileUtils::StampForm::Utc)
        gmtime_r(&now, &parts);
    else
        localtime_r(&now, &parts);
    // The format gives 15 characters and the terminator, which fit for four-digit years.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// A name counts as taken when one of its companions exists, even if the name itself is free;
// otherwise moving a companion later could replace one set aside earlier.
bool nameTaken(const std::string& name, const std::vector<std::string>& companions) {
    std::error_code ec;
    if (fs::exists(name, ec)) return true;
    for (const std::string& suffix : companions)
        if (fs::exists(name + suffix, ec)) return true;
    return false;
}

// "sd" becomes "sd/" and "sd/" stays as it is. An empty path stays empty, because adding a slash
// would turn the working folder into the root of the file system.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// Until the application gives its writable folder (every host does, before anything is written), the
// engine's own folder under the user's data folder; the application's name is not the engine's to know.
std::string defaultWritablePath() {
    constexpr const char* kFolder = "stage";
    // A variable that is set but empty counts as unset. With "/data" the result is "/data/stage/".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return withSlash(xdg) + kFolder + "/";
    if (const char* home = std::getenv("HOME"); home && *home)
        return withSlash(home) + ".local/share/" + kFolder + "/";
    return std::string("./") + kFolder + "-data/";
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// A name no other writer uses at the same time, in the target's folder so that the rename stays on
// one file system: two processes (or threads) writing the same file never share a temporary file.
std::string uniqueTemporary(const std::string& fullPath) {
    // The process id and the salt tell processes apart, and the counter tells apart the calls
    // within one process. The counter is atomic because writers on several threads take numbers
    // without a lock.
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = std::random_device()();
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%08x-%u", static_cast<long>(::getpid()), salt,
                  counter.fetch_add(1));
    return fullPath + suffix;
}

// One write() may take only part of the bytes, so the loop advances by what was taken. A call
// interrupted by a signal is repeated; a result of zero counts as failure, since repeating it
// could loop forever.
bool writeAll(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The folder's entry of the renamed file reaches the disk too.
void syncFolder(const fs::path& folder) {
    // A bare file name has no parent path, and its folder is then the working one. Failures here
    // are not reported: the rename has already taken effect.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

template <typename Bytes>
bool writeAtomically(const Bytes& data, const std::string& fullPath) {
    std::error_code ec;
    fs::path target(fullPath);
    // The error is not checked here, because a folder that could not be made shows up as a failed
    // open just below.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string temporary = uniqueTemporary(fullPath);
    // O_EXCL makes the open fail if the name already exists, so a file left by someone else is
    // never written into.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("file write failed: cannot open %s: %s", temporary.c_str(), std::strerror(errno));
        return false;
    }
    // On the disk before the rename: a crash then leaves the old file or the whole new one.
    bool written = writeAll(fd, reinterpret_cast<const char*>(data.data()), data.size()) && ::fsync(fd) == 0;
    // Saved before close(), which may overwrite errno.
    int error = errno;
    // close() stands first so that the descriptor is released even when writing failed; its own
    // failure also makes the write count as failed.
    written = ::close(fd) == 0 && written;
    if (!written) {
        log("file write failed: %s: %s", temporary.c_str(), std::strerror(error));
        fs::remove(temporary, ec);
        return false;
    }
    // On POSIX the rename replaces an existing target in one step, so readers see either the old
    // contents or the new.
    fs::rename(temporary, target, ec);
    if (ec) {
        log("file write failed: cannot rename %s to %s: %s", temporary.c_str(), fullPath.c_str(),
            ec.message().c_str());
        // Removing the temporary file reuses ec, so the rename's message has to be logged first.
        fs::remove(temporary, ec);
        return false;
    }
    syncFolder(target.parent_path());
    return true;
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

// The single empty search path resolves to the asset root itself, so names are found there before
// anyone sets search paths.
FileUtils::FileUtils()
    : _writablePath(defaultWritablePath()),
      _assets(std::make_shared<FolderAssetSource>("")),
      _searchPaths{""} {}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    _writablePath = withSlash(path);
}

// The path is copied under the lock and the folder made after it, so disk work does not hold up
// other callers. The path is returned even when the folder could not be created.
std::string FileUtils::getWritablePath() const {
    std::string path;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        path = _writablePath;
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    return path;
}

void FileUtils::setCachePath(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    _cachePath = withSlash(path);
}

std::string FileUtils::getCachePath() const {
    std::string path;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Worked out at each call, so the default cache folder follows a later change of the
        // writable folder. Setting an empty cache path brings this default back.
        path = _cachePath.empty() ? _writablePath + "cache/" : _cachePath;
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    return path;
}

void FileUtils::setAssetSource(std::shared_ptr<AssetSource> source) {
    // _assets is therefore never null, which the lookup helpers rely on when they use it
    // unchecked.
    if (!source) source = std::make_shared<FolderAssetSource>("");
    std::lock_guard<std::mutex> lock(_mutex);
    _assets = std::move(source);
}

std::shared_ptr<AssetSource> FileUtils::getAssetSource() const {
    return _source();
}

// Hands out a shared pointer, so a read under way keeps its source alive even if another one is
// set meanwhile. The mutex is not recursive: calling this with it held would deadlock.
std::shared_ptr<AssetSource> FileUtils::_source() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _assets;
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    setAssetSource(std::make_shared<FolderAssetSource>(path));
}

std::string FileUtils::getDefaultResourceRootPath() const {
    return _source()->root();
}

// The order is the priority of the lookup. With an empty list no relative name is found.
void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(_mutex);
    _searchPaths = paths;
}

// Each path is held once: adding it again at the front moves it there, at the back changes nothing.
void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Compared with the slash added, so "pkg" and "pkg/" are the same path. When it moves to the
    // front, the new spelling replaces the held one.
    auto same = std::find_if(_searchPaths.begin(), _searchPaths.end(),
                             [&path](const std::string& held) { return withSlash(held) == withSlash(path); });
    if (same != _searchPaths.end()) {
        if (!front) return;
        _searchPaths.erase(same);
    }
    if (front)
        _searchPaths.insert(_searchPaths.begin(), path);
    else
        _searchPaths.push_back(path);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> resolved;
    for (const auto& path : _searchPaths) resolved.push_back(_resolveSearchPath(path));
    return resolved;
}

void FileUtils::setSearchResolutionsOrder(const std::vector<std::string>& folders) {
    std::lock_guard<std::mutex> lock(_mutex);
    _resolutions = folders;
}

std::vector<std::string> FileUtils::getSearchResolutionsOrder() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _resolutions;
}

// With the root "assets/", "ui" gives "assets/ui/" and "" gives "assets/". Resolved at each use,
// so stored relative paths follow a change of the asset source. Needs _mutex held.
std::string FileUtils::_resolveSearchPath(const std::string& path) const {
    if (isAbsolutePath(path)) return withSlash(path);
    return withSlash(_assets->root() + path);
}

bool FileUtils::_isFile(const std::string& fullPath) const {
    if (_assets->owns(fullPath)) return _assets->isFile(_assets->nameOf(fullPath));
    return isRegularFile(fullPath);
}

// With search paths "/pkg" and "", resolution "sd" and root "assets/", "bg.png" is tried as
// "/pkg/sd/bg.png", "/pkg/bg.png", "assets/sd/bg.png" and "assets/bg.png". A plain file in an
// earlier search path thus wins over a resolution folder in a later one. Needs _mutex held.
std::string FileUtils::_lookup(const std::string& filename) const {
    for (const auto& searchPath : _searchPaths) {
        std::string base = _resolveSearchPath(searchPath);
        for (const auto& resolution : _resolutions) {
            std::string candidate = base + withSlash(resolution) + filename;
            if (_isFile(candidate)) return candidate;
        }
        std::string candidate = base + filename;
        if (_isFile(candidate)) return candidate;
    }
    return "";
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    std::lock_guard<std::mutex> lock(_mutex);
    // An absolute path skips the search paths and resolution folders; it is only checked for
    // existence.
    if (isAbsolutePath(filename)) return _isFile(filename) ? filename : "";
    return _lookup(filename);
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

// Unlike files, folders are not looked for inside the resolution folders.
bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto isDirectory = [this](const std::string& full) {
        std::error_code ec;
        if (_assets->owns(full)) return _assets->isDirectory(_assets->nameOf(full));
        return fs::is_directory(full, ec);
    };
    if (isAbsolutePath(path)) return isDirectory(path);
    for (const auto& searchPath : _searchPaths)
        if (isDirectory(_resolveSearchPath(searchPath) + path)) return true;
    return false;
}

// Touches no member, so it may be called with or without _mutex held.
bool FileUtils::isAbsolutePath(const std::string& path) const {
    return !path.empty() && path[0] == '/';
}

bool FileUtils::getContents(const std::string& filename, std::string* out) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) return false;
    // The lookup has released the mutex by now, so _source() may take it, and the read itself runs
    // unlocked.
    std::shared_ptr<AssetSource> assets = _source();
    if (assets->owns(path)) {
        std::string error;
        if (assets->read(assets->nameOf(path), out, &error)) return true;
        logError("asset %s unreadable: %s", path.c_str(), error.c_str());
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    // For an empty file this inserts nothing and sets the fail bit on buffer, not on the result:
    // the call still succeeds with an empty string.
    buffer << in.rdbuf();
    *out = buffer.str();
    return true;
}

FileUtils::UrlRead FileUtils::readArchiveUrl(const std::string& url, std::string* out) const {
    static const std::string scheme = "file://";
    if (url.compare(0, scheme.size(), scheme) != 0) return UrlRead::Unowned;
    const std::string path = url.substr(scheme.size());
    std::shared_ptr<AssetSource> assets = _source();
    if (!assets->isArchive() || !assets->owns(path)) return UrlRead::Unowned;
    std::string error;
    if (assets->read(assets->nameOf(path), out, &error)) return UrlRead::Read;
    log("asset url %s: %s", url.c_str(), error.c_str());
    // Covers an entry that exists but cannot be read as well as one that is absent; the log line
    // gives the reason.
    return UrlRead::Missing;
}

// A failed read is not told apart from an empty file here; getContents() returns that difference.
std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::string contents;
    getContents(filename, &contents);
    return contents;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string contents;
    if (!getContents(filename, &contents)) return {};
    return std::vector<uint8_t>(contents.begin(), contents.end());
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    return writeAtomically(data, fullPath);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const {
    return writeAtomically(data, fullPath);
}

bool FileUtils::createDirectory(const std::string& path) const {
    std::error_code ec;
    // This call returns false for a folder that already exists, so success is judged by whether a
    // folder is there afterwards. A regular file in the way gives false.
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

bool FileUtils::removeFile(const std::string& path) const {
    std::error_code ec;
    // A file that was not there gives false, although it is no error.
    return fs::remove(path, ec) && !ec;
}

bool FileUtils::removeDirectory(const std::string& path) const {
    std::error_code ec;
    // A missing folder removes nothing and raises no error, so it counts as success, unlike in
    // removeFile().
    fs::remove_all(path, ec);
    return !ec && !fs::exists(path, ec);
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

// The file itself moves first, and if that fails nothing else is touched. A companion that cannot
// be moved stays where it was, and the new name is still returned.
std::string FileUtils::moveAside(const std::string& path, const std::string& label, StampForm form,
                                 const std::vector<std::string>& companions) const {
    std::string base = path + "." + label + "-" + stamp(form);
    std::string target = base;
    // The first free name of base, base-2, base-3 and so on is taken.
    for (int n = 2; nameTaken(target, companions); ++n) target = base + "-" + std::to_string(n);
    if (!renameFile(path, target)) return "";
    std::error_code ec;
    for (const std::string& suffix : companions)
        if (fs::exists(path + suffix, ec)) renameFile(path + suffix, target + suffix);
    return target;
}

}  // namespace stage
