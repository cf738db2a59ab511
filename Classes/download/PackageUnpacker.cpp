/*
 * Installs a downloaded zip in stages. unpack starts an empty staging folder, _extractAll checks
 * each entry's name and type and has its data written there, and _swapIn exchanges the staging
 * folder for the installed one by renaming. During the exchange the old package waits in a side
 * folder, from which recover can restore it if the process ended midway. All three folders lie in
 * the storage folder under names built from the key, and a failure at any stage returns its reason
 * as a log line.
 */
#include "download/PackageUnpacker.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "download/PackageNames.h"
#include "download/PackageTransfer.h"

namespace fs = std::filesystem;

namespace {

// Text beyond 1023 characters is cut off. The pattern must take the string first and may then take
// one %lld; a pattern without it simply ignores the number.
std::string format(const char* pattern, const std::string& a, long long b = 0) {
    char line[1024];
    std::snprintf(line, sizeof line, pattern, a.c_str(), b);
    return line;
}

// Looks at each part between slashes, and only a part of exactly two dots counts: "a/../b" and
// "a/.." are caught, while "a..b" and "..." pass.
bool hasDotDotPart(const std::string& name) {
    size_t start = 0;
    for (;;) {
        size_t end = name.find('/', start);
        if (name.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0 &&
            (end == std::string::npos ? name.size() - start : end - start) == 2)
            return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

// Lets a unique_ptr close the file on every early return of _extractFile.
struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};

}  // namespace

PackageUnpacker::PackageUnpacker(std::string storage, std::string key, uint64_t maxBytes)
    : _storage(std::move(storage)), _key(std::move(key)), _maxBytes(maxBytes) {
    // The folder names are joined on by plain concatenation. An empty storage stays empty, so the
    // paths remain relative instead of starting at the root.
    if (!_storage.empty() && _storage.back() != '/') _storage += '/';
}

std::string PackageUnpacker::packageFolder() const {
    return PackageNames(_key).packageDirectory(_storage);
}

// With storage "/s/" and key "x" this is "/s/.ass-x.part". Being a sibling of the package folder,
// it can be moved into place by a rename, without copying files.
std::string PackageUnpacker::stagingFolder() const {
    return _storage + "." + PackageNames(_key).folder() + ".part";
}

std::string PackageUnpacker::oldFolder() const {
    return _storage + "." + PackageNames(_key).folder() + ".old";
}

bool PackageUnpacker::placeEntry(const std::string& name, const std::string& key, std::string* relative) {
    return refusal(name, key, relative).empty();
}

// *relative is written only for an accepted name. For key "x", "ass-x/a/b.png" gives "a/b.png",
// "ass-x/" gives "", a root entry "b.png" stays as it is, and "other/b.png" is refused.
std::string PackageUnpacker::refusal(const std::string& name, const std::string& key, std::string* relative) {
    if (name.empty()) return "an empty name";
    if (name.size() > kMaxNameBytes) return "a name too long";
    if (name[0] == '/') return "an absolute name";
    if (name.find('\\') != std::string::npos) return "a backslash";
    // The path is later passed on as a C string, which would end at the NUL and so name another
    // file than the one checked.
    if (name.find('\0') != std::string::npos) return "a NUL in the name";
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':')
        return "a drive letter";
    if (hasDotDotPart(name)) return "a \"..\" part";
    const std::string prefix = PackageNames(key).folder() + "/";
    if (name.compare(0, prefix.size(), prefix) == 0) {
        *relative = name.substr(prefix.size());
        return "";
    }
    if (name.find('/') != std::string::npos) return "a folder outside the package's";
    *relative = name;
    return "";
}

void PackageUnpacker::recover() const {
    std::error_code ec;
    // If both folders exist, the exchange was completed and only the clean-up was missed, so the
    // new package stays.
    if (!fs::exists(packageFolder(), ec) && fs::is_directory(oldFolder(), ec))
        fs::rename(oldFolder(), packageFolder(), ec);
    fs::remove_all(stagingFolder(), ec);
}

bool PackageUnpacker::unpack(const std::string& zipPath, std::string* reason) const {
    std::error_code ec;
    // Files left by an earlier attempt would otherwise end up in the new package.
    fs::remove_all(stagingFolder(), ec);
    if (!fs::create_directories(stagingFolder(), ec)) {
        *reason = format("can not create directory %s", stagingFolder());
        return false;
    }
    unzFile zip = unzOpen64(zipPath.c_str());
    if (!zip) {
        *reason = format("can not open downloaded zip file %s", zipPath);
        fs::remove_all(stagingFolder(), ec);
        return false;
    }
    bool ok = _extractAll(zip, zipPath, reason);
    unzClose(zip);
    ok = ok && _swapIn(reason);
    // After a successful swap the folder has been renamed away, so this clears only what a failure
    // left behind.
    fs::remove_all(stagingFolder(), ec);
    return ok;
}

// A link is refused whatever it names: the package holds files and folders only.
std::string PackageUnpacker::_entryRefusal(const std::string& entry, uint64_t nameBytes, uint64_t attributes,
                                           std::string* relative) const {
    constexpr uint64_t kTypeBits = 0170000;
    constexpr uint64_t kLink = 0120000;
    // The entry text was already cut to the limit, so refusal alone would accept an overlong name;
    // the length from the zip header still shows it.
    if (nameBytes > kMaxNameBytes) return "a name too long";
    // Zips made on Unix keep the file mode in the upper 16 bits of the attributes. Mode 0120777
    // masks to 0120000, a link, while an ordinary file's 0100644 masks to 0100000.
    if (((attributes >> 16) & kTypeBits) == kLink) return "a link";
    return refusal(entry, _key, relative);
}

bool PackageUnpacker::_extractAll(void* handle, const std::string& zipPath, std::string* reason) const {
    unzFile zip = static_cast<unzFile>(handle);
    uint64_t total = 0;
    size_t files = 0;
    int step = unzGoToFirstFile(zip);
    for (; step == UNZ_OK; step = unzGoToNextFile(zip)) {
        char name[kMaxNameBytes + 1];
        unz_file_info64 info;
        int code = unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        if (code != UNZ_OK) {
            *reason = format("can not read zip file %s, error code is %lld", zipPath, code);
            return false;
        }
        // minizip leaves a name cut at the buffer's end without its terminator.
        std::string entry(name, std::min<size_t>(info.size_filename, kMaxNameBytes));
        std::string relative;
        const std::string why = _entryRefusal(entry, info.size_filename, info.external_fa, &relative);
        if (!why.empty()) {
            *reason = format("refused zip entry %s", entry) + ": " + why;
            return false;
        }
        std::string target = stagingFolder() + "/" + relative;
        std::error_code ec;
        // A trailing slash marks a folder entry, and an empty path is the package folder itself.
        // Neither adds to the file count.
        if (relative.empty() || relative.back() == '/') {
            fs::create_directories(target, ec);
            if (ec) {
                *reason = format("can not create directory %s", target);
                return false;
            }
            continue;
        }
        if (!_extractFile(zip, target, zipPath, &total, reason)) return false;
        ++files;
    }
    // The loop stops at any code but UNZ_OK. Only the end of the list proves that every entry was
    // seen; anything else would install part of a package.
    if (step != UNZ_END_OF_LIST_OF_FILE) {
        *reason = format("can not read zip file %s, error code is %lld", zipPath, step);
        return false;
    }
    // An archive of nothing but folders would otherwise replace a working package with an empty
    // one.
    if (files == 0) {
        *reason = format("the zip file %s holds no files", zipPath);
        return false;
    }
    return true;
}

bool PackageUnpacker::_extractFile(void* handle, const std::string& target, const std::string& zipPath,
                                   uint64_t* total, std::string* reason) const {
    unzFile zip = static_cast<unzFile>(handle);
    std::error_code ec;
    // A zip need not list a folder before the files in it, or at all.
    fs::create_directories(fs::path(target).parent_path(), ec);
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(target.c_str(), "wb"));
    if (ec || !out) {
        *reason = format("can not create file %s", target);
        return false;
    }
    int code = unzOpenCurrentFile(zip);
    if (code != UNZ_OK) {
        *reason = format("can not read zip file %s, error code is %lld", zipPath, code);
        return false;
    }
    char block[kBlockBytes];
    int read = 0;
    // Counts the bytes really unpacked, not the size the zip states, and checks before writing.
    // With a limit of 20000, two full blocks make 16384 and pass; a third makes 24576 and is
    // refused. A total equal to the limit passes.
    while ((read = unzReadCurrentFile(zip, block, sizeof block)) > 0) {
        *total += static_cast<uint64_t>(read);
        if (*total > _maxBytes) {
            unzCloseCurrentFile(zip);
            *reason = format("the package %s unpacks to more than %lld bytes", _key,
                             static_cast<long long>(_maxBytes));
            return false;
        }
        // A shutdown also stops the unpacking between two blocks, and is reported as a failed
        // write.
        if (PackageTransfer::aborting().load() ||
            std::fwrite(block, 1, static_cast<size_t>(read), out.get()) != static_cast<size_t>(read)) {
            unzCloseCurrentFile(zip);
            *reason = format("can not write file %s", target);
            return false;
        }
    }
    // minizip compares the CRC when a fully read entry is closed, so damaged data may show up only
    // in this result.
    int closed = unzCloseCurrentFile(zip);
    if (read < 0 || closed != UNZ_OK) {
        *reason = format("can not read zip file %s, error code is %lld", zipPath, read < 0 ? read : closed);
        return false;
    }
    // Flushed here because the closer ignores the result of fclose, and a full disk would go
    // unnoticed.
    if (std::fflush(out.get()) != 0) {
        *reason = format("can not write file %s", target);
        return false;
    }
    return true;
}

bool PackageUnpacker::_swapIn(std::string* reason) const {
    std::error_code ec;
    // A leftover old folder would make the rename below fail, since a directory cannot replace one
    // that has content.
    fs::remove_all(oldFolder(), ec);
    bool hadPackage = fs::exists(packageFolder(), ec);
    if (hadPackage) fs::rename(packageFolder(), oldFolder(), ec);
    if (ec) {
        *reason = format("can not move the installed package %s aside", packageFolder());
        return false;
    }
    fs::rename(stagingFolder(), packageFolder(), ec);
    if (ec) {
        // Puts the installed package back. If the process ends between the two renames instead,
        // recover does this when the package is next prepared.
        if (hadPackage) fs::rename(oldFolder(), packageFolder(), ec);
        *reason = format("can not move the new package into %s", packageFolder());
        return false;
    }
    // The new package is already in place, so a failure here is ignored; the next swap clears the
    // folder again.
    fs::remove_all(oldFolder(), ec);
    return true;
}
