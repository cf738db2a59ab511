/*
 * Builds animations as lists of sprite frames, each with a weight in delay units.
 * createWithSpriteFrames() and clone() both add their frames through addSpriteFrame(), which takes
 * one reference per entry; the destructor gives those references back. One loop lasts the sum of
 * the units times the delay per unit.
 */
#include "stage/sprites/Animation.h"

#include "stage/render/Texture2D.h"
#include "stage/render/TextureCache.h"
#include "stage/sprites/SpriteFrame.h"

namespace stage {

Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* a = create();
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->setDelayPerUnit(delayPerUnit);
    a->setLoops(loops);
    return a;
}

Animation::~Animation() {
    for (Frame& f : _frames) f.spriteFrame->release();
}

// A null frame is dropped, so the destructor can release entries unchecked. A frame added twice
// gets two entries and two references.
void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    if (!frame) return;
    frame->retain();
    _frames.push_back({frame, delayUnits});
}

void Animation::addSpriteFrameWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) texture = Texture2D::getPlaceholder();
    Size px = texture->getContentSizeInPixels();
    addSpriteFrame(SpriteFrame::createWithTextureInPixels(texture, Rect(0, 0, px.width, px.height), false,
                                                          Vec2(0, 0), px));
}

float Animation::getTotalDelayUnits() const {
    float total = 0;
    for (const Frame& f : _frames) total += f.delayUnits;
    return total;
}

// The copy has its own list but shares the SpriteFrame objects, so changing a frame shows in both.
Animation* Animation::clone() const {
    Animation* a = create();
    for (const Frame& f : _frames) a->addSpriteFrame(f.spriteFrame, f.delayUnits);
    a->_delayPerUnit = _delayPerUnit;
    a->_loops = _loops;
    a->_restoreOriginalFrame = _restoreOriginalFrame;
    return a;
}

}  // namespace stage
