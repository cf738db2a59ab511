// Every file of the pack, derived from the catalog: where it lands and what a reader must find in it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace assetgen {

enum class Kind {
    Image,         // PNG or JPEG picture
    Sheet,         // sprite-sheet plist; `texture` is its atlas, `frames` the frames it packs
    Font,          // bitmap font; `texture` is its page, `glyphs` the characters it carries
    TrueType,      // TrueType font file
    Particle,      // particle plist; `texture` is its particle image
    Sound,         // effect
    Music,         // background-music loop
    Package,       // downloadable zip; `frames` lists the paths it holds
    VersionFile,   // the package server's version text of a package
    RemoteConfig,  // the sample remote configuration
};

struct PackFile {
    PackFile(std::string filePath, Kind fileKind, std::string packageKey = "")
        : path(std::move(filePath)), kind(fileKind), package(std::move(packageKey)) {}

    std::string path;  // relative to the pack root, or to the archive root for package members
    Kind kind;
    std::string package;  // "" = a file of the pack; else the key of the package holding it
    float width = 0;      // design size of images (points)
    float height = 0;
    std::string texture;  // companion image, relative to the same folder as `path`
    std::vector<std::string> frames;
    std::string glyphs;
};

const std::vector<PackFile>& manifest();

// Folder of a package inside its archive, and the archive's and version file's paths in the pack.
std::string packageFolder(const std::string& key);
std::string packageArchivePath(const std::string& key);
std::string packageVersionPath(const std::string& key);

// Path of a short sound name ("sfx/button" or "spin") in the pack.
std::string soundPath(const std::string& name);

}  // namespace assetgen
