/*
 * Shows a string either as one rasterised texture or as a row of child sprites, depending on the
 * current kind of font. The setters store their value and, where it affects the picture, call
 * refresh, which rebuilds the layout or the texture and the content size. Switching kinds must
 * also remove what the other kind left behind, since each rebuild touches only its own output.
 * draw paints the TrueType texture; bitmap letters are separate nodes. Layout is computed in
 * pixels and converted to points at the end.
 */
#include "stage/labels/Label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "stage/base/Log.h"
#include "stage/labels/BMFontConfiguration.h"
#include "stage/labels/FontCache.h"
#include "stage/render/Renderer.h"
#include "stage/render/Texture2D.h"
#include "stage/render/TextureCache.h"
#include "stage/scene/Director.h"
#include "stage/scene/SceneChanges.h"
#include "stage/sprites/Sprite.h"

namespace stage {

namespace {

// The lead byte tells how many continuation bytes follow, and the mask keeps its payload bits. For
// C3 A9, extra is 1, the lead gives 3, and (3 << 6) | 0x29 is 0xE9.
std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);  // a stray byte: replaced, never read past the end
            ++i;
            continue;
        }
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char n = static_cast<unsigned char>(s[i + k]);
            if ((n & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (n & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad sequence only the lead byte is consumed, so decoding resumes at the next
        // byte and a valid character there is kept.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

// Pixels per point of the page images; a factor that is not positive counts as 1, because the
// layout divides by it.
float contentScale() {
    float f = Director::getInstance()->getContentScaleFactor();
    return f > 0 ? f : 1.0f;
}

// Frame pixels per design point: TrueType text is rasterised at the size it covers on screen.
float screenScale() {
    // The smaller ratio is used: a 1920x1080 frame over a 960x640 design gives min(2, 1.6875) =
    // 1.6875. Sizes that are not positive give 1, which avoids a division by zero.
    Size frame = Director::getInstance()->getFrameSize();
    Size design = Director::getInstance()->getWinSize();
    if (frame.width <= 0 || frame.height <= 0 || design.width <= 0 || design.height <= 0) return 1;
    return std::min(frame.width / design.width, frame.height / design.height);
}

// Used when a font file is missing, so that text still shows (the miss is logged by the cache).
const char* kFallbackFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"};

TTF_Font* openFont(const std::string& file, int px, int outline) {
    TTF_Font* font = FontCache::getInstance().getTTF(file, px, outline);
    for (const char* fallback : kFallbackFonts) {
        if (font) break;
        font = FontCache::getInstance().getTTF(fallback, px, outline);
    }
    return font;
}

// Only a label whose init succeeded is autoreleased; a failed one is deleted at once and the
// caller gets nullptr.
template <typename Init>
Label* make(Init init) {
    auto* l = new Label();
    if (init(l)) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

}  // namespace

Label* Label::create() {
    return make([](Label* l) { return l->init(); });
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            TextHAlignment alignment) {
    return make([&](Label* l) {
        if (!l->init()) return false;
        // Alignment and text are stored before the font is set, so that the single refresh inside
        // setTTF already sees them.
        l->_alignment = alignment;
        l->_text = text;
        l->setTTF(fontFile, fontSize);
        return true;
    });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize) {
    return createWithTTF(text, font, fontSize);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment alignment,
                               int maxLineWidth, const Vec2& imageOffset) {
    return make([&](Label* l) {
        if (!l->init()) return false;
        l->_alignment = alignment;
        l->_maxLineWidth = float(maxLineWidth);
        l->_text = text;
        // The result is ignored on purpose of the flow here: with an unusable font the label still
        // exists, empty but keeping its text, and a later font change can show it.
        l->setBMFontFilePath(fntFile, imageOffset);
        return true;
    });
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

// Only the texture reference is dropped here; the letters are children and are not counted by this
// class.
Label::~Label() {
    if (_rendered) _rendered->release();
}

bool Label::setBMFontFilePath(const std::string& fntFile, const Vec2&, float) {
    std::string path;
    std::shared_ptr<const BMFontConfiguration> config = FontCache::getInstance().getBMFont(fntFile, &path);
    _bmFile = fntFile;
    if (!config) {
        _kind = Kind::NONE;
        refresh();
        return false;
    }
    // layoutBMFont does not touch the TrueType texture, so it has to be dropped here.
    if (_kind == Kind::TTF) setRendered(nullptr);
    _kind = Kind::BMFONT;
    _bmConfig = config;
    // Page names are relative to the descriptor: fonts/a.fnt gives fonts/. Without a slash, npos +
    // 1 wraps to 0 and the folder is empty.
    _bmFolder = path.substr(0, path.find_last_of('/') + 1);
    // The set records which missing glyphs were logged for one font, so a new font starts afresh.
    _reportedGlyphs.clear();
    refresh();
    return true;
}

bool Label::setTTF(const std::string& fontFile, float fontSize) {
    // rasteriseTTF does not touch child sprites, so old letters would stay visible over the new
    // text.
    if (_kind == Kind::BMFONT) clearLetters();
    _kind = Kind::TTF;
    _ttfFile = fontFile;
    _fontSize = fontSize > 0 ? fontSize : 12;
    refresh();
    return true;
}

void Label::setSystemFontSize(float size) {
    _fontSize = size > 0 ? size : _fontSize;
    if (_kind == Kind::TTF) refresh();
}

void Label::setString(const std::string& text) {
    SceneChanges::note();
    // Unchanged text skips the rebuild, which for TrueType means rendering a new texture.
    if (text == _text) return;
    _text = text;
    refresh();
}

// Newlines are counted here but have no slot in getLetter: for "a\nb" this gives 3, while the
// valid letter indices are 0 and 1.
int Label::getStringLength() const {
    return static_cast<int>(decodeUtf8(_text).size());
}

void Label::setTextColor(const Color4B& color) {
    SceneChanges::note();
    _textColor = color;
    // The colour is baked into the TrueType texture, so that has to be rendered again; bitmap
    // letters do not use it.
    if (_kind == Kind::TTF) refresh();
}

void Label::enableOutline(const Color4B& color, int size) {
    _outlineColor = color;
    // The size is in design points and is scaled to pixels in rasteriseTTF. The default of -1
    // becomes 1.
    _outline = size > 0 ? size : 1;
    if (_kind == Kind::TTF) refresh();
}

void Label::disableEffect() {
    _outline = 0;
    if (_kind == Kind::TTF) refresh();
}

void Label::setAlignment(TextHAlignment alignment) {
    _alignment = alignment;
    refresh();
}

void Label::setBlendFunc(const BlendFunc& blend) {
    _blend = blend;
    // Existing letters are updated in place; later ones receive _blend when layoutBMFont creates
    // them. TrueType text reads it at draw time and needs no rebuild.
    for (Sprite* letter : _letters)
        if (letter) letter->setBlendFunc(blend);
}

Sprite* Label::getLetter(int index) {
    if (_kind != Kind::BMFONT || index < 0 || index >= static_cast<int>(_letters.size())) return nullptr;
    return _letters[index];
}

void Label::refresh() {
    if (_kind == Kind::BMFONT) {
        layoutBMFont();
    } else if (_kind == Kind::TTF) {
        rasteriseTTF();
    } else {
        clearLetters();
        setRendered(nullptr);
        setContentSize(Size(0, 0));
    }
}

void Label::clearLetters() {
    for (Sprite* letter : _letters)
        if (letter) letter->removeFromParentAndCleanup(true);
    _letters.clear();
}

void Label::setRendered(Texture2D* texture) {
    SceneChanges::note();
    // The new texture is retained before the old one is released, so passing the current texture
    // again cannot destroy it.
    if (texture) texture->retain();
    if (_rendered) _rendered->release();
    _rendered = texture;
}

void Label::layoutBMFont() {
    const BMFontConfiguration& font = *_bmConfig;
    float f = contentScale();
    std::vector<uint32_t> text = decodeUtf8(_text);

    struct Placed {
        const BMFontGlyph* glyph;
        float left, top;  // pixels, image space from the block's top-left
        int line;
    };
    std::vector<Placed> placed;
    // Starts with one line and grows with each newline, so lineWidths[line] exists and max_element
    // has an element even for empty text, which is one line high.
    std::vector<float> lineWidths(1, 0);
    float penX = 0;
    int line = 0;
    uint32_t prev = 0;
    bool havePrev = false;
    for (uint32_t c : text) {
        if (c == '\n') {
            penX = 0;
            ++line;
            lineWidths.push_back(0);
            havePrev = false;
            continue;
        }
        const BMFontGlyph* g = font.glyph(c);
        if (!g) {
            if (_reportedGlyphs.insert(c).second)
                log("label: bitmap font %s has no glyph U+%04X; skipped", _bmFile.c_str(), c);
            // An empty slot keeps later indices in step with the text. The pen and prev stay as
            // they were, so the neighbours are kerned as if adjacent.
            placed.push_back({nullptr, 0, 0, line});
            continue;
        }
        // With an advance of 20 for the first letter, kerning -2 and an xoffset of 1, the second
        // letter starts at 20 - 2 + 1 = 19.
        if (havePrev) penX += font.kerning(prev, c);
        placed.push_back({g, penX + g->xoffset, float(line * font.lineHeight + g->yoffset), line});
        penX += g->xadvance;
        lineWidths[line] = penX;
        prev = c;
        havePrev = true;
    }
    float blockW = *std::max_element(lineWidths.begin(), lineWidths.end());
    float blockH = float(lineWidths.size() * font.lineHeight);
    setContentSize(Size(blockW / f, blockH / f));

    // Reuse the letter sprites by index so that running letter animations keep their state.
    for (size_t i = placed.size(); i < _letters.size(); ++i)
        if (_letters[i]) _letters[i]->removeFromParentAndCleanup(true);
    _letters.resize(placed.size(), nullptr);
    for (size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        Texture2D* page = nullptr;
        if (p.glyph) {
            // The lookup succeeds because BMFontConfiguration::finish removed glyphs whose page is
            // not listed.
            auto file = font.pageFiles.find(p.glyph->page);
            page = TextureCache::getInstance()->addImage(_bmFolder + file->second);
        }
        if (!page) {
            // A slot whose glyph or page image is unavailable becomes null, so a sprite left from
            // the previous text does not linger.
            if (_letters[i]) _letters[i]->removeFromParentAndCleanup(true);
            _letters[i] = nullptr;
            continue;
        }
        const BMFontGlyph& g = *p.glyph;
        Rect rect(g.x / f, g.y / f, g.width / f, g.height / f);
        Sprite* letter = _letters[i];
        if (!letter) {
            letter = Sprite::createWithTexture(page, rect);
            letter->setBlendFunc(_blend);
            addChild(letter);
            _letters[i] = letter;
        } else {
            letter->setTexture(page);
            letter->setTextureRect(rect);
        }
        // Each line is moved by a share of its free space: a 60-pixel line in a 100-pixel block
        // shifts by 20 when centred and by 40 when right-aligned.
        float shift = (blockW - lineWidths[p.line]) * (_alignment == TextHAlignment::CENTER  ? 0.5f
                                                       : _alignment == TextHAlignment::RIGHT ? 1.0f
                                                                                             : 0.0f);
        float cx = (p.left + shift + g.width / 2.0f) / f;
        // Turns a top edge measured downwards into a centre measured upwards: with blockH 40, top
        // 5 and height 20 the centre is 25 pixels up, or 12.5 points when f is 2.
        float cy = (blockH - p.top - g.height / 2.0f) / f;
        letter->setPosition(Vec2(cx, cy));
    }
}

void Label::rasteriseTTF() {
    float pixelsPerPoint = screenScale();
    // Rounded to whole pixels and kept at 1 or more: 12 points at 1.6875 is 20.25, so 20 pixels.
    int px = std::max(1, static_cast<int>(std::lround(_fontSize * pixelsPerPoint)));
    int outline = _outline > 0 ? std::max(1, static_cast<int>(std::lround(_outline * pixelsPerPoint))) : 0;
    TTF_Font* font = openFont(_ttfFile, px, 0);
    if (!font || _text.empty()) {
        setRendered(nullptr);
        // Empty text keeps the height of the font, so the label does not collapse vertically;
        // without a font the height is 0.
        setContentSize(Size(0, font ? TTF_FontHeight(font) / pixelsPerPoint : 0));
        return;
    }
    int wrapAlign = _alignment == TextHAlignment::CENTER  ? TTF_WRAPPED_ALIGN_CENTER
                    : _alignment == TextHAlignment::RIGHT ? TTF_WRAPPED_ALIGN_RIGHT
                                                          : TTF_WRAPPED_ALIGN_LEFT;
    // The cached font object is shared between labels, so the alignment has to be set before each
    // rendering. The wrap length 0 passed below breaks lines only at newlines.
    TTF_SetFontWrappedAlign(font, wrapAlign);
    SDL_Color fill{_textColor.r, _textColor.g, _textColor.b, _textColor.a};
    SDL_Surface* text = TTF_RenderUTF8_Blended_Wrapped(font, _text.c_str(), fill, 0);
    if (!text) {
        log("label: cannot render \"%s\" (%s)", _text.c_str(), TTF_GetError());
        setRendered(nullptr);
        return;
    }
    SDL_Surface* result = text;
    if (outline > 0) {
        TTF_Font* outlined = openFont(_ttfFile, px, outline);
        SDL_Color edge{_outlineColor.r, _outlineColor.g, _outlineColor.b, _outlineColor.a};
        SDL_Surface* back = outlined ? (TTF_SetFontWrappedAlign(outlined, wrapAlign),
                                        TTF_RenderUTF8_Blended_Wrapped(outlined, _text.c_str(), edge, 0))
                                     : nullptr;
        if (back) {
            // The outline glyphs are the fill glyphs grown by the outline on every side.
            SDL_Rect at{outline, outline, text->w, text->h};
            // Blending lets the outline show through the transparent parts of the fill. If the
            // outline cannot be rendered, result stays the plain fill.
            SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(text, nullptr, back, &at);
            SDL_FreeSurface(text);
            result = back;
        }
    }
    auto* texture = new Texture2D();
    texture->initWithSurface(result);
    SDL_FreeSurface(result);
    setRendered(texture);
    // setRendered holds its own reference, so this drops only the creator's, and the texture can
    // still be measured below.
    texture->release();
    _renderedScale = pixelsPerPoint;
    // Dividing by the raster scale returns to points: 200 pixels at scale 2 occupy 100. The
    // outline margin is included.
    setContentSize(
        Size(texture->getPixelsWide() / pixelsPerPoint, texture->getPixelsHigh() / pixelsPerPoint));
}

void Label::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (_kind != Kind::TTF || !_rendered || !renderer->isDrawing()) return;
    const Size& s = getContentSize();
    const Color3B& c = getDisplayedColor();
    Color4B color(c.r, c.g, c.b, getDisplayedOpacity());
    Vertex q[4];
    // The corners run bottom-left, bottom-right, top-left, top-right. v is 1 at the bottom because
    // image rows run downwards while node y points up.
    q[0].x = 0, q[0].y = 0, q[0].u = 0, q[0].v = 1;
    q[1].x = s.width, q[1].y = 0, q[1].u = 1, q[1].v = 1;
    q[2].x = 0, q[2].y = s.height, q[2].u = 0, q[2].v = 0;
    q[3].x = s.width, q[3].y = s.height, q[3].u = 1, q[3].v = 0;
    for (Vertex& v : q) v.color = color;
    renderer->drawQuads(_rendered, q, 1, transform, _blend);
}

}  // namespace stage
