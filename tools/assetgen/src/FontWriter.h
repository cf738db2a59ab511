// Bakes a bitmap font (AngelCode text .fnt with one page) from the TrueType font.
#pragma once

#include <string>

#include "Catalog.h"

namespace assetgen {

class FontWriter {
  public:
    // Writes <folder>/<font.file> and its page image beside it.
    void write(const std::string& folder, const BitmapFont& font) const;
};

}  // namespace assetgen
