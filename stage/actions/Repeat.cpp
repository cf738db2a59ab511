/*
 * Scales its own time to a count of rounds, finishes each round that has been passed and gives the
 * inner action the fraction left over. Calls into the inner action may stop this one midway, so
 * _running is checked again after them. The inner action stays retained until the destructor.
 */
#include "stage/actions/Repeat.h"

#include "stage/actions/ActionSupport.h"
#include "stage/base/Create.h"

namespace stage {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* repeat = new Repeat();
    return makeAutoreleased(repeat, [&](auto* a) { return a->initWithAction(action, times); });
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    action->retain();
    _inner = action;
    _times = times;
    return initWithDuration(action->getDuration() * times);
}

Repeat::~Repeat() {
    if (_inner) _inner->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _running = true;
    // With zero times the inner action is never started, and update has nothing to do.
    _innerRunning = _times > 0;
    if (_innerRunning) _inner->startWithTarget(target);
}

// Ends the current round and starts the next; false when a call inside stopped this action.
bool Repeat::_finishRound() {
    _inner->update(1);
    if (!_running) return false;
    // Cleared before the stop, so that a nested stop() does not stop the inner action twice.
    _innerRunning = false;
    _inner->stop();
    ++_completed;
    if (!_running) return false;
    if (_completed < _times) {
        _innerRunning = true;
        _inner->startWithTarget(getTarget());
    }
    return true;
}

void Repeat::update(float t) {
    if (!_running) return;
    float rounds = t * _times;  // exactly _times at t = 1
    // With 4 rounds, one completed and t = 0.8, rounds is 3.2: the second and third are finished
    // here and the fourth gets 0.2.
    while (_completed < _times && rounds >= _completed + 1.0f)
        if (!_finishRound()) return;
    if (_completed < _times) _inner->update(rounds - _completed);
}

void Repeat::stop() {
    _running = false;
    if (_innerRunning) {
        _innerRunning = false;
        _inner->stop();
    }
    ActionInterval::stop();
}

Repeat* Repeat::clone() const {
    return create(detail::cloneAs(_inner), _times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* reversed = detail::reverseAs(_inner);
    return reversed ? create(reversed, _times) : nullptr;
}

}  // namespace stage
