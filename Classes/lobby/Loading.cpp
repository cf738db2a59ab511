/*
 * Runs a loading screen in steps: init shows the background and schedules async, async requests
 * each texture that gfx names, and onAsyncImg counts the arrivals. When the count reaches the
 * number requested, the subclass's onComplete follows after a short delay. The static helpers wrap
 * a layer into a scene and fade over to it.
 */
#include "lobby/Loading.h"

#include "stage/render/BlendFunc.h"
#include "stage/render/TextureCache.h"
#include "stage/scene/Director.h"
#include "stage/scene/LayerColor.h"
#include "stage/scene/Scene.h"
#include "stage/scene/TransitionFade.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrameCache.h"
#include "utils/Util.h"

bool Loading::init() {
    if (!stage::Layer::init()) return false;
    setKeyboardEnabled(true);
    stage::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("loadingeffect.plist");
    stage::Sprite* background = Util::create("img_loading_bg.png", false);
    if (background) {
        background->setPosition(kFIXED_WIDTH / 2, kFIXED_HEIGHT / 2);
        background->setBlendFunc(stage::BlendFunc::ADDITIVE);
        addChild(background);
    }
    scheduleOnce([this](float dt) { async(dt); }, kStartDelay, "Loading::async");
    return true;
}

void Loading::async(float) {
    _textures = gfx();
    // The list and the count are set before the first request, so an arrival during the loop is
    // already compared with the full number.
    _loaded = 0;
    // With nothing to load no arrival would ever trigger onComplete, so it is scheduled directly.
    if (_textures.empty()) {
        scheduleOnce([this](float dt) { onComplete(dt); }, kCompleteDelay, "Loading::onComplete");
        return;
    }
    // The callbacks hold only a weak pointer. Once the layer is destroyed its _self is gone, lock
    // fails and a late texture is ignored.
    std::weak_ptr<Loading*> self = _self;
    for (const std::string& name : _textures) {
        stage::TextureCache::getInstance()->addImageAsync(name, [self](stage::Texture2D* texture) {
            if (auto alive = self.lock()) (*alive)->onAsyncImg(texture);
        });
    }
}

void Loading::onAsyncImg(stage::Texture2D*) {
    ++_loaded;
    // With three names the third arrival schedules onComplete. A name listed twice is requested
    // and counted twice, so the numbers still agree.
    if (_loaded == static_cast<int>(_textures.size()))
        scheduleOnce([this](float dt) { onComplete(dt); }, kCompleteDelay, "Loading::onComplete");
}

stage::Scene* Loading::wrap(stage::Node* layer) {
    stage::Scene* scene = stage::Scene::create();
    stage::LayerColor* area =
        stage::LayerColor::create(stage::Color4B(0, 0, 0, 0), kFIXED_WIDTH, kFIXED_HEIGHT);
    // The offset is applied to the area, so the layer inside can keep using layout coordinates.
    area->setPosition(Util::offsetX(), Util::offsetY());
    area->addChild(layer);
    scene->addChild(area);
    return scene;
}

void Loading::fadeTo(stage::Scene* next, float duration) {
    stage::Director::getInstance()->replaceScene(stage::TransitionFade::create(duration, next));
}

void Loading::onKeyReleased(stage::EventKeyboard::KeyCode keyCode, stage::Event*) {
    // The back key ends the whole application here, not just the loading.
    if (keyCode == stage::EventKeyboard::KeyCode::KEY_BACK) stage::Director::getInstance()->end();
}
