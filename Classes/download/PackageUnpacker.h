#pragma once

#include <cstdint>
#include <string>

// Unpacks a package zip into its own folder ("ass-K/" in the storage folder). Entries are outside
// input: each name is checked and placed under the package folder, sizes are capped, every CRC is
// checked. Everything is written into a folder beside the package first and swapped in only when the
// whole archive was good, so a failed or interrupted update leaves the installed package whole.
class PackageUnpacker {
  public:
    static constexpr size_t kMaxNameBytes = 512;
    static constexpr size_t kBlockBytes = 8192;

    PackageUnpacker(std::string storage, std::string key, uint64_t maxBytes);

    // False with *reason (the log line) when the archive is refused; nothing is installed then.
    bool unpack(const std::string& zipPath, std::string* reason) const;

    // Where an entry goes inside the package folder ("" for the folder itself), or false when the
    // name is refused: absolute, "..", backslash, drive letter, too long, or outside "ass-K/" and
    // not at the archive's root.
    static bool placeEntry(const std::string& name, const std::string& key, std::string* relative);
    // The same, with why a name is refused ("" when it is placed), for the log.
    static std::string refusal(const std::string& name, const std::string& key, std::string* relative);

    // A swap cut short by the end of the process left the old package aside: put it back.
    void recover() const;

    std::string packageFolder() const;
    std::string stagingFolder() const;
    std::string oldFolder() const;

  private:
    std::string _entryRefusal(const std::string& entry, uint64_t nameBytes, uint64_t attributes,
                              std::string* relative) const;
    bool _extractAll(void* zip, const std::string& zipPath, std::string* reason) const;
    bool _extractFile(void* zip, const std::string& target, const std::string& zipPath, uint64_t* total,
                      std::string* reason) const;
    bool _swapIn(std::string* reason) const;

    std::string _storage;  // ends in '/'
    std::string _key;
    uint64_t _maxBytes;
};
