#include "stage/actions/RepeatForever.h"

#include <algorithm>
#include <cmath>

#include "stage/actions/ActionSupport.h"
#include "stage/base/Create.h"

namespace stage {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* repeat = new RepeatForever();
    return makeAutoreleased(repeat, [&](auto* a) { return a->initWithAction(action); });
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (!action) return false;
    action->retain();
    _inner = action;
    return true;
}

RepeatForever::~RepeatForever() {
    if (_inner) _inner->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _running = true;
    _inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!_running) return;
    _inner->step(dt);
    if (_running && _inner->isDone()) _startNextRound();
}

void RepeatForever::_startNextRound() {
    float duration = _inner->getDuration();
    // Done counts from a hair before the end, so the overshoot may be a hair below zero.
    float overshoot = std::max(0.0f, _inner->getElapsed() - duration);
    _inner->stop();
    if (!_running) return;
    _inner->startWithTarget(getTarget());
    // A round of zero length runs once per frame rather than over and over within one.
    if (duration <= 0) return;
    if (overshoot > duration) overshoot = std::fmod(overshoot, duration);
    _inner->step(0);  // the first step of the new round, which counts no time
    if (_running) _inner->step(overshoot);
}

void RepeatForever::stop() {
    if (_running) {
        _running = false;
        _inner->stop();
    }
    Action::stop();
}

bool RepeatForever::isDone() const {
    return false;
}

RepeatForever* RepeatForever::clone() const {
    return create(detail::cloneAs(_inner));
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* reversed = detail::reverseAs(_inner);
    return reversed ? create(reversed) : nullptr;
}

}  // namespace stage
