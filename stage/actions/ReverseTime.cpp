/*
 * Wraps a retained action, takes over its duration and feeds it mirrored time, passing start and
 * stop on to it.
 */
#include "stage/actions/ReverseTime.h"

#include "stage/actions/ActionSupport.h"
#include "stage/base/Create.h"

namespace stage {

ReverseTime* ReverseTime::create(FiniteTimeAction* action) {
    auto* reversed = new ReverseTime();
    return makeAutoreleased(reversed, [&](auto* a) { return a->initWithAction(action); });
}

bool ReverseTime::initWithAction(FiniteTimeAction* action) {
    if (!action) return false;
    action->retain();
    _inner = action;
    return initWithDuration(action->getDuration());
}

ReverseTime::~ReverseTime() {
    if (_inner) _inner->release();
}

void ReverseTime::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _running = true;
    _inner->startWithTarget(target);
}

void ReverseTime::update(float t) {
    if (_running) _inner->update(1 - t);
}

void ReverseTime::stop() {
    if (_running) {
        // Cleared first, so that a nested or repeated stop does not reach the inner action twice.
        _running = false;
        _inner->stop();
    }
    ActionInterval::stop();
}

ReverseTime* ReverseTime::clone() const {
    return create(detail::cloneAs(_inner));
}

ReverseTime* ReverseTime::reverse() const {
    // Wraps a copy a second time: 1 - (1 - t) is t again.
    return create(clone());
}

}  // namespace stage
