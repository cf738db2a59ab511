/*
 * Jumps the target to random offsets around the position it had on start and puts it back there on
 * stop. Time between jumps is counted in update calls, each taken as one FRAME_TIME, and not from
 * t.
 */
#include "stage/actions/Shake.h"

#include <random>

#include "stage/actions/ActionSupport.h"
#include "stage/base/Create.h"

namespace stage {
namespace {

constexpr float FRAME_TIME = 1.0f / 60;

// Its own generator, so that shaking never changes the game's random sequence.
float randomMinus1To1() {
    // The fixed seed makes the offsets repeat from run to run; all shakes draw from this one
    // generator.
    static std::minstd_rand generator(20261223u);
    static std::uniform_real_distribution<float> distribution(-1.0f, 1.0f);
    return distribution(generator);
}

}  // namespace

Shake* Shake::create(float duration, float strengthX, float strengthY, float interval) {
    auto* action = new Shake();
    action->_strengthX = strengthX;
    action->_strengthY = strengthY;
    action->_interval = interval;
    return makeAutoreleased(action, [&](auto* a) { return a->initWithDuration(duration); });
}

Shake* Shake::create(float duration, float strength, float interval) {
    return create(duration, strength, strength, interval);
}

void Shake::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
    _timer = 0;
    _running = true;
}

void Shake::update(float) {
    if (!_running) return;
    _timer += FRAME_TIME;
    // With an interval of 0.04 every third call moves the target; with 0 every call does.
    if (_timer < _interval) return;
    _timer = 0;
    Vec2 offset(randomMinus1To1() * _strengthX, randomMinus1To1() * _strengthY);
    getTarget()->setPosition(_startPosition + offset);
}

void Shake::stop() {
    // A second stop must not put the target back again, since it may have moved in the meantime.
    if (_running) {
        _running = false;
        getTarget()->setPosition(_startPosition);
    }
    ActionInterval::stop();
}

Shake* Shake::clone() const {
    return create(getDuration(), _strengthX, _strengthY, _interval);
}

Shake* Shake::reverse() const {
    return clone();
}

}  // namespace stage
