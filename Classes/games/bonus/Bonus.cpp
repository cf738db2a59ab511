#include "games/bonus/Bonus.h"

#include "stage/actions/CallFunc.h"
#include "stage/actions/FadeTo.h"
#include "stage/actions/RemoveSelf.h"
#include "stage/actions/Sequence.h"
#include "stage/render/TextureCache.h"
#include "stage/scene/Director.h"
#include "stage/sprites/Sprite.h"
#include "utils/Util.h"

bool Bonus::init() {
    if (!stage::Layer::init()) return false;
    _loading = Util::create("img_loading_bg.png", false);
    _loading->setPosition(kFIXED_WIDTH / 2, kFIXED_HEIGHT / 2);
    addChild(_loading, 1000);
    scheduleOnce([this](float dt) { async(dt); }, 0.3f, "async");
    return true;
}

void Bonus::async(float) {
    for (const std::string& name : sfx()) Util::preloadEffect(name);
    _images = gfx();
    _loadedCount = 0;
    if (_images.empty()) {
        _loaded();
        return;
    }
    stage::TextureCache* cache = stage::TextureCache::getInstance();
    if (stage::Director::getInstance()->isHeadless()) {
        // Headless frames are not paced: waiting for the loader thread would make the course of a run
        // depend on the speed of the machine it runs on.
        for (const std::string& name : _images) cache->addImage(name);
        _loadedCount = _images.size();
        _loaded();
        return;
    }
    for (const std::string& name : _images) {
        // Held until the load reports, so that a report after the scene is gone reaches a live layer.
        retain();
        cache->addImageAsync(name, [this](stage::Texture2D*) {
            ++_loadedCount;
            if (_loadedCount == _images.size()) _loaded();
            release();
        });
    }
}

void Bonus::_loaded() {
    if (_completing) return;
    _completing = true;
    scheduleOnce([this](float dt) { onComplete(dt); }, 0.3f, "onComplete");
}

void Bonus::onComplete(float) {
    stage::Sprite* loading = _loading;
    _loading = nullptr;
    loading->runAction(stage::Sequence::create(stage::FadeTo::create(0.3f, 100),
                                               stage::CallFunc::create([this] {
                                                   _ready = true;
                                                   init2();
                                               }),
                                               stage::RemoveSelf::create(), nullptr));
}
