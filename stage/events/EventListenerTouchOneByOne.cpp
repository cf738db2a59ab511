/*
 * Holds the handlers for single touches and the list of touches this listener has claimed. The
 * dispatcher, a friend, records and drops the claims.
 */
#include "stage/events/EventListenerTouchOneByOne.h"
#include "stage/base/Create.h"

#include <algorithm>

namespace stage {

const EventListener::ListenerID EventListenerTouchOneByOne::LISTENER_ID = "__stage_touch_one_by_one";

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return makeAutoreleased(new EventListenerTouchOneByOne(), &EventListenerTouchOneByOne::init);
}

bool EventListenerTouchOneByOne::init() {
    // The dispatcher drives the phases itself; the generic callback is unused.
    return EventListener::init(Type::TOUCH_ONE_BY_ONE, LISTENER_ID, nullptr);
}

// The base check is left out because init passes a null generic callback, which would make it fail
// every time.
bool EventListenerTouchOneByOne::checkAvailable() {
    return onTouchBegan != nullptr;
}

// Claims stay behind: the copy has begun no touch, so it must not receive the later phases of one.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() {
    auto* copy = create();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    copy->_swallowTouches = _swallowTouches;
    return copy;
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::find(_claimedTouches.begin(), _claimedTouches.end(), touch) != _claimedTouches.end();
}

// Erases every entry for the touch, and does nothing when there is none.
void EventListenerTouchOneByOne::dropClaim(const Touch* touch) {
    _claimedTouches.erase(std::remove(_claimedTouches.begin(), _claimedTouches.end(), touch),
                          _claimedTouches.end());
}

}  // namespace stage
