/*
 * Describes a region of a texture and how it sits in its untrimmed box. The factories end in
 * createWithTextureInPixels(), which fills in the fields and returns an autoreleased frame.
 * Geometry is stored in pixels, and the point getters divide by the scale factor current at the
 * time of the call, so their results follow a later change of factor.
 */
#include "stage/sprites/SpriteFrame.h"

#include "stage/render/Texture2D.h"
#include "stage/render/TextureCache.h"
#include "stage/scene/Director.h"

namespace stage {

namespace {
float scaleFactor() {
    float f = Director::getInstance()->getContentScaleFactor();
    return f > 0 ? f : 1.0f;
}
}  // namespace

// If the image cannot be loaded, the placeholder texture is used but the requested rect is kept,
// so a sprite showing the frame still gets the expected size.
SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    return createWithTexture(texture ? texture : Texture2D::getPlaceholder(), rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    float f = scaleFactor();
    // At scale factor 2, a rect at (10, 5) of 20x30 points becomes one at (20, 10) of 40x60
    // pixels.
    Rect px(rect.origin.x * f, rect.origin.y * f, rect.size.width * f, rect.size.height * f);
    return createWithTextureInPixels(texture, px, false, Vec2(0, 0), px.size);
}

SpriteFrame* SpriteFrame::createWithTextureInPixels(Texture2D* texture, const Rect& rectInPixels,
                                                    bool rotated, const Vec2& offsetInPixels,
                                                    const Size& originalSizeInPixels) {
    auto* frame = new SpriteFrame();
    frame->setTexture(texture);
    frame->_rectInPixels = rectInPixels;
    frame->_rotated = rotated;
    frame->_offsetInPixels = offsetInPixels;
    frame->_originalSizeInPixels = originalSizeInPixels;
    frame->autorelease();
    return frame;
}

// The copy shares the texture and holds its own reference to it. The anchor is copied separately
// because the factory does not take one.
SpriteFrame* SpriteFrame::clone() const {
    SpriteFrame* copy =
        createWithTextureInPixels(_texture, _rectInPixels, _rotated, _offsetInPixels, _originalSizeInPixels);
    copy->_hasAnchor = _hasAnchor;
    copy->_anchor = _anchor;
    return copy;
}

SpriteFrame::~SpriteFrame() {
    if (_texture) _texture->release();
}

// Null is accepted and just drops the current texture.
void SpriteFrame::setTexture(Texture2D* texture) {
    if (texture == _texture) return;
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

Rect SpriteFrame::getRect() const {
    float f = scaleFactor();
    return Rect(_rectInPixels.origin.x / f, _rectInPixels.origin.y / f, _rectInPixels.size.width / f,
                _rectInPixels.size.height / f);
}

Vec2 SpriteFrame::getOffset() const {
    float f = scaleFactor();
    return Vec2(_offsetInPixels.x / f, _offsetInPixels.y / f);
}

Size SpriteFrame::getOriginalSize() const {
    float f = scaleFactor();
    return Size(_originalSizeInPixels.width / f, _originalSizeInPixels.height / f);
}

void SpriteFrame::setAnchorPoint(const Vec2& anchor) {
    _hasAnchor = true;
    _anchor = anchor;
}

}  // namespace stage
