/*
 * Turns a member list into a zip: the list is sorted, the folders are derived from its paths, and
 * folder entries are added before file entries. Each member is read whole just before it is added.
 * A failure to read, add or finish throws.
 */
#include "PackageWriter.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

namespace assetgen {
namespace {

void addEntry(zipFile zip, const std::string& name, const std::string& data) {
    zip_fileinfo info{};
    // Minizip uses tmz_date only while dosDate is 0. Months count from 0, so this is 1 January
    // 1980, the earliest date a zip entry can hold.
    info.tmz_date.tm_year = 1980;
    info.tmz_date.tm_mon = 0;
    info.tmz_date.tm_mday = 1;
    info.dosDate = 0;
    // A trailing slash marks a directory entry, which is stored uncompressed and, having no data,
    // skips the write call.
    const bool folder = !name.empty() && name.back() == '/';
    if (zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                            folder ? 0 : Z_DEFLATED, folder ? 0 : 6) != ZIP_OK ||
        (!data.empty() &&
         zipWriteInFileInZip(zip, data.data(), static_cast<unsigned>(data.size())) != ZIP_OK) ||
        zipCloseFileInZip(zip) != ZIP_OK) {
        throw std::runtime_error("cannot add " + name + " to a package");
    }
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("missing package member " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

void PackageWriter::write(const std::string& archive, const std::string& root,
                          const std::vector<std::string>& members) const {
    std::vector<std::string> files = members;
    std::sort(files.begin(), files.end());
    std::set<std::string> folders;
    for (const std::string& f : files) {
        // Cuts after each slash, so sd/ui/a.png yields sd/ and sd/ui/. The set drops repeats and
        // sorts a parent ahead of its children.
        for (size_t slash = f.find('/'); slash != std::string::npos; slash = f.find('/', slash + 1)) {
            folders.insert(f.substr(0, slash + 1));
        }
    }
    zipFile zip = zipOpen(archive.c_str(), APPEND_STATUS_CREATE);
    if (!zip) throw std::runtime_error("cannot create " + archive);
    try {
        for (const std::string& folder : folders) addEntry(zip, folder, "");
        for (const std::string& f : files) addEntry(zip, f, readFile(root + "/" + f));
    } catch (...) {
        zipClose(zip, nullptr);
        throw;
    }
    // Closing writes the zip's central directory, so the archive is complete only once this
    // succeeds.
    if (zipClose(zip, nullptr) != ZIP_OK) throw std::runtime_error("cannot finish " + archive);
}

}  // namespace assetgen
