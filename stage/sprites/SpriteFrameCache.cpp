/*
 * Loads sprite sheets from plists and keeps their frames by name. A load resolves the plist to its
 * full path, parses it, finds the atlas texture and passes both to addFrames, which reads each
 * frame dict by the sheet's format and stores the result under its name and aliases. Two maps
 * carry the state: _frames owns one reference per name, and _sheetFrames lists the names each
 * sheet brought in. The second map also marks a sheet as loaded and drives removal by sheet.
 */
#include "stage/sprites/SpriteFrameCache.h"

#include <algorithm>
#include <cmath>

#include "stage/base/Log.h"
#include "stage/formats/GeometryString.h"
#include "stage/formats/MissingAsset.h"
#include "stage/formats/PlistParser.h"
#include "stage/platform/FileUtils.h"
#include "stage/render/Texture2D.h"
#include "stage/render/TextureCache.h"
#include "stage/sprites/SpriteFrame.h"

namespace stage {

namespace {

// Keeps the trailing slash so that a file name can be appended directly: "ui/menu.plist" gives
// "ui/", and a bare "menu.plist" gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Writes to out only after all four numbers have parsed, so a failed read leaves the caller's
// value as it was.
bool readRect(const PlistValue& v, Rect* out) {
    double n[4];
    if (!parseNumberList(v.asString(), 4, n)) return false;
    *out = Rect(float(n[0]), float(n[1]), float(n[2]), float(n[3]));
    return true;
}

// Like readRect, leaves both targets untouched on failure; readFrame relies on the result to
// choose between a default and rejecting the frame.
bool readPair(const PlistValue& v, float* a, float* b) {
    double n[2];
    if (!parseNumberList(v.asString(), 2, n)) return false;
    *a = float(n[0]);
    *b = float(n[1]);
    return true;
}

// One frame dict in pixels, per the key set of its format.
struct FrameGeometry {
    Rect rect;  // atlas origin, trimmed (unrotated) size
    bool rotated = false;
    Vec2 offset;
    Size original;
    bool hasAnchor = false;
    Vec2 anchor;
};

// Fills g from one frame dict and returns false when a geometry entry the format cannot do without
// fails to parse, or the format is unknown. Optional entries fall back to no offset and an
// untrimmed size equal to the trimmed one.
bool readFrame(const PlistValue& d, int format, FrameGeometry* g) {
    g->rotated = d["rotated"].asBool() || d["textureRotated"].asBool();
    switch (format) {
        case 0: {
            g->rect = Rect(float(d["x"].asDouble()), float(d["y"].asDouble()), float(d["width"].asDouble()),
                           float(d["height"].asDouble()));
            g->offset = Vec2(float(d["offsetX"].asDouble()), float(d["offsetY"].asDouble()));
            g->original = Size(std::fabs(float(d["originalWidth"].asDouble())),
                               std::fabs(float(d["originalHeight"].asDouble())));
            // One zero dimension is enough to discard the pair: an original of 64x0 is replaced by
            // the whole rect size. Signs were already dropped above, so -64 counts as 64.
            if (g->original.width == 0 || g->original.height == 0) g->original = g->rect.size;
            g->rotated = false;
            return true;
        }
        case 1:
        case 2: {
            if (!readRect(d["frame"], &g->rect)) return false;
            if (!readPair(d["offset"], &g->offset.x, &g->offset.y)) g->offset = Vec2(0, 0);
            if (!readPair(d["sourceSize"], &g->original.width, &g->original.height))
                g->original = g->rect.size;
            // Rotation is honoured from format 2 on; a flag found in a format 1 dict is ignored.
            if (format == 1) g->rotated = false;
            return true;
        }
        case 3: {
            Rect textureRect;
            if (!readRect(d["textureRect"], &textureRect)) return false;
            Size trimmed;
            if (!readPair(d["spriteSize"], &trimmed.width, &trimmed.height)) return false;
            // Only the origin comes from textureRect. The size is taken from spriteSize, which is
            // why that entry is required here.
            g->rect = Rect(textureRect.origin.x, textureRect.origin.y, trimmed.width, trimmed.height);
            if (!readPair(d["spriteOffset"], &g->offset.x, &g->offset.y)) g->offset = Vec2(0, 0);
            if (!readPair(d["spriteSourceSize"], &g->original.width, &g->original.height))
                g->original = trimmed;
            // An anchor that is present but does not parse leaves hasAnchor false, so the frame is
            // still accepted, without an anchor of its own.
            if (d.hasKey("anchor")) g->hasAnchor = readPair(d["anchor"], &g->anchor.x, &g->anchor.y);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = new SpriteFrameCache();  // frames may outlive static destruction order
    return cache;
}

std::string SpriteFrameCache::sheetTexturePath(const PlistValue& root, const std::string& plistPath) const {
    const PlistValue& meta = root["metadata"];
    std::string name = meta["textureFileName"].asString();
    if (name.empty()) name = meta["realTextureFileName"].asString();
    if (name.empty()) {
        // The folder is cut off before looking for the dot, so a dot in a folder name is not taken
        // for an extension: "v1.2/menu" leads to "v1.2/menu.png".
        std::string base = plistPath.substr(folderOf(plistPath).size());
        size_t dot = base.find_last_of('.');
        name = (dot == std::string::npos ? base : base.substr(0, dot)) + ".png";
    }
    return folderOf(plistPath) + name;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFile(plist, std::string());
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    std::string path = FileUtils::getInstance().fullPathForFilename(plist);
    if (path.empty()) {
        MissingAsset::report(plist);
        return false;
    }
    // The key is the full path, so different spellings that resolve to one file count as one
    // sheet. A repeated load returns here before textureFile is looked at, so it cannot switch the
    // atlas.
    if (_sheetFrames.count(path)) return true;  // loaded before: nothing to do
    PlistValue root;
    std::string error;
    if (!PlistParser::parseFile(path, &root, &error)) {
        log("sprite sheet %s: %s", plist.c_str(), error.c_str());
        return false;
    }
    // A textureFile given by the caller is used as it stands; only the path worked out from the
    // sheet is joined to the plist's folder.
    std::string texturePath = textureFile.empty() ? sheetTexturePath(root, path) : textureFile;
    Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);
    if (!texture) {
        log("sprite sheet %s: no atlas %s", plist.c_str(), texturePath.c_str());
        return false;
    }
    return addFrames(root, path, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    std::string path = FileUtils::getInstance().fullPathForFilename(plist);
    // A null texture is reported under the plist's name, as the texture has none to give, and it
    // fails even if the sheet is already loaded.
    if (path.empty() || !texture) {
        MissingAsset::report(plist);
        return false;
    }
    if (_sheetFrames.count(path)) return true;
    PlistValue root;
    std::string error;
    if (!PlistParser::parseFile(path, &root, &error)) {
        log("sprite sheet %s: %s", plist.c_str(), error.c_str());
        return false;
    }
    return addFrames(root, path, texture);
}

// Both loaders stop at an empty path, so no sheet is stored under one and a name that resolves to
// nothing gives false.
bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return _sheetFrames.count(FileUtils::getInstance().fullPathForFilename(plist)) > 0;
}

bool SpriteFrameCache::addFrames(const PlistValue& root, const std::string& plistPath, Texture2D* texture) {
    const PlistValue& frames = root["frames"];
    if (!frames.isDict()) {
        log("sprite sheet %s: no frames dict", plistPath.c_str());
        return false;
    }
    // A sheet without a format entry is read as format 0, the one with a separate number per key.
    int format = root["metadata"].hasKey("format") ? root["metadata"]["format"].asInt() : 0;
    if (format < 0 || format > 3) {
        log("sprite sheet %s: unknown format %d", plistPath.c_str(), format);
        return false;
    }
    Size declared;
    // A size mismatch is only logged; the frames keep the pixel rects from the sheet. Without a
    // readable size entry the comparison is skipped.
    if (readPair(root["metadata"]["size"], &declared.width, &declared.height) &&
        (int(declared.width) != texture->getPixelsWide() || int(declared.height) != texture->getPixelsHigh()))
        log("sprite sheet %s: atlas is %dx%d, the sheet says %gx%g", plistPath.c_str(),
            texture->getPixelsWide(), texture->getPixelsHigh(), declared.width, declared.height);
    // Creating this entry is what marks the sheet as loaded. It comes after the checks above, so a
    // rejected sheet can be tried again, while one whose frames are all skipped below still counts
    // as loaded.
    std::set<std::string>& names = _sheetFrames[plistPath];
    for (const auto& entry : frames.asDict()) {
        FrameGeometry g;
        if (!readFrame(entry.second, format, &g) || g.rect.size.width < 0 || g.rect.size.height < 0) {
            log("sprite sheet %s: frame %s has a bad rect; skipped", plistPath.c_str(), entry.first.c_str());
            continue;
        }
        // Trimming cannot enlarge an image, so an original smaller in both directions means the
        // sizes are exchanged. An original of 30x20 with a 64x48 rect becomes a 30x20 region in a
        // 64x48 box; the atlas origin stays. If only one dimension is smaller, nothing is changed.
        if (g.original.width < g.rect.size.width && g.original.height < g.rect.size.height) {
            log("sprite sheet %s: frame %s has its sizes swapped; using them the other way round",
                plistPath.c_str(), entry.first.c_str());
            std::swap(g.original, g.rect.size);
        }
        SpriteFrame* frame =
            SpriteFrame::createWithTextureInPixels(texture, g.rect, g.rotated, g.offset, g.original);
        if (g.hasAnchor) frame->setAnchorPoint(g.anchor);
        // Aliases share the one frame object, and each name adds its own reference through
        // addSpriteFrame.
        std::vector<std::string> frameNames{entry.first};
        for (const PlistValue& alias : entry.second["aliases"].asArray())
            frameNames.push_back(alias.asString());
        for (const std::string& name : frameNames) {
            // The names set tells a repeat within this sheet from a clash with a frame cached
            // earlier, and only the clash is logged. The later frame wins either way.
            if (_frames.count(name) && !names.count(name))
                log("sprite sheet %s: frame %s replaces one of another sheet", plistPath.c_str(),
                    name.c_str());
            addSpriteFrame(frame, name);
            names.insert(name);
        }
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained before the old one is released, so adding the same frame again under its own name
    // cannot destroy it.
    frame->retain();
    auto it = _frames.find(name);
    if (it != _frames.end()) {
        it->second->release();
        it->second = frame;
    } else {
        _frames[name] = frame;
    }
}

// The pointer is borrowed: the cache keeps its reference and adds none for the caller, who must
// retain the frame to use it after a removal.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    if (it == _frames.end()) {
        MissingAsset::report(name);
        return nullptr;
    }
    return it->second;
}

// Leaves the name listed in _sheetFrames, so the sheet still counts as loaded and loading it again
// does not bring the frame back.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = _frames.find(name);
    if (it == _frames.end()) return;
    it->second->release();
    _frames.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto sheet = _sheetFrames.find(FileUtils::getInstance().fullPathForFilename(plist));
    if (sheet == _sheetFrames.end()) return;
    // removeSpriteFrameByName changes _frames alone, so the set of names can be walked meanwhile;
    // names whose frame is already gone are passed over.
    for (const std::string& name : sheet->second) removeSpriteFrameByName(name);
    _sheetFrames.erase(sheet);
}

size_t SpriteFrameCache::removeUnusedSpriteFrames() {
    // Holders of each atlas among the cached frames; the texture cache holds one more reference.
    std::map<Texture2D*, unsigned> framesOn;
    for (const auto& entry : _frames)
        if (Texture2D* texture = entry.second->getTexture()) ++framesOn[texture];
    size_t removed = 0;
    // The loop header has no increment because the body either steps on or takes the next iterator
    // from erase.
    for (auto sheet = _sheetFrames.begin(); sheet != _sheetFrames.end();) {
        bool unused = true;
        for (const std::string& name : sheet->second) {
            auto frame = _frames.find(name);
            // A name whose frame was removed on its own does not count against the sheet, so a
            // sheet with none of its frames left is dropped as well.
            if (frame == _frames.end()) continue;
            Texture2D* texture = frame->second->getTexture();
            // A frame count of 1 is the cache's own reference; a sprite showing the frame adds
            // another. For an atlas with 5 frames, each under a single name, up to 6 references
            // are expected (the frames and the texture cache), and a seventh means something else
            // uses it.
            unused = unused && frame->second->getReferenceCount() == 1 &&
                     (!texture || texture->getReferenceCount() <= framesOn[texture] + 1);
        }
        if (!unused) {
            ++sheet;
            continue;
        }
        for (const std::string& name : sheet->second) removeSpriteFrameByName(name);
        sheet = _sheetFrames.erase(sheet);
        ++removed;
    }
    return removed;
}

// Clears both maps together so that every sheet can be loaded afresh. Sprites hold references to
// their frame and texture, so what they show stays valid.
void SpriteFrameCache::removeSpriteFrames() {
    for (auto& entry : _frames) entry.second->release();
    _frames.clear();
    _sheetFrames.clear();
}

}  // namespace stage
