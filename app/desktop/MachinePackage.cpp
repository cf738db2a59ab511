/*
 * Unpacks a machine's zip archive from the resource root into the writable folder and makes the
 * result findable through the search paths. The archive is walked entry by entry: the name is
 * checked, the content is read into memory, then written out. The first entry that fails stops the
 * walk, and the search path is then not added.
 */
#include "MachinePackage.h"

#include <minizip/unzip.h>

#include <vector>

#include "stage/base/Log.h"
#include "stage/platform/FileUtils.h"

namespace {

constexpr size_t kMaxEntryBytes = 64u << 20;  // no art file comes near this

bool readEntry(unzFile zip, std::vector<uint8_t>* out) {
    if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
    uint8_t buffer[8192];
    int n = 0;
    while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) {
        out->insert(out->end(), buffer, buffer + n);
        if (out->size() > kMaxEntryBytes) break;
    }
    // Leaving the loop at the size limit has n above 0, and a read error has it below 0, so only a
    // read that reached the entry's end passes.
    bool ok = n == 0 && out->size() <= kMaxEntryBytes;
    // The close comes first in the condition so that it runs even after a failed read; it also
    // reports a checksum mismatch once the entry is fully read.
    return unzCloseCurrentFile(zip) == UNZ_OK && ok;
}

}  // namespace

std::string MachinePackage::key(int machine) {
    return "qdg-" + std::to_string(machine) + "-sd";
}

bool MachinePackage::install(int machine) {
    stage::FileUtils& files = stage::FileUtils::getInstance();
    std::string root = files.getDefaultResourceRootPath();
    if (!root.empty() && root.back() != '/') root += '/';
    std::string zipPath = root + "packages/ass-" + key(machine) + ".zip";
    if (!files.isFileExist(zipPath)) return true;  // its art comes with the application
    std::string storage = files.getWritablePath();
    if (!_unpack(zipPath, storage)) {
        stage::log("game: package %s could not be unpacked into %s", key(machine).c_str(), storage.c_str());
        return false;
    }
    // Entries are written straight under the storage folder, so their own names must start with
    // this folder for the art to be found.
    files.addSearchPath(storage + "ass-" + key(machine));
    stage::log("game: package %s unpacked", key(machine).c_str());
    return true;
}

// Only plain relative names: an entry must not write outside the folder it is unpacked into.
bool MachinePackage::_safeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Whole parts are compared: "a/../b" is refused at its second part, while "a..b/c" passes.
        if (part == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

bool MachinePackage::_unpack(const std::string& zipPath, const std::string& intoDir) {
    stage::FileUtils& files = stage::FileUtils::getInstance();
    unzFile zip = unzOpen(zipPath.c_str());
    if (!zip) return false;
    bool ok = true;
    for (int more = unzGoToFirstFile(zip); ok && more == UNZ_OK; more = unzGoToNextFile(zip)) {
        char name[513];
        unz_file_info info;
        ok = unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) == UNZ_OK &&
             _safeName(name);
        if (!ok) break;
        std::string target = intoDir + name;
        if (target.back() == '/') {
            ok = files.createDirectory(target);
            continue;
        }
        std::vector<uint8_t> data;
        // An archive need not list its folders, so the parent is created for each file.
        std::string parent = target.substr(0, target.rfind('/'));
        ok = readEntry(zip, &data) && files.createDirectory(parent) && files.writeDataToFile(data, target);
    }
    unzClose(zip);
    return ok;
}
