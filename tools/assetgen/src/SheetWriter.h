// Packs pictures into one atlas and its sprite-sheet plist (format 2): transparent borders are trimmed,
// tall frames are stored turned 90 degrees clockwise, every frame is extruded by a pixel and kept apart
// from the next by a clear gap.
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

struct SheetFrame {
    std::string name;
    Canvas picture;
    float sourceWidth;  // untrimmed size in atlas pixels; may be fractional (a 262.5-point cell is 131.25)
    float sourceHeight;
};

class SheetWriter {
  public:
    // Writes <folder>/<stem>.plist and <folder>/<texture>.
    void write(const std::string& folder, const std::string& stem, const std::string& texture,
               std::vector<SheetFrame>& frames) const;
};

// Shortest decimal text of a geometry value ("131.25", "-2", "0.5").
std::string geometryNumber(double value);

}  // namespace assetgen
