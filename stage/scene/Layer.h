#pragma once

#include "stage/events/EventKeyboard.h"
#include "stage/scene/Node.h"

namespace stage {

class Event;
class EventListenerKeyboard;

// A full-screen container positioned by its lower-left corner (its anchor only pivots rotation and
// scale); its size is the design resolution. It can receive keys: setKeyboardEnabled(true) routes them
// to onKeyPressed / onKeyReleased, front-most layer first.
class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;

    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const;
    virtual void onKeyPressed(EventKeyboard::KeyCode keyCode, Event* event);
    virtual void onKeyReleased(EventKeyboard::KeyCode keyCode, Event* event);

    ~Layer() override;

  protected:
    Layer() = default;

  private:
    EventListenerKeyboard* _keyboardListener = nullptr;
};

}  // namespace stage
