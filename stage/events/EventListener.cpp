/*
 * Stores the kind, ID and generic callback a subclass passes in; without an override, that
 * callback alone makes a listener complete.
 */
#include "stage/events/EventListener.h"

namespace stage {

bool EventListener::init(Type type, const ListenerID& listenerID, std::function<void(Event*)> callback) {
    _type = type;
    _listenerID = listenerID;
    _onEvent = std::move(callback);
    return true;
}

bool EventListener::checkAvailable() {
    return _onEvent != nullptr;
}

}  // namespace stage
