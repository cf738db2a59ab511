/*
 * Joins fixed text to the package key without checking it, so a key gives the same names in every
 * run and stored values and files can be found again.
 */
#include "download/PackageNames.h"

std::string PackageNames::downloadedFlagKey() const {
    return "ver-" + _key + "-cur";
}

std::string PackageNames::versionKeyPrefix() const {
    return "ver-" + _key + "-cur";
}

std::string PackageNames::pendingVersionKeyPrefix() const {
    return "ver-" + _key + "-srv";
}

std::string PackageNames::temporaryFile() const {
    return _key + "-temp.zip";
}

std::string PackageNames::folder() const {
    return "ass-" + _key;
}

// Nothing is put between the parts, so the server must end in '/': "srv/" and key "a" give
// "srv/ass-a.zip".
std::string PackageNames::packageAddress(const std::string& server) const {
    return server + folder() + ".zip";
}

std::string PackageNames::versionFileAddress(const std::string& server) const {
    return server + "ver-" + _key + "-srv";
}

std::string PackageNames::packageDirectory(const std::string& storage) const {
    return storage + folder();
}
