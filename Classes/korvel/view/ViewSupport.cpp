/*
 * Passes sound requests on to the shared audio engine and builds endlessly looping sprites from
 * frames in the shared sprite frame cache.
 */
#include "korvel/view/ViewSupport.h"

#include "stage/actions/Animate.h"
#include "stage/actions/RepeatForever.h"
#include "stage/audio/AudioEngine.h"
#include "stage/sprites/Animation.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrame.h"
#include "stage/sprites/SpriteFrameCache.h"

namespace korvel {

unsigned ViewSupport::playEffect(const std::string& name, bool loop) {
    return stage::AudioEngine::getInstance()->playEffect(name + ".mp3", loop, 1.0f, 0.0f, 1.0f);
}

void ViewSupport::stopEffect(unsigned id) {
    stage::AudioEngine::getInstance()->stopEffect(id);
}

stage::Sprite* ViewSupport::createLoopingFrameSprite(const std::vector<std::string>& frames, float delay) {
    stage::Sprite* sprite =
        stage::Sprite::createWithSpriteFrameName(frames.empty() ? std::string() : frames[0]);
    std::vector<stage::SpriteFrame*> loaded;
    auto* cache = stage::SpriteFrameCache::getInstance();
    for (const std::string& name : frames) {
        // Asking the cache first keeps names it does not hold out of the animation; the remaining
        // frames keep their order.
        if (cache->hasSpriteFrame(name)) loaded.push_back(cache->getSpriteFrameByName(name));
    }
    if (sprite && !loaded.empty()) {
        // The animation runs through once and RepeatForever restarts it. With delay 0.1 and three
        // of four frames loaded, one round takes 0.3 seconds, not 0.4.
        stage::Animation* animation = stage::Animation::createWithSpriteFrames(loaded, delay, 1);
        sprite->runAction(stage::RepeatForever::create(stage::Animate::create(animation)));
    }
    return sprite;
}

}  // namespace korvel
