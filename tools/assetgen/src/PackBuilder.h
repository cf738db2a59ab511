// Generates the whole pack into one folder: sd/, psx/, sfx/, packages/ and the files at its root.
#pragma once

#include <string>

namespace assetgen {

struct BuildSettings {
    std::string out;       // the pack's folder
    std::string boldFont;  // TrueType font the art and bitmap fonts are drawn with
    std::string regularFont;
    std::string arialSource;  // shipped as arial.ttf
    std::string sox = "sox";
    unsigned jobs = 4;
};

class PackBuilder {
  public:
    explicit PackBuilder(BuildSettings settings) : _settings(std::move(settings)) {}
    // Returns the number of files written.
    size_t build();

  private:
    void prepareFolder() const;
    std::string artFolder(const std::string& package) const;
    BuildSettings _settings;
};

}  // namespace assetgen
