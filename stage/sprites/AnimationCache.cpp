/*
 * Keeps animations by name in one process-wide map, holding a reference to each until it is
 * replaced or removed.
 */
#include "stage/sprites/AnimationCache.h"

#include "stage/base/Log.h"
#include "stage/sprites/Animation.h"

namespace stage {

AnimationCache* AnimationCache::getInstance() {
    static AnimationCache* cache = new AnimationCache();
    return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) return;
    // Retain comes before the removal: when the same animation is added again under its name and
    // the cache holds the last reference, releasing first would destroy it.
    animation->retain();
    removeAnimation(name);
    _animations[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = _animations.find(name);
    if (it == _animations.end()) {
        log("animation cache: no animation named %s", name.c_str());
        return nullptr;
    }
    return it->second;
}

void AnimationCache::removeAnimation(const std::string& name) {
    auto it = _animations.find(name);
    if (it == _animations.end()) return;
    it->second->release();
    _animations.erase(it);
}

void AnimationCache::removeAll() {
    for (auto& entry : _animations) entry.second->release();
    _animations.clear();
}

}  // namespace stage
