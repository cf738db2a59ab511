#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "stage/render/BlendFunc.h"
#include "stage/scene/Node.h"

namespace stage {

class BMFontConfiguration;
class Sprite;
class Texture2D;

enum class TextHAlignment { LEFT, CENTER, RIGHT };

// Text in a TrueType font (SDL_ttf, with colour and outline) or in a bitmap font (.fnt). TrueType
// text is rasterised at the pixel size it covers on screen; bitmap-font letters are child sprites
// (reachable with getLetter) so that they can be animated one by one. Labels cascade their colour
// and opacity to their letters.
class Label : public Node {
  public:
    static Label* create();
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                TextHAlignment alignment = TextHAlignment::LEFT);
    // The "system font" is a TrueType file name here as well.
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize);
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment alignment = TextHAlignment::LEFT, int maxLineWidth = 0,
                                   const Vec2& imageOffset = Vec2(0, 0));

    bool init() override;

    // Switches to a bitmap font and keeps the text. False when the font cannot be used.
    bool setBMFontFilePath(const std::string& fntFile, const Vec2& imageOffset = Vec2(0, 0),
                           float fontSize = 0);
    const std::string& getBMFontFilePath() const { return _bmFile; }
    bool setTTF(const std::string& fontFile, float fontSize);
    void setSystemFontSize(float size);
    float getFontSize() const { return _fontSize; }

    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    int getStringLength() const;  // code points

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    void enableOutline(const Color4B& color, int size = -1);
    void disableEffect();

    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return _alignment; }
    void setMaxLineWidth(float width) { _maxLineWidth = width; }
    float getMaxLineWidth() const { return _maxLineWidth; }

    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return _blend; }

    // The sprite of the index-th letter of a bitmap-font label (newlines do not count); nullptr for
    // a TrueType label, an index past the end, or a glyph the font lacks.
    Sprite* getLetter(int index);

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

    ~Label() override;
    Label() = default;

  private:
    enum class Kind { NONE, TTF, BMFONT };
    void refresh();
    void layoutBMFont();
    void rasteriseTTF();
    void clearLetters();
    void setRendered(Texture2D* texture);

    Kind _kind = Kind::NONE;
    std::string _text;
    std::string _ttfFile;
    float _fontSize = 12;
    std::string _bmFile;
    std::shared_ptr<const BMFontConfiguration> _bmConfig;
    std::string _bmFolder;
    Color4B _textColor = Color4B(255, 255, 255, 255);
    Color4B _outlineColor = Color4B(0, 0, 0, 255);
    int _outline = 0;
    TextHAlignment _alignment = TextHAlignment::LEFT;
    float _maxLineWidth = 0;
    BlendFunc _blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;

    Texture2D* _rendered = nullptr;  // TrueType: the rasterised text, retained
    float _renderedScale = 1;        // pixels per point of _rendered
    std::vector<Sprite*> _letters;   // bitmap font: children, nullptr for missing glyphs
    std::set<uint32_t> _reportedGlyphs;
};

}  // namespace stage
