/*
 * Wraps a callback for custom events in the generic callback of the base class, with the event
 * name as the listener ID.
 */
#include "stage/events/EventListenerCustom.h"

#include "stage/base/Create.h"
#include "stage/events/EventCustom.h"

namespace stage {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    return makeAutoreleased(new EventListenerCustom(),
                            [&](EventListenerCustom* l) { return l->init(eventName, std::move(callback)); });
}

bool EventListenerCustom::init(const std::string& eventName, std::function<void(EventCustom*)> callback) {
    _onCustomEvent = std::move(callback);
    // The cast is unchecked, so only custom events may be delivered under this listener's ID.
    return EventListener::init(Type::CUSTOM, eventName, [this](Event* event) {
        if (_onCustomEvent) _onCustomEvent(static_cast<EventCustom*>(event));
    });
}

bool EventListenerCustom::checkAvailable() {
    return EventListener::checkAvailable() && _onCustomEvent != nullptr;
}

// Going through create gives the copy a wrapper that captures the copy itself, not this listener.
EventListenerCustom* EventListenerCustom::clone() {
    return create(getListenerID(), _onCustomEvent);
}

}  // namespace stage
