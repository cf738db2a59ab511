// Unpacks every input as a package zip into a scratch storage folder and checks that whatever the
// archive holds, nothing is written outside the package's own folder, and a refused archive leaves
// the installed package as it was.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "download/PackageUnpacker.h"

namespace fs = std::filesystem;

namespace {

const char* const kKey = "qdg-3-sd";

// The scratch folder goes with the process, so short CI runs leave nothing in the temporary folder.
struct ScratchFolder {
    fs::path path = fs::temp_directory_path() / ("package_unzip_fuzz-" + std::to_string(getpid()));
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& storage() {
    static const ScratchFolder folder;
    return folder.path;
}

void writeFile(const fs::path& path, const std::string& data) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << data;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ec;
    fs::remove_all(storage(), ec);
    const fs::path package = storage() / "ass-qdg-3-sd";
    writeFile(package / "installed.png", "installed");
    writeFile(storage() / "game.db", "store");
    const fs::path zip = storage() / "qdg-3-sd-temp.zip";
    writeFile(zip, std::string(reinterpret_cast<const char*>(data), size));

    PackageUnpacker unpacker(storage().string() + "/", kKey, 1u << 20);
    std::string reason;
    bool ok = unpacker.unpack(zip.string(), &reason);

    // Only the package folder, the zip and the store's file may be in the storage folder.
    for (const auto& entry : fs::directory_iterator(storage())) {
        std::string name = entry.path().filename().string();
        if (name != "ass-qdg-3-sd" && name != "qdg-3-sd-temp.zip" && name != "game.db") std::abort();
    }
    if (readFile(storage() / "game.db") != "store") std::abort();
    if (!ok && readFile(package / "installed.png") != "installed") std::abort();
    if (!ok && reason.empty()) std::abort();
    return 0;
}
