#include "AssetChecks.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <pugixml.hpp>
#include <sstream>

namespace assettest {
namespace {

SDL_RWops* memory(const std::string& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

bool parseNumbers(const std::string& text, std::vector<double>& out) {
    std::string cleaned;
    for (char c : text) {
        if (c != '{' && c != '}' && c != ' ') cleaned += c;
    }
    std::stringstream in(cleaned);
    out.clear();
    for (std::string part; std::getline(in, part, ',');) {
        char* end = nullptr;
        out.push_back(std::strtod(part.c_str(), &end));
        if (end == part.c_str() || *end) return false;
    }
    return true;
}

// The dict that follows <key>name</key> inside `dict`, or an empty node.
pugi::xml_node member(pugi::xml_node dict, const char* name) {
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (std::string(key.child_value()) == name) return key.next_sibling();
    }
    return {};
}

std::string checkFrame(pugi::xml_node frame, int textureW, int textureH, bool& rotated,
                       std::pair<double, double>& sourceSize) {
    std::vector<double> rect, source, offset;
    if (!parseNumbers(member(frame, "frame").child_value(), rect) || rect.size() != 4)
        return "bad frame rect";
    if (!parseNumbers(member(frame, "sourceSize").child_value(), source) || source.size() != 2)
        return "bad sourceSize";
    if (!parseNumbers(member(frame, "offset").child_value(), offset) || offset.size() != 2)
        return "bad offset";
    rotated = std::string(member(frame, "rotated").name()) == "true";
    const double regionW = rotated ? rect[3] : rect[2], regionH = rotated ? rect[2] : rect[3];
    if (rect[0] < 0 || rect[1] < 0 || rect[0] + regionW > textureW || rect[1] + regionH > textureH) {
        return "frame outside its texture";
    }
    if (source[0] + 1e-6 < rect[2] || source[1] + 1e-6 < rect[3])
        return "untrimmed size smaller than trimmed size";
    sourceSize = {source[0], source[1]};
    return "";
}

std::string decodeSize(const std::string& bytes, int& w, int& h) {
    SDL_Surface* s = IMG_Load_RW(memory(bytes), 1);
    if (!s) return std::string("does not decode: ") + IMG_GetError();
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    return "";
}

std::map<std::string, std::string> attributes(const std::string& line) {
    std::map<std::string, std::string> values;
    std::istringstream in(line);
    std::string tag, pair;
    in >> tag;
    while (in >> pair) {
        const size_t eq = pair.find('=');
        if (eq == std::string::npos) continue;
        std::string value = pair.substr(eq + 1);
        value.erase(std::remove(value.begin(), value.end(), '"'), value.end());
        values[pair.substr(0, eq)] = value;
    }
    return values;
}

}  // namespace

std::string checkImage(const std::string& bytes, ImageInfo* info) {
    int w = 0, h = 0;
    const std::string error = decodeSize(bytes, w, h);
    if (error.empty() && info) *info = {w, h};
    return error;
}

std::string checkSheet(const std::string& plist, const std::string& texture,
                       const std::vector<std::string>& frames, const std::string& textureName,
                       SheetInfo* info) {
    pugi::xml_document doc;
    if (!doc.load_buffer(plist.data(), plist.size())) return "plist does not parse";
    const pugi::xml_node root = doc.child("plist").child("dict");
    const pugi::xml_node frameDict = member(root, "frames"), meta = member(root, "metadata");
    if (!frameDict || !meta) return "no frames or metadata";
    if (std::string(member(meta, "textureFileName").child_value()) != textureName)
        return "wrong textureFileName";
    int tw = 0, th = 0;
    const std::string error = decodeSize(texture, tw, th);
    if (!error.empty()) return "texture " + error;
    std::vector<double> size;
    if (!parseNumbers(member(meta, "size").child_value(), size) || size.size() != 2 || size[0] != tw ||
        size[1] != th) {
        return "metadata size differs from the texture";
    }
    SheetInfo result;
    for (const std::string& name : frames) {
        const pugi::xml_node frame = member(frameDict, name.c_str());
        if (!frame) return "frame " + name + " missing";
        bool rotated = false;
        std::pair<double, double> source;
        const std::string frameError = checkFrame(frame, tw, th, rotated, source);
        if (!frameError.empty()) return name + ": " + frameError;
        ++result.frames;
        result.rotated += rotated ? 1 : 0;
        result.sourceSizes.push_back({name, source});
    }
    if (info) *info = result;
    return "";
}

std::string checkFont(const std::string& fnt, const std::string& page, const std::string& glyphs,
                      const std::string& pageName) {
    int pw = 0, ph = 0;
    const std::string error = decodeSize(page, pw, ph);
    if (!error.empty()) return "page " + error;
    std::istringstream in(fnt);
    std::map<int, std::map<std::string, std::string>> chars;
    std::map<std::string, std::string> common, pageLine;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("common ", 0) == 0) common = attributes(line);
        if (line.rfind("page ", 0) == 0) pageLine = attributes(line);
        if (line.rfind("char ", 0) == 0) {
            auto a = attributes(line);
            chars[std::atoi(a["id"].c_str())] = a;
        }
    }
    if (pageLine["file"] != pageName) return "page file is not " + pageName;
    if (std::atoi(common["scaleW"].c_str()) != pw || std::atoi(common["scaleH"].c_str()) != ph) {
        return "scaleW/scaleH differ from the page";
    }
    if (std::atoi(common["lineHeight"].c_str()) <= 0) return "no line height";
    for (char c : glyphs) {
        auto it = chars.find(static_cast<unsigned char>(c));
        if (it == chars.end()) return std::string("glyph '") + c + "' missing";
        auto& a = it->second;
        const int x = std::atoi(a["x"].c_str()), y = std::atoi(a["y"].c_str());
        const int w = std::atoi(a["width"].c_str()), h = std::atoi(a["height"].c_str());
        if (x < 0 || y < 0 || x + w > pw || y + h > ph)
            return std::string("glyph '") + c + "' outside its page";
        if (c != ' ' && (w == 0 || h == 0)) return std::string("glyph '") + c + "' is empty";
        if (std::atoi(a["xadvance"].c_str()) <= 0) return std::string("glyph '") + c + "' does not advance";
    }
    return "";
}

std::string checkParticle(const std::string& plist, const std::string& texture,
                          const std::string& textureName) {
    pugi::xml_document doc;
    if (!doc.load_buffer(plist.data(), plist.size())) return "plist does not parse";
    const pugi::xml_node dict = doc.child("plist").child("dict");
    static const char* common[] = {"maxParticles",
                                   "duration",
                                   "emitterType",
                                   "particleLifespan",
                                   "angle",
                                   "angleVariance",
                                   "startParticleSize",
                                   "finishParticleSize",
                                   "startColorRed",
                                   "startColorAlpha",
                                   "finishColorAlpha",
                                   "blendFuncSource",
                                   "blendFuncDestination",
                                   "sourcePositionVariancex",
                                   "sourcePositionVariancey",
                                   "textureFileName"};
    for (const char* key : common) {
        if (!member(dict, key)) return std::string("key ") + key + " missing";
    }
    const int type = std::atoi(member(dict, "emitterType").child_value());
    static const char* gravity[] = {"gravityx",      "gravityy",           "speed",
                                    "speedVariance", "radialAcceleration", "tangentialAcceleration"};
    static const char* radius[] = {"maxRadius", "minRadius", "rotatePerSecond"};
    if (type != 0 && type != 1) return "emitterType is neither gravity nor radius";
    for (const char* key : type == 0 ? std::vector<const char*>(std::begin(gravity), std::end(gravity))
                                     : std::vector<const char*>(std::begin(radius), std::end(radius))) {
        if (!member(dict, key)) return std::string("key ") + key + " missing";
    }
    if (std::atof(member(dict, "maxParticles").child_value()) <= 0 ||
        std::atof(member(dict, "particleLifespan").child_value()) <= 0) {
        return "emits nothing";
    }
    if (std::string(member(dict, "textureFileName").child_value()) != textureName)
        return "wrong textureFileName";
    int w = 0, h = 0;
    const std::string error = decodeSize(texture, w, h);
    return error.empty() ? "" : "texture " + error;
}

std::string imagePixels(const std::string& bytes, int& width, int& height, std::vector<unsigned>& pixels) {
    SDL_Surface* loaded = IMG_Load_RW(memory(bytes), 1);
    if (!loaded) return std::string("does not decode: ") + IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return "cannot convert";
    width = s->w;
    height = s->h;
    pixels.assign(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const unsigned*>(static_cast<const unsigned char*>(s->pixels) + y * s->pitch);
        std::copy(row, row + width, pixels.begin() + static_cast<long>(y) * width);
    }
    SDL_FreeSurface(s);
    return "";
}

std::string unpackFrame(const std::string& plist, const std::string& texture, const std::string& name,
                        int& width, int& height, std::vector<unsigned>& pixels) {
    pugi::xml_document doc;
    if (!doc.load_buffer(plist.data(), plist.size())) return "plist does not parse";
    const pugi::xml_node frame = member(member(doc.child("plist").child("dict"), "frames"), name.c_str());
    if (!frame) return "no frame " + name;
    std::vector<double> rect, offset, source;
    parseNumbers(member(frame, "frame").child_value(), rect);
    parseNumbers(member(frame, "offset").child_value(), offset);
    parseNumbers(member(frame, "sourceSize").child_value(), source);
    const bool rotated = std::string(member(frame, "rotated").name()) == "true";
    int aw = 0, ah = 0;
    std::vector<unsigned> atlas;
    const std::string error = imagePixels(texture, aw, ah, atlas);
    if (!error.empty()) return error;
    const int fx = static_cast<int>(rect[0]), fy = static_cast<int>(rect[1]);
    const int w = static_cast<int>(rect[2]), h = static_cast<int>(rect[3]);
    width = static_cast<int>(source[0]);
    height = static_cast<int>(source[1]);
    // Top-left corner of the trimmed box in the untrimmed picture (image space, y down).
    const double cx = source[0] / 2 + offset[0] - w / 2.0, cy = source[1] / 2 - offset[1] - h / 2.0;
    if (cx != std::floor(cx) || cy != std::floor(cy)) return "trimmed box not on whole pixels";
    pixels.assign(static_cast<size_t>(width) * height, 0);
    for (int sy = 0; sy < h; ++sy) {
        for (int sx = 0; sx < w; ++sx) {
            // Stored turned clockwise: sprite (sx, sy) sits at region (h - 1 - sy, sx).
            const int ax = rotated ? fx + (h - 1 - sy) : fx + sx, ay = rotated ? fy + sx : fy + sy;
            const int px = static_cast<int>(cx) + sx, py = static_cast<int>(cy) + sy;
            if (px < 0 || py < 0 || px >= width || py >= height) return "trimmed box outside the picture";
            pixels[static_cast<size_t>(py) * width + px] = atlas[static_cast<size_t>(ay) * aw + ax];
        }
    }
    return "";
}

std::string checkSound(const std::string& bytes) {
    Mix_Chunk* chunk = Mix_LoadWAV_RW(memory(bytes), 1);
    if (!chunk) return std::string("does not decode: ") + Mix_GetError();
    const bool empty = chunk->alen == 0;
    Mix_FreeChunk(chunk);
    return empty ? "decodes to silence of length 0" : "";
}

std::string checkTrueType(const std::string& bytes) {
    TTF_Font* font = TTF_OpenFontRW(memory(bytes), 1, 36);
    if (!font) return std::string("does not open: ") + TTF_GetError();
    int w = 0, h = 0;
    const bool ok = TTF_SizeUTF8(font, "UUID:", &w, &h) == 0 && w > 0;
    TTF_CloseFont(font);
    return ok ? "" : "cannot measure text";
}

}  // namespace assettest
