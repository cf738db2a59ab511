#pragma once

// Builds zip archives for tests with minizip, names exactly as given (hostile ones included).

#include <minizip/zip.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/Files.h"

namespace fixtures {

struct ZipEntry {
    std::string name;  // ends in '/' for a folder
    std::string data;
    bool stored = false;           // uncompressed, so that a test can damage the bytes in place
    unsigned long attributes = 0;  // external attributes: a Unix mode in the high 16 bits
};

// The archive's bytes; written through a scratch file.
inline std::string makeZip(const std::vector<ZipEntry>& entries, const std::string& scratch) {
    zipFile zip = zipOpen64(scratch.c_str(), APPEND_STATUS_CREATE);
    if (!zip) return "";
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info{};
        info.external_fa = entry.attributes;
        int method = entry.stored ? 0 : Z_DEFLATED;
        int level = entry.stored ? 0 : Z_DEFAULT_COMPRESSION;
        zipOpenNewFileInZip64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level,
                              0);
        if (!entry.data.empty())
            zipWriteInFileInZip(zip, entry.data.data(), static_cast<unsigned>(entry.data.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    std::string bytes = testsupport::readFile(scratch);
    std::remove(scratch.c_str());
    return bytes;
}

}  // namespace fixtures
