/*
 * Turns the bytes of a bitmap-font descriptor into lookup tables for glyphs, kerning pairs and
 * page images. parse resets the target, then picks one of three readers by the first bytes; the
 * XML reader rewrites its nodes as text lines and passes them to the text reader, so both share
 * one set of handlers. The text and binary paths end in finish, which checks that the required
 * parts arrived and drops glyphs on unknown pages. When parse returns false the target may be half
 * filled, so callers must discard it.
 */
#include "stage/labels/BMFontConfiguration.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <functional>
#include <sstream>

#include "stage/base/Log.h"

namespace stage {

namespace {

using Fields = std::map<std::string, std::string>;

// "tag key=value key="quoted value" ..." -> tag and fields.
std::string splitLine(const std::string& line, Fields* fields) {
    size_t i = 0, n = line.size();
    auto skipSpaces = [&] {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipSpaces();
    size_t tagStart = i;
    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    std::string tag = line.substr(tagStart, i - tagStart);
    while (i < n) {
        skipSpaces();
        size_t keyStart = i;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        // A word without '=' is dropped. The line char id=65 x=10 gives the fields id -> 65 and x
        // -> 10.
        if (i >= n || line[i] != '=') continue;
        ++i;
        std::string value;
        if (i < n && line[i] == '"') {
            // A quoted value may hold spaces, as file names can. Without a closing quote it runs
            // to the end of the line, and i lands one past n, which ends the loop.
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) close = n;
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            size_t valueStart = i;
            while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            value = line.substr(valueStart, i - valueStart);
        }
        if (!key.empty()) (*fields)[key] = value;
    }
    return tag;
}

// Falls back when the key is absent or its value does not start with a number: 12abc gives 12, abc
// gives the fallback. strtol saturates on overflow, and the clamp then applies.
long number(const Fields& f, const char* key, long fallback = 0) {
    auto it = f.find(key);
    if (it == f.end()) return fallback;
    char* end = nullptr;
    long v = std::strtol(it->second.c_str(), &end, 10);
    if (end == it->second.c_str()) return fallback;
    // Glyph metrics are small; clamping keeps later arithmetic away from overflow.
    if (v > 1000000) v = 1000000;
    if (v < -1000000) v = -1000000;
    return v;
}

// Packs an ordered pair with the first id in the high half, so (65, 86) and (86, 65) are different
// entries. The cast must come before the shift, since shifting a 32-bit value by 32 is undefined.
uint64_t pairKey(uint32_t a, uint32_t b) {
    return (static_cast<uint64_t>(a) << 32) | b;
}

}  // namespace

// The pointer refers into glyphs, so it is valid only while this configuration lives and keeps
// that entry.
const BMFontGlyph* BMFontConfiguration::glyph(uint32_t id) const {
    auto it = glyphs.find(id);
    return it == glyphs.end() ? nullptr : &it->second;
}

int BMFontConfiguration::kerning(uint32_t first, uint32_t second) const {
    auto it = kernings.find(pairKey(first, second));
    return it == kernings.end() ? 0 : it->second;
}

bool BMFontConfiguration::parse(const std::string& text, BMFontConfiguration* out, std::string* error) {
    std::string scratch;
    // Lets the readers write a reason without testing for null.
    if (!error) error = &scratch;
    *out = BMFontConfiguration();
    if (text.compare(0, 3, "BMF") == 0) return out->parseBinary(text, error);
    size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (first != std::string::npos && text[first] == '<') return out->parseXml(text, error);
    return out->parseText(text, error);
}

bool BMFontConfiguration::parseText(const std::string& text, std::string* error) {
    bool haveCommon = false;
    std::istringstream lines(text);
    std::string line;
    // Lines with other tags are ignored. The lambdas capture locals by reference, so the map must
    // not outlive this call.
    std::map<std::string, std::function<void(const Fields&)>> handlers = {
        {"common",
         [&](const Fields& f) {
             haveCommon = true;
             lineHeight = static_cast<int>(number(f, "lineHeight"));
             base = static_cast<int>(number(f, "base"));
             scaleW = static_cast<int>(number(f, "scaleW"));
             scaleH = static_cast<int>(number(f, "scaleH"));
             packed = number(f, "packed") != 0;
         }},
        {"page",
         [&](const Fields& f) {
             // A page line without an id counts as page 0; one without a file adds nothing.
             auto it = f.find("file");
             if (it != f.end()) pageFiles[static_cast<int>(number(f, "id"))] = it->second;
         }},
        {"char",
         [&](const Fields& f) {
             BMFontGlyph g;
             // The fallback -1 marks a missing id, so the check below rejects the line instead of
             // storing it as glyph 0.
             long id = number(f, "id", -1);
             g.x = static_cast<int>(number(f, "x"));
             g.y = static_cast<int>(number(f, "y"));
             g.width = static_cast<int>(number(f, "width"));
             g.height = static_cast<int>(number(f, "height"));
             g.xoffset = static_cast<int>(number(f, "xoffset"));
             g.yoffset = static_cast<int>(number(f, "yoffset"));
             g.xadvance = static_cast<int>(number(f, "xadvance"));
             g.page = static_cast<int>(number(f, "page"));
             g.chnl = static_cast<int>(number(f, "chnl", 15));
             if (id < 0 || g.width < 0 || g.height < 0 || g.x < 0 || g.y < 0) {
                 log("bmfont: glyph %ld has a bad rect; skipped", id);
                 return;
             }
             g.id = static_cast<uint32_t>(id);
             glyphs[g.id] = g;
         }},
        {"kerning",
         [&](const Fields& f) {
             long a = number(f, "first", -1), b = number(f, "second", -1);
             if (a >= 0 && b >= 0)
                 kernings[pairKey(static_cast<uint32_t>(a), static_cast<uint32_t>(b))] =
                     static_cast<int>(number(f, "amount"));
         }},
    };
    while (std::getline(lines, line)) {
        Fields fields;
        std::string tag = splitLine(line, &fields);
        auto it = handlers.find(tag);
        if (it != handlers.end()) it->second(fields);
    }
    return finish(haveCommon, error);
}

bool BMFontConfiguration::parseXml(const std::string& text, std::string* error) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) {
        *error = "bitmap font: unreadable XML";
        return false;
    }
    // A missing font element gives a null node, which has no children in pugixml; no lines are
    // then emitted and finish reports the missing common line.
    pugi::xml_node font = doc.child("font");
    // The XML variant carries the same attribute names as the text lines: reuse that reader.
    std::string asText;
    auto emit = [&](const char* tag, const pugi::xml_node& node) {
        asText += tag;
        for (const pugi::xml_attribute& a : node.attributes())
            asText += std::string(" ") + a.name() + "=\"" + a.value() + "\"";
        asText += "\n";
    };
    if (pugi::xml_node common = font.child("common")) emit("common", common);
    for (const pugi::xml_node& p : font.child("pages").children("page")) emit("page", p);
    for (const pugi::xml_node& c : font.child("chars").children("char")) emit("char", c);
    for (const pugi::xml_node& k : font.child("kernings").children("kerning")) emit("kerning", k);
    return parseText(asText, error);
}

namespace {
// Assembles a little-endian number from its highest byte down: the bytes 34 12 (hex) give 0x1234.
// Callers must already have checked that at + bytes stays inside the buffer.
uint32_t le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}
// Offsets and kerning can be negative: the bytes FE FF read as 0xFFFE and become -2.
int16_t le16s(const std::string& b, size_t at) {
    return static_cast<int16_t>(le(b, at, 2));
}
}  // namespace

// Walks a chain of blocks, each made of a one-byte type, a four-byte size and a body. Blocks of
// other types are stepped over by their size.
bool BMFontConfiguration::parseBinary(const std::string& b, std::string* error) {
    if (b.size() < 4 || static_cast<unsigned char>(b[3]) != 3) {
        *error = "bitmap font: only version 3 of the binary variant is known";
        return false;
    }
    bool haveCommon = false;
    for (size_t at = 4; at < b.size();) {
        if (b.size() - at < 5) {
            *error = "bitmap font: truncated block header";
            return false;
        }
        int type = static_cast<unsigned char>(b[at]);
        size_t size = le(b, at + 1, 4), body = at + 5;
        // Compared by subtraction, because body + size could wrap where size_t has 32 bits. The
        // header check ensures that body does not exceed b.size().
        if (size > b.size() - body) {
            *error = "bitmap font: block " + std::to_string(type) + " runs past the end";
            return false;
        }
        // The size test covers the furthest read below, at body + 10. A shorter block counts as
        // absent.
        if (type == 2 && size >= 15) {
            haveCommon = true;
            lineHeight = static_cast<int>(le(b, body, 2));
            base = static_cast<int>(le(b, body + 2, 2));
            scaleW = static_cast<int>(le(b, body + 4, 2));
            scaleH = static_cast<int>(le(b, body + 6, 2));
            packed = (static_cast<unsigned char>(b[body + 10]) & 0x80) != 0;
        } else if (type == 3) {
            std::string names = b.substr(body, size);
            // The first terminator gives the stride. For a.png and b.png the length is 5 and the
            // names start at 0 and 6; the loop bound also accepts a last name without a
            // terminator.
            size_t length = names.find('\0');
            // Every name has the same length; an empty first name means none.
            for (size_t i = 0, id = 0;
                 length != std::string::npos && length > 0 && i + length < names.size() + 1;
                 i += length + 1, ++id)
                pageFiles[static_cast<int>(id)] = names.substr(i, length);
        } else if (type == 4) {
            // Records are 20 bytes, and a partial one at the end is ignored. Positions and sizes
            // are unsigned here, so they need no check for negative values.
            for (size_t c = body; c + 20 <= body + size; c += 20) {
                BMFontGlyph g;
                g.id = le(b, c, 4);
                g.x = static_cast<int>(le(b, c + 4, 2));
                g.y = static_cast<int>(le(b, c + 6, 2));
                g.width = static_cast<int>(le(b, c + 8, 2));
                g.height = static_cast<int>(le(b, c + 10, 2));
                g.xoffset = le16s(b, c + 12);
                g.yoffset = le16s(b, c + 14);
                g.xadvance = le16s(b, c + 16);
                g.page = static_cast<unsigned char>(b[c + 18]);
                g.chnl = static_cast<unsigned char>(b[c + 19]);
                glyphs[g.id] = g;
            }
        } else if (type == 5) {
            for (size_t k = body; k + 10 <= body + size; k += 10)
                kernings[pairKey(le(b, k, 4), le(b, k + 4, 4))] = le16s(b, k + 8);
        }
        at = body + size;
    }
    return finish(haveCommon, error);
}

bool BMFontConfiguration::finish(bool haveCommon, std::string* error) {
    if (!haveCommon) {
        *error = "bitmap font: no 'common' line";
        return false;
    }
    if (pageFiles.empty()) {
        *error = "bitmap font: no page";
        return false;
    }
    if (lineHeight <= 0) {
        *error = "bitmap font: lineHeight must be positive";
        return false;
    }
    // Runs after all input is read, because a page may be listed after its glyphs.
    // Label::layoutBMFont relies on the result, as it dereferences the page lookup of a glyph
    // directly. erase returns the next valid iterator, so the loop advances only past entries it
    // keeps.
    for (auto it = glyphs.begin(); it != glyphs.end();) {
        if (!pageFiles.count(it->second.page)) {
            log("bmfont: glyph %u names missing page %d; skipped", it->first, it->second.page);
            it = glyphs.erase(it);
        } else {
            ++it;
        }
    }
    return true;
}

}  // namespace stage
