/*
 * Plays an action on a fixed node while the wrapper itself runs on whichever node it was started
 * with. Progress is forwarded unchanged, which works because the wrapper takes over the inner
 * action's duration. Both the node and the action are retained from init until destruction.
 */
#include "stage/actions/TargetedAction.h"

#include "stage/actions/ActionSupport.h"
#include "stage/base/Create.h"
#include "stage/scene/Node.h"

namespace stage {

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    auto* targeted = new TargetedAction();
    return makeAutoreleased(targeted, [&](auto* a) { return a->initWithTarget(target, action); });
}

bool TargetedAction::initWithTarget(Node* target, FiniteTimeAction* action) {
    // Failing here leaves both members null, which the destructor accepts.
    if (!target || !action) return false;
    target->retain();
    action->retain();
    _forcedTarget = target;
    _inner = action;
    return initWithDuration(action->getDuration());
}

TargetedAction::~TargetedAction() {
    if (_inner) _inner->release();
    if (_forcedTarget) _forcedTarget->release();
}

void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _running = true;
    // The node passed in goes only to the base class; the inner action gets the stored one.
    _inner->startWithTarget(_forcedTarget);
}

void TargetedAction::update(float t) {
    if (_running) _inner->update(t);
}

void TargetedAction::stop() {
    if (_running) {
        _running = false;
        _inner->stop();
    }
    ActionInterval::stop();
}

TargetedAction* TargetedAction::clone() const {
    // The action is copied but the node is shared, so the clone drives the same node.
    return create(_forcedTarget, detail::cloneAs(_inner));
}

TargetedAction* TargetedAction::reverse() const {
    FiniteTimeAction* reversed = detail::reverseAs(_inner);
    return reversed ? create(_forcedTarget, reversed) : nullptr;
}

}  // namespace stage
