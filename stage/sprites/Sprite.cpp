/*
 * Builds one textured quad from a file, a texture, a rect or a sprite frame, and submits it to the
 * renderer. The create functions run a matching init, and the init and set functions that change
 * the image come down to showFrame, either directly or through showPlaceholder when something is
 * missing. showFrame copies the frame's geometry into the sprite's own fields, and getQuad works
 * out corners and texture coordinates from them whenever draw asks. The rect is kept in pixels
 * while offset and content size are in points, so scaleFactor links the two.
 */
#include "stage/sprites/Sprite.h"

#include "stage/base/Create.h"
#include "stage/formats/MissingAsset.h"
#include "stage/render/Texture2D.h"
#include "stage/render/TextureCache.h"
#include "stage/scene/Director.h"
#include "stage/scene/SceneChanges.h"
#include "stage/sprites/SpriteFrame.h"
#include "stage/sprites/SpriteFrameCache.h"

namespace stage {

namespace {
// Falls back to 1 for a zero or negative factor, because getTextureRect and getQuad divide by the
// result.
float scaleFactor() {
    float f = Director::getInstance()->getContentScaleFactor();
    return f > 0 ? f : 1.0f;
}

template <typename Init>
Sprite* make(Init init) {
    return makeAutoreleased(new Sprite(), init);
}

// The placeholder shows at a size that is easy to spot but does not cover a screen.
constexpr float kPlaceholderSize = 32;
}  // namespace

Sprite::Sprite() = default;

// Gives back the two references showFrame took. Both are null in a sprite that never showed
// anything, such as one from the plain create().
Sprite::~Sprite() {
    if (_texture) _texture->release();
    if (_frame) _frame->release();
}

Sprite* Sprite::create() {
    return make([](Sprite* s) { return s->init(); });
}
Sprite* Sprite::create(const std::string& filename) {
    return make([&](Sprite* s) { return s->initWithFile(filename); });
}
Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return make([&](Sprite* s) { return s->initWithFile(filename, rect); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return make([&](Sprite* s) { return s->initWithTexture(texture); });
}
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return make([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return make([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return make([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

// A file that cannot be loaded still counts as success: setTexture shows the placeholder, so false
// comes only from init().
bool Sprite::initWithFile(const std::string& filename) {
    if (!init()) return false;
    setTexture(filename);
    return true;
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    if (!init()) return false;
    // The rect overload of initWithTexture goes to showFrame and not through setTexture, which
    // would clear the name, so it can be set this early.
    _imageName = filename;
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        showPlaceholder(filename);
        return true;
    }
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!init()) return false;
    setTexture(texture);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!init()) return false;
    if (!texture) {
        showPlaceholder("(null texture)");
        return true;
    }
    // The first frame serves only to convert the rect from points to pixels. With a scale factor
    // of 2, a 20x30 rect becomes 40x60 pixels, and the second frame takes that as both trimmed and
    // untrimmed size and adds the rotation flag.
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect);
    showFrame(SpriteFrame::createWithTextureInPixels(texture, frame->getRectInPixels(), rotated, Vec2(0, 0),
                                                     frame->getRectInPixels().size));
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    if (!init()) return false;
    setSpriteFrame(name);
    return true;
}

void Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) {
        showPlaceholder(filename);
        _imageName = filename;
        return;
    }
    // The texture overload clears _imageName, so the name has to be assigned after this call.
    setTexture(texture);
    _imageName = filename;
}

void Sprite::setTexture(Texture2D* texture) {
    SceneChanges::note();
    _imageName.clear();
    if (!texture) {
        showPlaceholder("(null texture)");
        return;
    }
    // The whole image is wrapped as an unrotated, untrimmed frame, which makes showFrame drop any
    // earlier rect, rotation and trim offset.
    Size px = texture->getContentSizeInPixels();
    showFrame(SpriteFrame::createWithTextureInPixels(texture, Rect(0, 0, px.width, px.height), false,
                                                     Vec2(0, 0), px));
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = name.empty() ? nullptr : SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        if (name.empty()) MissingAsset::report(name);  // the cache reports unknown names itself
        showPlaceholder(name);
        _imageName = name;
        return;
    }
    setSpriteFrame(frame);
    _imageName = name;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    SceneChanges::note();
    _imageName.clear();
    if (!frame) {
        showPlaceholder("(null frame)");
        return;
    }
    showFrame(frame);
}

void Sprite::showFrame(SpriteFrame* frame) {
    // Retaining the new frame before releasing the old one keeps it alive when both are the same
    // object; the texture below follows the same order. The texture has a reference of its own,
    // since for a frame without one it is the placeholder, which the frame does not hold.
    frame->retain();
    if (_frame) _frame->release();
    _frame = frame;
    Texture2D* texture = frame->getTexture() ? frame->getTexture() : Texture2D::getPlaceholder();
    texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
    _rectInPixels = frame->getRectInPixels();
    _rotated = frame->isRotated();
    _uvPlaceholder = false;
    _offset = frame->getOffset();
    setContentSize(frame->getOriginalSize());
    // A frame without an anchor leaves the node's anchor alone, so one taken from an earlier frame
    // stays in force.
    if (frame->hasAnchorPoint()) setAnchorPoint(frame->getAnchorPoint());
}

void Sprite::showPlaceholder(const std::string& missingName) {
    MissingAsset::report(missingName);
    Texture2D* placeholder = Texture2D::getPlaceholder();
    // Frame sizes are in pixels, so the box is scaled up first: at factor 2 it is 64 pixels, which
    // the frame gives back as a content size of 32 points.
    float px = kPlaceholderSize * scaleFactor();
    showFrame(SpriteFrame::createWithTextureInPixels(placeholder, Rect(0, 0, 8, 8), false, Vec2(0, 0),
                                                     Size(px, px)));
    // The 8x8 texture is stretched over the whole box.
    _rectInPixels = Rect(0, 0, px, px);
    // This flag and the rect above override what showFrame has just set (false and the 8x8
    // region), so they must come after it.
    _uvPlaceholder = true;
}

SpriteFrame* Sprite::getSpriteFrame() const {
    return _frame;
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    if (!frame || !_frame) return false;
    // A different frame object matches too if texture, pixel rect and rotation agree; trim offset
    // and untrimmed size are not compared.
    return frame == _frame ||
           (frame->getTexture() == _texture && frame->getRectInPixels().equals(_rectInPixels) &&
            frame->isRotated() == _rotated);
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

// Changes the region while keeping the texture and the stored frame. The trim offset is zeroed, so
// getQuad centres the region in untrimmedSize: a 20x20 rect in a 50x40 box starts at (15, 10).
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    SceneChanges::note();
    float f = scaleFactor();
    _rectInPixels = Rect(rect.origin.x * f, rect.origin.y * f, rect.size.width * f, rect.size.height * f);
    _rotated = rotated;
    _offset = Vec2(0, 0);
    _uvPlaceholder = false;
    setContentSize(untrimmedSize);
}

Rect Sprite::getTextureRect() const {
    float f = scaleFactor();
    return Rect(_rectInPixels.origin.x / f, _rectInPixels.origin.y / f, _rectInPixels.size.width / f,
                _rectInPixels.size.height / f);
}

void Sprite::setFlippedX(bool flipped) {
    SceneChanges::note();
    _flippedX = flipped;
}
void Sprite::setFlippedY(bool flipped) {
    SceneChanges::note();
    _flippedY = flipped;
}

void Sprite::getQuad(Vertex q[4]) const {
    float f = scaleFactor();
    const Size& box = getContentSize();
    float w = _rectInPixels.size.width / f, h = _rectInPixels.size.height / f;
    // The region is centred in the box and then moved by the trim offset, which is mirrored along
    // with the image. For a 40 wide region in a 100 wide box with offset 5, x runs from 35 to 75;
    // flipped it runs from 25 to 65, the exact mirror.
    float ox = _flippedX ? -_offset.x : _offset.x, oy = _flippedY ? -_offset.y : _offset.y;
    float x0 = (box.width - w) / 2 + ox, y0 = (box.height - h) / 2 + oy;
    // The placeholder fills the current content size, so resizing the node later stretches it too.
    if (_uvPlaceholder) x0 = y0 = 0, w = box.width, h = box.height;
    float x1 = x0 + w, y1 = y0 + h;
    q[0].x = x0, q[0].y = y0;
    q[1].x = x1, q[1].y = y0;
    q[2].x = x0, q[2].y = y1;
    q[3].x = x1, q[3].y = y1;

    // A missing texture or a zero size counts as 1 to keep the divisions below defined.
    float tw = _texture ? float(_texture->getPixelsWide()) : 1,
          th = _texture ? float(_texture->getPixelsHigh()) : 1;
    if (tw <= 0) tw = 1;
    if (th <= 0) th = 1;
    if (_uvPlaceholder) {
        // v runs downwards in the image while y runs upwards in the node, so the bottom vertices
        // get v = 1.
        q[0].u = 0, q[0].v = 1, q[1].u = 1, q[1].v = 1, q[2].u = 0, q[2].v = 0, q[3].u = 1, q[3].v = 0;
        return;
    }
    float fx = _rectInPixels.origin.x, fy = _rectInPixels.origin.y;
    float pw = _rectInPixels.size.width, ph = _rectInPixels.size.height;
    // Atlas corners for bottom-left, bottom-right, top-left, top-right.
    float ax[4], ay[4];
    if (!_rotated) {
        ax[0] = fx, ay[0] = fy + ph;
        ax[1] = fx + pw, ay[1] = fy + ph;
        ax[2] = fx, ay[2] = fy;
        ax[3] = fx + pw, ay[3] = fy;
    } else {  // stored turned 90 degrees clockwise: the region is ph wide and pw high
        // For a rect at (100, 50) with pw 40 and ph 20, the atlas area spans x 100 to 120 and y 50
        // to 90. The clockwise turn has moved the top-left corner to the top right, so index 2
        // reads (120, 50) and the bottom left, index 0, reads (100, 50).
        ax[0] = fx, ay[0] = fy;
        ax[1] = fx, ay[1] = fy + pw;
        ax[2] = fx + ph, ay[2] = fy;
        ax[3] = fx + ph, ay[3] = fy + pw;
    }
    // Flipping changes which corner each vertex reads, not the vertex positions. The corners are
    // already upright here, so the same swaps serve rotated frames; with both flips the order
    // becomes 3, 2, 1, 0, a half turn.
    int order[4] = {0, 1, 2, 3};
    if (_flippedX) std::swap(order[0], order[1]), std::swap(order[2], order[3]);
    if (_flippedY) std::swap(order[0], order[2]), std::swap(order[1], order[3]);
    for (int i = 0; i < 4; ++i) {
        q[i].u = ax[order[i]] / tw;
        q[i].v = ay[order[i]] / th;
    }
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (!_texture || !renderer->isDrawing()) return;
    Vertex q[4];
    getQuad(q);
    const Color3B& c = getDisplayedColor();
    uint8_t a = getDisplayedOpacity();
    Color4B color(c.r, c.g, c.b, a);
    // Premultiplied textures need the tint scaled by alpha as well: red 200 at opacity 128 becomes
    // 200 * 128 / 255 = 100.
    if (_texture->hasPremultipliedAlpha())
        color = Color4B(uint8_t(c.r * a / 255), uint8_t(c.g * a / 255), uint8_t(c.b * a / 255), a);
    for (Vertex& v : q) v.color = color;
    renderer->drawQuads(_texture, q, 1, transform, _blend);
}

}  // namespace stage
