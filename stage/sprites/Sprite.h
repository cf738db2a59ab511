#pragma once

#include <string>

#include "stage/render/BlendFunc.h"
#include "stage/render/Renderer.h"
#include "stage/scene/Node.h"

namespace stage {

class SpriteFrame;
class Texture2D;

// A textured quad: a whole image, a rect of it, or a sprite-sheet frame (trimmed and rotated frames
// placed in the untrimmed box). A name that cannot be found shows the magenta placeholder.
class Sprite : public Node {
  public:
    static Sprite* create();  // empty; give it a content size and children
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    // Each resets the texture rect and the content size to the new image.
    virtual void setTexture(const std::string& filename);
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    virtual void setSpriteFrame(SpriteFrame* frame);
    virtual void setSpriteFrame(const std::string& name);
    // The frame shown now (a frame made from the texture rect when none was set).
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;
    // The file or frame name last shown by name; empty for a sprite made from a texture or a frame.
    // Layout reports and tap scripts name a sprite by it.
    const std::string& getImageName() const { return _imageName; }

    // rect in points; untrimmedSize is the content size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    Rect getTextureRect() const;  // points
    bool isTextureRectRotated() const { return _rotated; }

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }

    // The four vertices in node space (bottom-left, bottom-right, top-left, top-right), uncoloured.
    void getQuad(Vertex out[4]) const;

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

    ~Sprite() override;

    Sprite();  // public so that a subclass's create() and the factories here can make one

  protected:
    void showFrame(SpriteFrame* frame);
    void showPlaceholder(const std::string& missingName);

    Texture2D* _texture = nullptr;  // retained
    SpriteFrame* _frame = nullptr;  // retained; the frame last set, if any
    Rect _rectInPixels;             // atlas origin, trimmed (unrotated) size
    bool _rotated = false;
    Vec2 _offset;  // trim offset, points
    bool _flippedX = false, _flippedY = false;
    bool _uvPlaceholder = false;  // the placeholder stretches its whole texture over the box
    BlendFunc _blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    std::string _imageName;
};

}  // namespace stage
