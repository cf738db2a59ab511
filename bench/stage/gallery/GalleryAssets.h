#pragma once

#include <string>

namespace gallery {

// Writes every file the gallery scene shows into dir (which must exist): a sprite sheet with a
// rotated frame, a bitmap font drawn from a TrueType font, a particle plist with an embedded
// gzip + base64 texture, and plain images. Returns false with a message on stderr when one fails.
bool writeAssets(const std::string& dir, const std::string& ttfFont);

}  // namespace gallery
