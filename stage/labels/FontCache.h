#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace stage {

class BMFontConfiguration;

// Opened TrueType fonts (per file, pixel size and outline) and parsed bitmap-font descriptors
// (per file). Main thread only.
class FontCache {
  public:
    static FontCache& getInstance();

    // nullptr (and a "missing asset" line, once) when the file is missing or unreadable.
    TTF_Font* getTTF(const std::string& filename, int pixelSize, int outline);
    // The descriptor and the folder its pages are relative to.
    std::shared_ptr<const BMFontConfiguration> getBMFont(const std::string& filename, std::string* fullPath);

    void clear();
    ~FontCache();

  private:
    FontCache() = default;
    // The file's bytes, kept while fonts of it are open; nullptr when unreadable.
    const std::string* _fontFile(const std::string& path);
    std::map<std::tuple<std::string, int, int>, TTF_Font*> _ttf;
    // Each TrueType file's bytes, read once through the file utilities; open fonts read from them.
    std::map<std::string, std::shared_ptr<const std::string>> _ttfBytes;
    std::map<std::string, std::shared_ptr<const BMFontConfiguration>> _bmfonts;
};

}  // namespace stage
