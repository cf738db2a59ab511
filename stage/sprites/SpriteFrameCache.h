#pragma once

#include <map>
#include <set>
#include <string>

namespace stage {

class PlistValue;
class SpriteFrame;
class Texture2D;

// Frames from sprite-sheet plists (formats 0 to 3, trimmed and rotated frames), shared by name.
// Loading a sheet again is harmless: the frames and the atlas texture are reused.
class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();

    // The atlas comes from the metadata (textureFileName, realTextureFileName, else the plist's name
    // with ".png"), relative to the plist's folder. False when the plist or its atlas is unusable.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // nullptr and a "missing asset" line (once per name) when the name is unknown or empty.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return _frames.count(name) > 0; }

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    // Drops every sheet whose atlas nothing but its own cached frames holds (no node draws from it),
    // so that the texture cache can release the atlas; returns how many sheets went.
    size_t removeUnusedSpriteFrames();
    size_t getSpriteFrameCount() const { return _frames.size(); }

  private:
    SpriteFrameCache() = default;
    bool addFrames(const PlistValue& root, const std::string& plistPath, Texture2D* texture);
    std::string sheetTexturePath(const PlistValue& root, const std::string& plistPath) const;

    std::map<std::string, SpriteFrame*> _frames;                // retained
    std::map<std::string, std::set<std::string>> _sheetFrames;  // plist full path -> its frame names
};

}  // namespace stage
