/*
 * Turns a generic event into a call to the pressed or the released handler, whichever the key's
 * state selects; a handler left empty is skipped.
 */
#include "stage/events/EventListenerKeyboard.h"
#include "stage/base/Create.h"

namespace stage {

const EventListener::ListenerID EventListenerKeyboard::LISTENER_ID = "__stage_keyboard";

EventListenerKeyboard* EventListenerKeyboard::create() {
    return makeAutoreleased(new EventListenerKeyboard(), &EventListenerKeyboard::init);
}

bool EventListenerKeyboard::init() {
    return EventListener::init(Type::KEYBOARD, LISTENER_ID, [this](Event* event) {
        auto* key = static_cast<EventKeyboard*>(event);
        if (key->isPressed()) {
            if (onKeyPressed) onKeyPressed(key->getKeyCode(), event);
        } else if (onKeyReleased) {
            onKeyReleased(key->getKeyCode(), event);
        }
    });
}

// One handler is enough. The base check would prove nothing here, since init always sets the
// generic callback.
bool EventListenerKeyboard::checkAvailable() {
    return onKeyPressed != nullptr || onKeyReleased != nullptr;
}

// Only the handlers are copied; enabled, paused and registration state start at their defaults.
EventListenerKeyboard* EventListenerKeyboard::clone() {
    auto* copy = create();
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

}  // namespace stage
