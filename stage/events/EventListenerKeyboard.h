#pragma once

#include <functional>

#include "stage/events/EventKeyboard.h"
#include "stage/events/EventListener.h"

namespace stage {

// Key presses and releases, front-most node first for scene-graph priority.
class EventListenerKeyboard : public EventListener {
  public:
    static const ListenerID LISTENER_ID;

    static EventListenerKeyboard* create();
    bool init();
    bool checkAvailable() override;
    EventListenerKeyboard* clone() override;

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;
};

}  // namespace stage
