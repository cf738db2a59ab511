#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

namespace stage {

struct BMFontGlyph {
    uint32_t id = 0;
    int x = 0, y = 0, width = 0, height = 0;  // in the page image, y down
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int page = 0;
    int chnl = 15;
};

// A parsed AngelCode bitmap-font descriptor (text, XML or binary version 3). Metrics are page pixels.
class BMFontConfiguration {
  public:
    // False with a reason when the descriptor lacks what layout needs (common line, a page).
    static bool parse(const std::string& text, BMFontConfiguration* out, std::string* error);

    const BMFontGlyph* glyph(uint32_t id) const;
    int kerning(uint32_t first, uint32_t second) const;  // 0 when there is no pair

    int lineHeight = 0;
    int base = 0;
    int scaleW = 0, scaleH = 0;
    bool packed = false;
    std::map<int, std::string> pageFiles;  // id -> file relative to the .fnt's folder
    std::unordered_map<uint32_t, BMFontGlyph> glyphs;
    std::unordered_map<uint64_t, int> kernings;

  private:
    bool parseText(const std::string& text, std::string* error);
    bool parseXml(const std::string& text, std::string* error);
    bool parseBinary(const std::string& bytes, std::string* error);
    bool finish(bool haveCommon, std::string* error);
};

}  // namespace stage
