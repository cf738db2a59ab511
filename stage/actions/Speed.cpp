/*
 * Wraps an action and scales the time it receives. The wrapper has no duration: step passes on
 * scaled time and isDone asks the wrapped action, so a speed change takes effect from the next
 * step. The wrapped action is retained until destruction.
 */
#include "stage/actions/Speed.h"

#include "stage/actions/ActionSupport.h"
#include "stage/base/Create.h"

namespace stage {

Speed* Speed::create(Action* action, float speed) {
    auto* wrapper = new Speed();
    return makeAutoreleased(wrapper, [&](auto* a) { return a->initWithAction(action, speed); });
}

bool Speed::initWithAction(Action* action, float speed) {
    if (!action) return false;
    action->retain();
    _inner = action;
    _speed = speed;
    return true;
}

Speed::~Speed() {
    if (_inner) _inner->release();
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _running = true;
    _inner->startWithTarget(target);
}

void Speed::step(float dt) {
    // At speed 2, a step of 0.1 s advances the wrapped action by 0.2 s.
    if (_running) _inner->step(dt * _speed);
}

void Speed::stop() {
    if (_running) {
        // Cleared first so that a nested stop does not reach the wrapped action twice.
        _running = false;
        _inner->stop();
    }
    Action::stop();
}

bool Speed::isDone() const {
    return _inner->isDone();
}

Speed* Speed::clone() const {
    return create(detail::cloneAs(_inner), _speed);
}

Speed* Speed::reverse() const {
    Action* reversed = detail::reverseAs(_inner);
    return reversed ? create(reversed, _speed) : nullptr;
}

}  // namespace stage
