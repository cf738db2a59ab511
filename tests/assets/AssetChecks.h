// Decoding checks for the files of the asset pack. Each returns "" when the file is sound, else what is
// wrong with it. They sit behind these functions so that they can be pointed at the engine's own
// loaders without touching the tests.
#pragma once

#include <string>
#include <vector>

namespace assettest {

struct ImageInfo {
    int width = 0;
    int height = 0;
};

struct SheetInfo {
    int frames = 0;
    int rotated = 0;
    // untrimmed size of every frame, by name
    std::vector<std::pair<std::string, std::pair<double, double>>> sourceSizes;
};

std::string checkImage(const std::string& bytes, ImageInfo* info = nullptr);
std::string checkSheet(const std::string& plist, const std::string& texture,
                       const std::vector<std::string>& frames, const std::string& textureName,
                       SheetInfo* info = nullptr);
std::string checkFont(const std::string& fnt, const std::string& page, const std::string& glyphs,
                      const std::string& pageName);
std::string checkParticle(const std::string& plist, const std::string& texture,
                          const std::string& textureName);
// Rebuilds the untrimmed picture of one frame from its atlas, following the sheet format: the trimmed
// box goes back to its place given by the offset, and a rotated frame is turned back 90 degrees
// counter-clockwise. Returns "" and the ARGB pixels (row by row) of a sourceSize picture.
std::string unpackFrame(const std::string& plist, const std::string& texture, const std::string& frame,
                        int& width, int& height, std::vector<unsigned>& pixels);
// ARGB pixels of a whole image.
std::string imagePixels(const std::string& bytes, int& width, int& height, std::vector<unsigned>& pixels);

std::string checkSound(const std::string& bytes);
std::string checkTrueType(const std::string& bytes);

}  // namespace assettest
