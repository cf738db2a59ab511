// Decoding checks for the files of the asset pack, done with the engine's own loaders (image decoder,
// sprite-frame cache, bitmap-font and TrueType cache, particle parser) and SDL_mixer for sounds. Each
// takes a file on disk and returns "" when it loads, else what is wrong with it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace assettest {

struct ImageInfo {
    int width = 0;
    int height = 0;
};

struct SheetInfo {
    int frames = 0;
    int rotated = 0;
    // untrimmed size of every frame in points, by name
    std::vector<std::pair<std::string, std::pair<double, double>>> sizes;
};

std::string checkImage(const std::string& path, ImageInfo* info = nullptr);
// Loads the sheet into the engine's sprite-frame cache (replacing what it held) and checks each frame.
std::string checkSheet(const std::string& plist, const std::vector<std::string>& frames,
                       const std::string& texture, SheetInfo* info = nullptr);
std::string checkFont(const std::string& fnt, const std::string& glyphs, const std::string& page);
std::string checkParticle(const std::string& plist, const std::string& texture);
std::string checkSound(const std::string& path);
std::string checkTrueType(const std::string& path);

// The untrimmed picture of a frame of the sheet loaded last, rebuilt from its atlas as a sprite shows
// it: the trimmed box at its offset, a rotated frame turned back. ARGB pixels, row by row.
std::string unpackFrame(const std::string& frame, int& width, int& height, std::vector<unsigned>& pixels);
// For frames of the sheet checkSheet loaded last: every stored region repeats its edge pixels one pixel
// outwards, and no two extruded regions touch (a clear pixel at least between them).
std::string checkExtruded(const std::vector<std::string>& frames);
std::string imagePixels(const std::string& path, int& width, int& height, std::vector<unsigned>& pixels);

}  // namespace assettest
