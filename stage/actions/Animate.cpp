/*
 * Steps a sprite through an animation's frames by comparing eased progress with start times worked
 * out once at creation. initWithAnimation() fills _splits, startWithTarget() resets the frame
 * cursor and loop count, and update() moves the cursor forward as time passes each split. The
 * action holds its own references to the animation and to the frame it may put back in stop().
 */
#include "stage/actions/Animate.h"

#include <cmath>

#include "stage/base/Create.h"
#include "stage/sprites/Animation.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrame.h"

namespace stage {

Animate* Animate::create(Animation* animation) {
    return makeAutoreleased(new Animate(), [&](Animate* a) { return a->initWithAnimation(animation); });
}

bool Animate::initWithAnimation(Animation* animation) {
    if (!animation) return false;
    // The retain comes after this check, so a failed init leaves _animation null and the
    // destructor has nothing to release.
    if (!initWithDuration(animation->getDuration() * animation->getLoops())) return false;
    animation->retain();
    _animation = animation;
    float total = animation->getTotalDelayUnits();
    float sum = 0;
    for (const Animation::Frame& f : animation->getFrames()) {
        // Each split is the share of delay units before the frame: delays 1, 2, 1 give 0, 0.25,
        // 0.75. A total of zero gives all zeros.
        _splits.push_back(total > 0 ? sum / total : 0);
        sum += f.delayUnits;
    }
    return true;
}

Animate::~Animate() {
    if (_originalFrame) _originalFrame->release();
    if (_animation) _animation->release();
}

Animate* Animate::clone() const {
    return create(_animation->clone());
}

Animate* Animate::reverse() const {
    Animation* reversed = Animation::create();
    const auto& frames = _animation->getFrames();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        reversed->addSpriteFrame(it->spriteFrame, it->delayUnits);
    reversed->setDelayPerUnit(_animation->getDelayPerUnit());
    reversed->setLoops(_animation->getLoops());
    reversed->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(reversed);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (_originalFrame) _originalFrame->release();
    _originalFrame = nullptr;
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (sprite && _animation->getRestoreOriginalFrame() && sprite->getSpriteFrame()) {
        _originalFrame = sprite->getSpriteFrame();
        _originalFrame->retain();
    }
    _nextFrame = 0;
    _executedLoops = 0;
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (sprite && _originalFrame && _animation->getRestoreOriginalFrame())
        sprite->setSpriteFrame(_originalFrame);
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (!sprite) return;
    // With 2 loops, t = 0.75 gives u = 1.5: loop 1, halfway through. t = 1 is not wrapped, since
    // its fraction would be 0 and the closing frames would not be reached.
    if (t < 1.0f) {
        float u = t * _animation->getLoops();
        auto loop = static_cast<unsigned>(std::floor(u));
        if (loop > _executedLoops) {
            _nextFrame = 0;
            _executedLoops = loop;
        }
        t = u - std::floor(u);
    }
    const auto& frames = _animation->getFrames();
    for (size_t i = _nextFrame; i < frames.size(); ++i) {
        if (_splits[i] > t) break;
        sprite->setSpriteFrame(frames[i].spriteFrame);
        _nextFrame = i + 1;
    }
}

}  // namespace stage
