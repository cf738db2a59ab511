/*
 * Serves assets out of a zip archive without unpacking it to disk. Opening reads the central
 * directory once into a map of entries and a set of folder names; lookups use only these, and
 * read() jumps to the recorded position and inflates the whole entry into memory. The index does
 * not change after open(), so lookups take no lock. The zip handle has a single current position,
 * so reads take turns under _mutex, which also guards the counter.
 */
#include "stage/platform/ArchiveAssetSource.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace stage {
namespace {

// Longest entry name in bytes that is indexed; entries with longer names are left out and cannot
// be found.
constexpr size_t kMaxName = 4096;

// "sd/../x.png" and "./x.png" name the same entry as they would in a folder.
std::string normalName(const std::string& name) {
    std::string normal = std::filesystem::path(name).lexically_normal().generic_string();
    // "sd/.." normalises to ".", the root, which is written as "" here and which isDirectory()
    // accepts.
    if (normal == ".") return "";
    if (!normal.empty() && normal.back() == '/') normal.pop_back();
    return normal;
}

// Folders are derived from file names, since _index() skips folder entries: "sd/ui/a.png" adds
// "sd" and "sd/ui".
void addFolders(const std::string& name, std::unordered_set<std::string>* folders) {
    for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1))
        folders->insert(name.substr(0, slash));
}

}  // namespace

std::shared_ptr<ArchiveAssetSource> ArchiveAssetSource::open(const std::string& zipPath, std::string* error) {
    unzFile zip = unzOpen64(zipPath.c_str());
    if (!zip) {
        *error = zipPath + " is not a zip archive";
        return nullptr;
    }
    // The source owns the handle from here on, so a failed _index() closes it through the
    // destructor.
    std::shared_ptr<ArchiveAssetSource> source(new ArchiveAssetSource(zipPath, zip));
    if (!source->_index(error)) return nullptr;
    return source;
}

// Full paths look like "/path/app.apk!/assets/sd/bg.png": unique, and never a real file.
ArchiveAssetSource::ArchiveAssetSource(const std::string& zipPath, void* handle)
    : AssetSource(zipPath + "!/" + kFolder), _archivePath(zipPath), _zip(handle) {}

ArchiveAssetSource::~ArchiveAssetSource() {
    if (_zip) unzClose(static_cast<unzFile>(_zip));
}

bool ArchiveAssetSource::_index(std::string* error) {
    unzFile zip = static_cast<unzFile>(_zip);
    const std::string prefix = kFolder;
    int status = unzGoToFirstFile(zip);
    for (; status == UNZ_OK; status = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        std::vector<char> name(kMaxName + 1, '\0');
        if (unzGetCurrentFileInfo64(zip, &info, name.data(), kMaxName, nullptr, 0, nullptr, 0) != UNZ_OK) {
            *error = _archivePath + ": damaged central directory";
            return false;
        }
        if (info.size_filename > kMaxName) continue;  // truncated: it could only match the wrong name
        std::string entryName(name.data(), info.size_filename);
        if (entryName.compare(0, prefix.size(), prefix) != 0 || entryName.back() == '/') continue;
        unz64_file_pos position;
        unzGetFilePos64(zip, &position);
        std::string relative = normalName(entryName.substr(prefix.size()));
        // Keyed by the normalised name, as _find() looks it up. When two entries normalise to the
        // same name, the later one wins.
        _entries[relative] =
            Entry{position.pos_in_zip_directory, position.num_of_file, info.uncompressed_size};
        addFolders(relative, &_folders);
    }
    // The loop also stops on an error; only the end-of-list status shows that the whole directory
    // was read.
    if (status != UNZ_END_OF_LIST_OF_FILE) {
        *error = _archivePath + ": damaged central directory";
        return false;
    }
    return true;
}

// The pointer leads into the map and stays valid because entries are not added or removed after
// open().
const ArchiveAssetSource::Entry* ArchiveAssetSource::_find(const std::string& name) const {
    auto found = _entries.find(normalName(name));
    return found == _entries.end() ? nullptr : &found->second;
}

bool ArchiveAssetSource::isFile(const std::string& name) const {
    return _find(name) != nullptr;
}

bool ArchiveAssetSource::isDirectory(const std::string& name) const {
    std::string normal = normalName(name);
    return normal.empty() || _folders.count(normal) > 0;
}

bool ArchiveAssetSource::read(const std::string& name, std::string* out, std::string* error) const {
    const Entry* entry = _find(name);
    if (!entry) {
        *error = "no entry " + std::string(kFolder) + normalName(name) + " in " + _archivePath;
        return false;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    return _inflate(*entry, out, error);
}

// The caller must hold _mutex, as this moves the handle's position. *out is written only on
// success.
bool ArchiveAssetSource::_inflate(const Entry& entry, std::string* out, std::string* error) const {
    unzFile zip = static_cast<unzFile>(_zip);
    unz64_file_pos position{entry.offsetInDirectory, entry.fileNumber};
    if (unzGoToFilePos64(zip, &position) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK) {
        *error = "cannot open the entry in " + _archivePath;
        return false;
    }
    // Sized from the directory. An empty entry skips the loop and succeeds with an empty string.
    std::string bytes(static_cast<size_t>(entry.size), '\0');
    size_t done = 0;
    int n = 0;
    // Reads at most 1 MiB per call, since the length is passed as an unsigned int and the count
    // comes back as an int. A result of 0 before the buffer is full means the data ended early,
    // which the check on done catches.
    while (done < bytes.size() &&
           (n = unzReadCurrentFile(zip, &bytes[done],
                                   static_cast<unsigned>(std::min<size_t>(bytes.size() - done, 1u << 20)))) >
               0)
        done += static_cast<size_t>(n);
    // Closing checks the CRC, once all of the entry has been read.
    const int closed = unzCloseCurrentFile(zip);
    if (n < 0 || done != bytes.size() || closed != UNZ_OK) {
        *error =
            closed == UNZ_CRCERROR ? "the entry's data do not match its checksum" : "the entry is damaged";
        return false;
    }
    ++_entriesRead;
    *out = std::move(bytes);
    return true;
}

uint64_t ArchiveAssetSource::getEntriesRead() const {
    // read() raises the counter under the same lock, possibly on another thread.
    std::lock_guard<std::mutex> lock(_mutex);
    return _entriesRead;
}

}  // namespace stage
