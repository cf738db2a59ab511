/*
 * Plays the part of platform and player for a test: it sets up the shared director without a
 * renderer, passes input to its event dispatcher and runs its main loop frame by frame. Frames run
 * only through stepFrames, on which the timed, tap and key helpers build. With a manual clock
 * installed, each frame also moves real time on.
 */
#include "stage/testing/Harness.h"

#include <cmath>

#include "stage/base/Clock.h"
#include "stage/events/EventDispatcher.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"

namespace stage {
namespace testing {

Harness::Harness(const Size& frameSize) {
    start(frameSize, frameSize, ResolutionPolicy::SHOW_ALL);
}

Harness::Harness(const Size& frameSize, const Size& designSize, ResolutionPolicy policy) {
    start(frameSize, designSize, policy);
}

void Harness::start(const Size& frameSize, const Size& designSize, ResolutionPolicy policy) {
    Director* d = director();
    // Reset comes first, so that the settings below go to a fresh director.
    d->reset();
    d->setHeadless(true);
    d->setRenderer(nullptr);
    d->setFrameSize(frameSize.width, frameSize.height);
    d->setDesignResolutionSize(designSize.width, designSize.height, policy);
    d->setAnimationInterval(1.0 / 60.0);
    d->startAnimation();
}

Harness::~Harness() {
    // The manual clock source captures this object, so it has to be replaced before the object is
    // gone.
    director()->reset();
    if (_manualClock) Clock::useSystemClock();
}

Director* Harness::director() const {
    return Director::getInstance();
}

void Harness::runScene(Scene* scene) {
    if (director()->getRunningScene())
        director()->replaceScene(scene);
    else
        director()->runWithScene(scene);
}

Scene* Harness::runningScene() const {
    return director()->getRunningScene();
}

float Harness::frameInterval() const {
    return static_cast<float>(director()->getAnimationInterval());
}

void Harness::stepFrames(unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
        director()->mainLoop();
        ++_frames;
        // Added after the loop, so a frame sees the time at which it starts.
        if (_manualClock) _realTime += director()->getAnimationInterval();
    }
}

void Harness::advanceSeconds(float seconds) {
    if (seconds <= 0.f) return;
    // Tolerant of float input such as 0.5f: 30 frames, not 31.
    double frames = std::ceil(seconds / director()->getAnimationInterval() - 1e-4);
    stepFrames(static_cast<unsigned>(std::max(frames, 1.0)));
}

void Harness::touchDown(const Vec2& at, int id) {
    director()->getEventDispatcher()->handleTouchesBegin(id, at);
}

void Harness::touchMove(const Vec2& at, int id) {
    director()->getEventDispatcher()->handleTouchesMove(id, at);
}

void Harness::touchUp(const Vec2& at, int id) {
    director()->getEventDispatcher()->handleTouchesEnd(id, at);
}

void Harness::touchCancel(const Vec2& at, int id) {
    director()->getEventDispatcher()->handleTouchesCancel(id, at);
}

void Harness::tap(const Vec2& at, int id) {
    touchDown(at, id);
    stepFrames(1);
    touchUp(at, id);
    stepFrames(1);
}

// A hold of 0.5 s puts 31 frames between down and up: one to deliver the touch and 30 for the
// time.
void Harness::pressHoldRelease(const Vec2& at, float holdSeconds, int id) {
    touchDown(at, id);
    stepFrames(1);
    advanceSeconds(holdSeconds);
    touchUp(at, id);
    stepFrames(1);
}

void Harness::pressKey(EventKeyboard::KeyCode key) {
    director()->getEventDispatcher()->handleKey(key, true);
}

void Harness::releaseKey(EventKeyboard::KeyCode key) {
    director()->getEventDispatcher()->handleKey(key, false);
}

void Harness::tapKey(EventKeyboard::KeyCode key) {
    pressKey(key);
    stepFrames(1);
    releaseKey(key);
    stepFrames(1);
}

// Without a running scene the visitor is not called, so look-ups find nothing.
void Harness::walk(const std::function<void(Node*)>& visitor) const {
    if (Scene* scene = runningScene()) scene->walkInDrawingOrder(visitor);
}

Node* Harness::findByName(const std::string& name) const {
    Node* found = nullptr;
    walk([&](Node* node) {
        // The walk goes on after a match; testing found keeps the first one.
        if (!found && node->getName() == name) found = node;
    });
    return found;
}

Node* Harness::findByTag(int tag) const {
    Node* found = nullptr;
    walk([&](Node* node) {
        if (!found && node->getTag() == tag) found = node;
    });
    return found;
}

void Harness::setRealTime(double seconds) {
    _realTime = seconds;
    if (!_manualClock) {
        _manualClock = true;
        // The source reads _realTime at each call, so it is installed once and later calls only
        // change the number.
        Clock::setSource([this] { return _realTime; });
    }
}

void Harness::advanceRealTime(double seconds) {
    _realTime += seconds;
}

}  // namespace testing
}  // namespace stage
