#pragma once

#include <string>

// The names derived from a package key K: keys of the defaults, files and addresses.
class PackageNames {
  public:
    explicit PackageNames(std::string key) : _key(std::move(key)) {}

    const std::string& key() const { return _key; }
    std::string downloadedFlagKey() const;        // "ver-K-cur": installed at least once
    std::string versionKeyPrefix() const;         // + package address: the installed version
    std::string pendingVersionKeyPrefix() const;  // + package address: a fetched, not unpacked zip
    std::string temporaryFile() const;            // "K-temp.zip", in the storage folder
    std::string folder() const;                   // "ass-K"
    std::string packageAddress(const std::string& server) const;
    std::string versionFileAddress(const std::string& server) const;
    std::string packageDirectory(const std::string& storage) const;

  private:
    std::string _key;
};
