#include "stage/events/EventListenerCustom.h"

#include "stage/events/EventCustom.h"

namespace stage {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 std::function<void(EventCustom*)> callback) {
    auto* listener = new EventListenerCustom();
    listener->init(eventName, std::move(callback));
    listener->autorelease();
    return listener;
}

bool EventListenerCustom::init(const std::string& eventName, std::function<void(EventCustom*)> callback) {
    _onCustomEvent = std::move(callback);
    return EventListener::init(Type::CUSTOM, eventName, [this](Event* event) {
        if (_onCustomEvent) _onCustomEvent(static_cast<EventCustom*>(event));
    });
}

bool EventListenerCustom::checkAvailable() {
    return EventListener::checkAvailable() && _onCustomEvent != nullptr;
}

EventListenerCustom* EventListenerCustom::clone() {
    return create(getListenerID(), _onCustomEvent);
}

}  // namespace stage
