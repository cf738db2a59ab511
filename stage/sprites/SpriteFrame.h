#pragma once

#include <string>

#include "stage/base/Ref.h"
#include "stage/base/Types.h"

namespace stage {

class Texture2D;

// A rectangle of a texture as a sprite shows it: the trimmed rect in the atlas (pixels, image space,
// the unrotated size), whether it is stored turned 90 degrees clockwise, the trim offset and the
// untrimmed size. Point versions are the pixel ones divided by the content scale factor.
class SpriteFrame : public Ref {
  public:
    // rect in points; the frame is neither rotated nor trimmed.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    // Pixel geometry as a sprite sheet gives it.
    static SpriteFrame* createWithTextureInPixels(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                                  const Vec2& offsetInPixels,
                                                  const Size& originalSizeInPixels);

    SpriteFrame* clone() const;

    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    const Rect& getRectInPixels() const { return _rectInPixels; }
    Rect getRect() const;  // points
    bool isRotated() const { return _rotated; }
    const Vec2& getOffsetInPixels() const { return _offsetInPixels; }
    Vec2 getOffset() const;  // points
    const Size& getOriginalSizeInPixels() const { return _originalSizeInPixels; }
    Size getOriginalSize() const;  // points: the content size of a sprite showing the frame
    bool hasAnchorPoint() const { return _hasAnchor; }
    const Vec2& getAnchorPoint() const { return _anchor; }
    void setAnchorPoint(const Vec2& anchor);

    ~SpriteFrame() override;

  private:
    SpriteFrame() = default;

    Texture2D* _texture = nullptr;  // retained
    Rect _rectInPixels;
    bool _rotated = false;
    Vec2 _offsetInPixels;
    Size _originalSizeInPixels;
    bool _hasAnchor = false;
    Vec2 _anchor;
};

}  // namespace stage
