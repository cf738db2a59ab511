#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "stage/platform/AssetSource.h"

namespace stage {

// The entries under "assets/" of a zip archive. The archive is opened once and its directory read
// once; each entry is inflated only when it is read. Reads may come from any thread (the texture
// loader's too): the one archive handle is guarded.
class ArchiveAssetSource : public AssetSource {
  public:
    static constexpr const char* kFolder = "assets/";

    // nullptr and *error when the file is not a zip archive.
    static std::shared_ptr<ArchiveAssetSource> open(const std::string& zipPath, std::string* error);
    ~ArchiveAssetSource() override;

    bool isFile(const std::string& name) const override;
    bool isDirectory(const std::string& name) const override;
    bool read(const std::string& name, std::string* out, std::string* error) const override;
    bool isArchive() const override { return true; }

    size_t getEntryCount() const { return _entries.size(); }
    // The archive's file and how many entries have been inflated so far.
    const std::string& getArchivePath() const { return _archivePath; }
    uint64_t getEntriesRead() const;

  private:
    struct Entry {
        uint64_t offsetInDirectory = 0;
        uint64_t fileNumber = 0;
        uint64_t size = 0;
    };

    ArchiveAssetSource(const std::string& zipPath, void* handle);
    bool _index(std::string* error);
    const Entry* _find(const std::string& name) const;
    bool _inflate(const Entry& entry, std::string* out, std::string* error) const;

    std::string _archivePath;
    mutable std::mutex _mutex;
    void* _zip = nullptr;  // unzFile
    mutable uint64_t _entriesRead = 0;
    std::unordered_map<std::string, Entry> _entries;
    std::unordered_set<std::string> _folders;  // every folder an entry lies in, without the slash
};

}  // namespace stage
