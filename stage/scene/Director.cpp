/*
 * Drives the frame loop, keeps the scene stack and fits the design area into the frame. While a
 * scene runs, replacing or pushing only queues the next one; mainLoop() switches to it after
 * input, scheduler and main-thread work have run, then draws and empties the autorelease pool. The
 * stack, the running scene and the queued scene each hold a reference of their own. A change of
 * frame size, design size or renderer pushes a new view mapping to the renderer in use. reset()
 * tears the scenes down and restores the defaults.
 */
#include "stage/scene/Director.h"

#include <algorithm>
#include <cmath>

#include "stage/base/AutoreleasePool.h"
#include "stage/base/Log.h"
#include "stage/base/MainThreadQueue.h"
#include "stage/events/EventDispatcher.h"
#include "stage/render/NullRenderer.h"
#include "stage/render/Texture2D.h"
#include "stage/scene/ActionManager.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneChanges.h"
#include "stage/scene/Scheduler.h"
#include "stage/scene/TransitionFade.h"

namespace stage {

Director* Director::getInstance() {
    // Created on first use and held by a plain pointer, so static destruction at exit does not
    // destroy it.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()),
      _nullRenderer(std::make_unique<NullRenderer>()) {
    registerActionManager();
}

void Director::registerActionManager() {
    ActionManager* actions = _actionManager.get();
    // The action manager is stepped as one more scheduler entry, so actions advance inside the
    // _scheduler->update() call of mainLoop().
    _scheduler->scheduleUpdate([actions](float dt) { actions->update(dt); }, actions,
                               Scheduler::PRIORITY_SYSTEM, false);
}

void Director::setRenderer(Renderer* renderer) {
    _renderer = renderer;
    _redrawAsked = true;
    pushViewMapping();
}

void Director::pushViewMapping() {
    ViewMapping mapping;
    mapping.design = _designSize;
    mapping.frame = _frameSize;
    mapping.viewportOrigin = _viewport.origin;
    mapping.scaleX = _scaleX;
    mapping.scaleY = _scaleY;
    getRenderer()->setViewMapping(mapping);
}

Renderer* Director::getRenderer() const {
    return _renderer ? _renderer : _nullRenderer.get();
}

// ---- scenes ------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (_runningScene || _nextScene) {
        logWarning("director: runWithScene while a scene runs; use replaceScene to change scenes");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
    setNextScene();  // the first scene enters at once
    startAnimation();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (_sceneStack.empty()) {
        runWithScene(scene);
        return;
    }
    // This reference is for the stack, the second one below for _nextScene. Retaining before the
    // release keeps a scene alive that replaces itself. A running scene that is replaced lives on
    // through _runningScene until the switch.
    scene->retain();
    _sceneStack.back()->release();
    _sceneStack.back() = scene;
    scene->retain();
    if (_nextScene) _nextScene->release();
    _nextScene = scene;
    _sendCleanupToScene = true;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    scene->retain();
    _sceneStack.push_back(scene);
    scene->retain();
    if (_nextScene) _nextScene->release();
    _nextScene = scene;
    _sendCleanupToScene = false;
}

void Director::popScene() {
    if (_sceneStack.empty()) return;
    if (_sceneStack.size() == 1) {
        // Nothing to go back to: the application ends.
        end();
        return;
    }
    // With a running B above A, B leaves the stack here but stays alive as the running scene; A is
    // queued with a new reference and takes over when mainLoop() switches.
    _sceneStack.back()->release();
    _sceneStack.pop_back();
    Scene* scene = _sceneStack.back();
    scene->retain();
    if (_nextScene) _nextScene->release();
    _nextScene = scene;
    _sendCleanupToScene = true;
}

bool Director::isInSceneStack(const Scene* scene) const {
    return std::find(_sceneStack.begin(), _sceneStack.end(), scene) != _sceneStack.end();
}

void Director::setNextScene() {
    // Callers make sure that _nextScene is set, as next is used unchecked.
    Scene* next = _nextScene;  // its reference passes to _runningScene
    _nextScene = nullptr;
    Scene* old = _runningScene;
    if (next == old) {
        // A push and a pop in one frame: the running scene simply stays.
        next->release();
        return;
    }
    // Whatever the calls of this frame were, a scene still in the stack comes back later: it only exits.
    _sendCleanupToScene = old && !isInSceneStack(old);
    // The cast relies on isTransition() being true for TransitionFade and classes derived from it
    // only.
    auto* transition = old && old->isTransition() ? static_cast<TransitionFade*>(old) : nullptr;
    // A transition has already entered its incoming scene; when another scene wins, it must exit it.
    bool enteredByTransition = transition && transition->getInScene() == next;
    // Told before the exit calls below, so the transition knows by then whether its incoming scene
    // goes on running.
    if (transition) transition->setHandedOver(enteredByTransition);
    // When next is a transition, old gets neither exit nor cleanup calls here.
    if (old && !next->isTransition()) {
        old->onExitTransitionDidStart();
        old->onExit();
        if (_sendCleanupToScene) old->cleanup();
    }
    // next becomes the running scene and the event root before old is released, so code run by
    // that release no longer finds old in either place.
    _runningScene = next;
    _eventDispatcher->setSceneRoot(next);
    if (old) old->release();
    if (!enteredByTransition) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

bool Director::isInCharge(const Scene* scene) const {
    return _runningScene == scene && !_nextScene;
}

// ---- resolution --------------------------------------------------------------------------------

void Director::setFrameSize(float width, float height) {
    _frameSize = Size(width, height);
    updateDesignResolution();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.f || height <= 0.f) {
        logError("director: design resolution %.0fx%.0f ignored; both sides must be above 0", width, height);
        return;
    }
    _requestedDesignSize = Size(width, height);
    _policy = policy;
    _designSet = true;
    updateDesignResolution();
}

void Director::updateDesignResolution() {
    fitDesignResolution();
    _redrawAsked = true;
    pushViewMapping();
}

void Director::fitDesignResolution() {
    float fw = _frameSize.width, fh = _frameSize.height;
    // Until both sizes are known the scale stays 1, which keeps the divisions here and in the
    // convert methods away from 0.
    if (!_designSet || fw <= 0.f || fh <= 0.f) {
        _designSize = _designSet ? _requestedDesignSize : _frameSize;
        _scaleX = _scaleY = 1.f;
        _viewport = Rect(0.f, 0.f, _designSize.width, _designSize.height);
        return;
    }
    _designSize = _requestedDesignSize;
    float sx = fw / _designSize.width, sy = fh / _designSize.height;
    // For a 960x640 design in a 1920x1080 frame, sx is 2 and sy is 1.6875. SHOW_ALL takes 1.6875
    // and leaves bars at the sides; NO_BORDER takes 2 and overflows the frame's height.
    // FIXED_HEIGHT scales by 1.6875 and widens the design to ceil(1137.8) = 1138; FIXED_WIDTH
    // scales by 2 and sets the height to 540.
    switch (_policy) {
        case ResolutionPolicy::EXACT_FIT:
            _scaleX = sx;
            _scaleY = sy;
            break;
        case ResolutionPolicy::SHOW_ALL:
            _scaleX = _scaleY = std::min(sx, sy);
            break;
        case ResolutionPolicy::NO_BORDER:
            _scaleX = _scaleY = std::max(sx, sy);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            _scaleX = _scaleY = sy;
            _designSize.width = std::ceil(fw / sy);
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            _scaleX = _scaleY = sx;
            _designSize.height = std::ceil(fh / sx);
            break;
    }
    float vw = _designSize.width * _scaleX, vh = _designSize.height * _scaleY;
    // Centred, so the origin can be negative: in the same example SHOW_ALL gives 1620x1080 at
    // (150, 0) and NO_BORDER gives 1920x1280 at (0, -100).
    _viewport = Rect((fw - vw) / 2.f, (fh - vh) / 2.f, vw, vh);
}

Size Director::getVisibleSize() const {
    if (_policy == ResolutionPolicy::NO_BORDER && _designSet && _frameSize.width > 0.f)
        return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
    return _designSize;
}

Vec2 Director::getVisibleOrigin() const {
    if (_policy == ResolutionPolicy::NO_BORDER && _designSet && _frameSize.width > 0.f) {
        Size visible = getVisibleSize();
        // With that design and frame the visible size is 960x540, so the visible part starts at y
        // = 50.
        return Vec2((_designSize.width - visible.width) / 2.f, (_designSize.height - visible.height) / 2.f);
    }
    return Vec2::ZERO;
}

Vec2 Director::convertToGL(const Vec2& framePoint) const {
    // Frame y runs down, design y runs up. With the SHOW_ALL numbers above, frame point (150, 0)
    // becomes (0, 640), the top left corner of the design.
    return Vec2((framePoint.x - _viewport.origin.x) / _scaleX,
                _designSize.height - (framePoint.y - _viewport.origin.y) / _scaleY);
}

Vec2 Director::convertToUI(const Vec2& designPoint) const {
    return Vec2(_viewport.origin.x + designPoint.x * _scaleX,
                _viewport.origin.y + (_designSize.height - designPoint.y) * _scaleY);
}

void Director::setContentScaleFactor(float factor) {
    if (factor <= 0.f) {
        logError("director: content scale factor %f ignored; it must be above 0", factor);
        return;
    }
    _contentScaleFactor = factor;
    Texture2D::setContentScaleFactor(factor);
    _redrawAsked = true;
}

void Director::setSurfaceReady(bool ready) {
    _surfaceReady = ready;
    // With unchanged frames skipped, a still scene would otherwise not be drawn again once the
    // surface is back.
    if (ready) _redrawAsked = true;
}

void Director::drawCurrentFrame() {
    if (!_surfaceReady) return;
    // Draws without advancing time, and leaves _redrawAsked as it is.
    drawScene();
    ++_framesDrawn;
}

void Director::setAnimationInterval(double seconds) {
    if (seconds <= 0.0) {
        logError("director: animation interval %f ignored; it must be above 0", seconds);
        return;
    }
    _animationInterval = seconds;
}

void Director::setNextFrameDelta(double seconds) {
    // 0 means no override, and mainLoop() then uses the animation interval. The cap keeps a long
    // stall from arriving as one huge step.
    _nextFrameDelta = seconds > 0.0 ? std::min(seconds, kMaxFrameDelta) : 0.0;
}

// ---- the frame ---------------------------------------------------------------------------------

void Director::mainLoop() {
    if (!_animating) return;
    float dt = static_cast<float>(_nextFrameDelta > 0.0 ? _nextFrameDelta : _animationInterval);
    _nextFrameDelta = 0.0;
    _frameDelta = dt;
    const bool input = _eventDispatcher->dispatchQueuedInput();
    _scheduler->update(dt);
    bool ran =
        input || _scheduler->getCallbacksRunLastUpdate() > 0 || _actionManager->getStepsLastUpdate() > 0;
    // drain() stands left of the || so that the queue is emptied even when ran is already true.
    ran = MainThreadQueue::getInstance().drain() > 0 || ran;
    // Narrower than ran: looping or ambient actions and scheduled callbacks ask for a draw but do
    // not move _lastActive.
    bool active = input || _actionManager->getFiniteStepsLastUpdate() > 0 || _fullRateAsked;
    if (_nextScene) {
        // Switched after the callbacks, so they finish with the old scene still running, and
        // before the draw, so the new scene shows in this very frame.
        setNextScene();
        ran = true;
        active = true;
    }
    _gameTime += dt;
    if (active) _lastActive = _gameTime;
    _fullRateAsked = false;
    // take() comes first, so that short-circuiting cannot skip it in a frame that is drawn for
    // another reason.
    bool changed = SceneChanges::take() || ran || _redrawAsked;
    if (_surfaceReady && (!_skipUnchangedFrames || changed || getRenderer()->needsEveryFrame())) {
        // Cleared only when a frame is really drawn, so a request made while the surface is away
        // waits for its return.
        _redrawAsked = false;
        drawScene();
        ++_framesDrawn;
    }
    // Comes after the draw, so objects autoreleased during the frame last until it is finished.
    AutoreleasePool::getInstance().clear();
    ++_totalFrames;
}

void Director::drawScene() {
    Renderer* renderer = getRenderer();
    renderer->beginFrame(Color4B::BLACK);
    // Without a running scene the frame is still begun and ended, in plain black.
    if (_runningScene) _runningScene->visit(renderer, AffineTransform::IDENTITY, 0);
    renderer->endFrame();
}

// ---- teardown ----------------------------------------------------------------------------------

void Director::reset() {
    if (Scene* running = _runningScene) {
        // Cleared before the exit calls, so code they run finds no running scene; the local
        // pointer carries the reference to release.
        _runningScene = nullptr;
        _eventDispatcher->setSceneRoot(nullptr);
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
        running->release();
    }
    if (_nextScene) {
        _nextScene->release();
        _nextScene = nullptr;
    }
    std::vector<Scene*> stack;
    // Cleanup code that looks at or changes the stack meets an empty one, not the list being
    // walked. A running scene that is also in the stack gets cleanup() a second time here, so
    // cleanup() has to bear that.
    stack.swap(_sceneStack);
    for (Scene* scene : stack) {
        scene->cleanup();
        scene->release();
    }
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    // unscheduleAll() takes the action manager's entry along, so without this no action would step
    // after a reset.
    registerActionManager();
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->clearQueuedInput();
    _eventDispatcher->setEnabled(true);
    _eventDispatcher->setInputEnabled(true);
    MainThreadQueue::getInstance().clear();
    AutoreleasePool::getInstance().clear();
    // Comes last because it drops the renderer, which the exit and cleanup calls above can still
    // reach.
    setDefaults();
}

void Director::setDefaults() {
    _renderer = nullptr;
    _sendCleanupToScene = false;
    _frameSize = Size::ZERO;
    _requestedDesignSize = Size::ZERO;
    _designSize = Size::ZERO;
    _policy = ResolutionPolicy::SHOW_ALL;
    _designSet = false;
    _viewport = Rect::ZERO;
    _scaleX = _scaleY = 1.f;
    _contentScaleFactor = 1.f;
    Texture2D::setContentScaleFactor(1.f);
    _animationInterval = 1.0 / 60.0;
    _nextFrameDelta = 0.0;
    _frameDelta = static_cast<float>(_animationInterval);
    _gameTime = _lastActive = 0.0;
    _fullRateAsked = false;
    _animating = true;
    _surfaceReady = true;
    _ending = false;
    _headless = false;
    _totalFrames = 0;
    _framesDrawn = 0;
    _skipUnchangedFrames = false;
    _redrawAsked = true;
    // _renderer is null by now, so this reaches the null renderer; the renderer and the frame size
    // have to be set again after a reset.
    pushViewMapping();
}

}  // namespace stage
