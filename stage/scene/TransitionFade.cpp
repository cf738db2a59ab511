/*
 * Shows the old scene under a colour layer that grows opaque, swaps to the new scene at the
 * halfway point, then clears the layer. Neither scene is a child: both are retained separately,
 * and their enter, exit, cleanup and drawing calls are forwarded by hand. When time is up,
 * finish() asks the director to replace the transition with the new scene. The handed-over flag
 * must be set before onExit and cleanup run, as both use it to decide whether the new scene stays.
 */
#include "stage/scene/TransitionFade.h"

#include <algorithm>

#include "stage/base/Duration.h"
#include "stage/base/Log.h"
#include "stage/events/EventDispatcher.h"
#include "stage/scene/Director.h"
#include "stage/scene/LayerColor.h"
#include "stage/scene/Scheduler.h"

namespace stage {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* transition = new TransitionFade();
    if (!transition->initWithDuration(duration, scene, color)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!scene) {
        logRefusal("transition: no scene to fade to", "pass the scene to show");
        return false;
    }
    if (!Scene::init()) return false;
    _duration = checkedDuration(duration, "transition");
    _inScene = scene;
    _inScene->retain();
    _outScene = Director::getInstance()->getRunningScene();
    // Without this, the same scene would receive both the incoming and the outgoing life cycle
    // calls.
    if (_outScene == _inScene) {
        logWarning("transition: fading a scene into itself; pass a new scene");
        _outScene = nullptr;
    }
    if (_outScene) _outScene->retain();
    _fadeLayer = LayerColor::create(Color4B(color, 0));
    addChild(_fadeLayer);
    return true;
}

TransitionFade::~TransitionFade() {
    if (_inScene) _inScene->release();
    if (_outScene) _outScene->release();
}

uint8_t TransitionFade::getFadeOpacity() const {
    return _fadeLayer->getOpacity();
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    // What to do with the old scene follows the change that started this transition (push keeps it).
    _cleanupOutScene = Director::getInstance()->isSendCleanupToScene();
    _eventDispatcher->setInputEnabled(false);
    // Only the start of the exit is announced here; the old scene keeps running until this
    // transition exits.
    if (_outScene) _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
    _elapsed = 0.f;
    _finished = false;
    _handedOver = false;
    scheduleUpdate();
}

void TransitionFade::update(float dt) {
    if (_finished) return;
    _elapsed += dt;
    // The floor avoids dividing by zero when the duration is 0.
    float half = std::max(_duration / 2.f, 1e-6f);
    // For a duration of 1, half is 0.5: elapsed 0.25 and 0.75 both give level 0.5, opacity 127.
    // The scenes swap at level 1, when the layer covers them.
    float level = showsInScene() ? 1.f - (_elapsed - half) / half : _elapsed / half;
    _fadeLayer->setOpacity(static_cast<uint8_t>(255.f * std::clamp(level, 0.f, 1.f)));
    if (_elapsed >= _duration - static_cast<float>(Scheduler::kTimeTolerance)) finish();
}

void TransitionFade::finish() {
    _finished = true;
    _fadeLayer->setOpacity(0);
    unscheduleUpdate();
    // The last scene change asked for wins: a transition that was replaced, or whose replacement was
    // asked for earlier in this frame, leaves the choice alone; whoever replaces it exits its scenes.
    Director* director = Director::getInstance();
    if (director->isInCharge(this)) director->replaceScene(_inScene);
}

void TransitionFade::onExit() {
    Scene::onExit();
    _eventDispatcher->setInputEnabled(true);
    if (_outScene) _outScene->onExit();
    if (_handedOver)
        _inScene->onEnterTransitionDidFinish();
    else
        _inScene->onExit();  // another scene change won
}

void TransitionFade::cleanup() {
    Scene::cleanup();
    if (_outScene && _cleanupOutScene) _outScene->cleanup();
    // A scene that was handed over lives on, so its actions and schedules must be kept.
    if (!_handedOver) _inScene->cleanup();
}

void TransitionFade::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    // During the first half without an old scene, only the fade layer is drawn. The base visit
    // comes last, to put that layer on top.
    Scene* shown = showsInScene() ? _inScene : _outScene;
    if (shown) {
        RefGuard keep(shown);
        shown->visit(renderer, parentTransform, parentFlags);
    }
    Scene::visit(renderer, parentTransform, parentFlags);
}

// Unlike visit, this reaches both scenes at any point of the fade.
void TransitionFade::walkInDrawingOrder(const std::function<void(Node*)>& visitor) {
    if (_outScene) _outScene->walkInDrawingOrder(visitor);
    _inScene->walkInDrawingOrder(visitor);
    Scene::walkInDrawingOrder(visitor);
}

}  // namespace stage
