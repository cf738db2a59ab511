/*
 * Wraps an action, retained until destruction, and drives it with eased time while forwarding
 * start and stop.
 */
#include "stage/actions/ActionEase.h"

namespace stage {

bool ActionEase::initWithAction(ActionInterval* action, bool mirrored) {
    if (!action) return false;
    action->retain();
    _inner = action;
    _mirrored = mirrored;
    return initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() {
    if (_inner) _inner->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _running = true;
    _inner->startWithTarget(target);
}

void ActionEase::update(float t) {
    // With ease(t) = t * t, t = 0.25 gives 0.0625 forward and 1 - 0.75 * 0.75 = 0.4375 mirrored.
    if (_running) _inner->update(_mirrored ? 1 - ease(1 - t) : ease(t));
}

void ActionEase::stop() {
    if (_running) {
        _running = false;
        _inner->stop();
    }
    ActionInterval::stop();
}

}  // namespace stage
