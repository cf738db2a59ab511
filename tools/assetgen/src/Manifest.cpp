/*
 * Derives the full list of expected pack files from the catalogs, once, on first use. Pictures,
 * sheets, fonts, particles and sounds are added first. The packages come last because their member
 * lists are collected from the entries already present.
 */
#include "Manifest.h"

#include <map>

#include "Catalog.h"

namespace assetgen {
namespace {

// Base files of the low-resolution set sit in "sd/"; a package keeps them in its own folder.
std::string artPath(const std::string& name, const std::string& package) {
    // A picture btn.png of package qdg-3-sd lands at ass-qdg-3-sd/btn.png, without a package at
    // sd/btn.png.
    return package.empty() ? "sd/" + name : packageFolder(package) + "/" + name;
}

void addArt(std::vector<PackFile>& files) {
    for (const Art& art : artCatalog()) {
        // Art that exists only as a sheet frame gets no entry here; it appears in the frame list
        // of its sheet.
        if (!art.file) continue;
        PackFile f{artPath(art.name, art.package), Kind::Image, art.package};
        f.width = art.width;
        f.height = art.height;
        files.push_back(f);
    }
}

void addSheets(std::vector<PackFile>& files) {
    for (const Sheet& sheet : sheetCatalog()) {
        PackFile f{artPath(sheet.stem + ".plist", sheet.package), Kind::Sheet, sheet.package};
        f.texture = sheet.stem + "_sheet.png";
        for (const Art& art : artCatalog()) {
            // Matches by stem alone, so frames keep catalog order and stems have to be unique
            // across packages.
            if (art.sheet == sheet.stem) f.frames.push_back(art.name);
        }
        files.push_back(f);
    }
}

void addFonts(std::vector<PackFile>& files) {
    for (const BitmapFont& font : fontCatalog()) {
        PackFile f{"sd/" + font.file, Kind::Font};
        f.texture = font.file.substr(0, font.file.size() - 4) + ".png";
        f.glyphs = font.glyphs;
        files.push_back(f);
    }
    files.push_back({"arial.ttf", Kind::TrueType});
}

void addParticlesAndSounds(std::vector<PackFile>& files) {
    for (const ParticleFile& particle : particleCatalog()) {
        PackFile f{"psx/" + particle.file, Kind::Particle};
        f.texture = particle.texture;
        files.push_back(f);
    }
    for (const Sound& sound : soundCatalog()) {
        files.push_back({soundPath(sound.name), sound.music ? Kind::Music : Kind::Sound});
    }
}

void addPackages(std::vector<PackFile>& files) {
    // Members are gathered before anything is appended, because growing the vector would
    // invalidate the loop over it.
    std::map<std::string, std::vector<std::string>> members;
    for (const PackFile& f : files) {
        if (f.package.empty()) continue;
        members[f.package].push_back(f.path);
        // An atlas has no entry of its own in the list, so it is added to the archive beside its
        // plist.
        if (!f.texture.empty()) members[f.package].push_back(packageFolder(f.package) + "/" + f.texture);
    }
    for (const Package& package : packageCatalog()) {
        PackFile zip{packageArchivePath(package.key), Kind::Package};
        // A package without members gets an empty list here, not an error.
        zip.frames = members[package.key];
        files.push_back(zip);
        files.push_back({packageVersionPath(package.key), Kind::VersionFile});
    }
    files.push_back({kRemoteConfigFile, Kind::RemoteConfig});
}

std::vector<PackFile> buildManifest() {
    std::vector<PackFile> files;
    addArt(files);
    addSheets(files);
    addFonts(files);
    addParticlesAndSounds(files);
    addPackages(files);
    return files;
}

}  // namespace

const std::vector<PackFile>& manifest() {
    static const std::vector<PackFile> files = buildManifest();
    return files;
}

std::string packageFolder(const std::string& key) {
    return "ass-" + key;
}
std::string packageArchivePath(const std::string& key) {
    return "packages/ass-" + key + ".zip";
}
std::string packageVersionPath(const std::string& key) {
    return "packages/ver-" + key + "-srv";
}

std::string soundPath(const std::string& name) {
    const std::string prefix = "sfx/";
    // Both "spin" and "sfx/spin" would become sfx/spin.mp3, so two sounds must not differ only by
    // the prefix. A name shorter than the prefix simply compares unequal.
    const bool qualified = name.compare(0, prefix.size(), prefix) == 0;
    return (qualified ? name : prefix + name) + ".mp3";
}

}  // namespace assetgen
