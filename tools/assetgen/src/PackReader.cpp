/*
 * Fetches pack files as byte strings, straight from the pack's folder or out of a package archive
 * that is opened anew for each call. A failed open or read comes back as an empty optional or an
 * empty list.
 */
#include "PackReader.h"

#include <minizip/unzip.h>

#include <fstream>
#include <iterator>

#include "Manifest.h"

namespace assetgen {
namespace {

// The archive must already stand on the wanted entry. A negative count is a read error and the
// close reports a checksum mismatch, so data is returned only if both ended well.
std::optional<std::string> readCurrentEntry(unzFile zip) {
    if (unzOpenCurrentFile(zip) != UNZ_OK) return std::nullopt;
    std::string data;
    char buffer[8192];
    int n = 0;
    while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
        data.append(buffer, static_cast<size_t>(n));
    const bool ok = n == 0 && unzCloseCurrentFile(zip) == UNZ_OK;
    return ok ? std::optional<std::string>(data) : std::nullopt;
}

}  // namespace

std::optional<std::string> PackReader::read(const std::string& path, const std::string& package) const {
    if (package.empty()) {
        std::ifstream in(_root + "/" + path, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    unzFile zip = unzOpen((_root + "/" + packageArchivePath(package)).c_str());
    if (!zip) return std::nullopt;
    std::optional<std::string> data;
    // The 1 asks for a case-sensitive match.
    if (unzLocateFile(zip, path.c_str(), 1) == UNZ_OK) data = readCurrentEntry(zip);
    unzClose(zip);
    return data;
}

// Names come in archive order, directory entries included. An archive that cannot be opened looks
// the same as one without entries.
std::vector<std::string> PackReader::entries(const std::string& package) const {
    std::vector<std::string> names;
    unzFile zip = unzOpen((_root + "/" + packageArchivePath(package)).c_str());
    if (!zip) return names;
    for (int more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip)) {
        char name[512];
        unz_file_info info;
        if (unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) == UNZ_OK) {
            names.push_back(name);
        }
    }
    unzClose(zip);
    return names;
}

}  // namespace assetgen
