#pragma once

#include <functional>
#include <string>

#include "stage/base/Ref.h"

namespace stage {

class Event;
class Node;

// Receives events of one kind from the dispatcher, either bound to a node (scene-graph priority: asked
// front-most node first, active only while the node is in the running scene) or with a fixed priority.
class EventListener : public Ref {
  public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, CUSTOM };
    using ListenerID = std::string;

    // Whether the listener is complete enough to be registered and called.
    virtual bool checkAvailable();
    virtual EventListener* clone() = 0;

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    Type getType() const { return _type; }
    const ListenerID& getListenerID() const { return _listenerID; }
    Node* getAssociatedNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }
    bool isPaused() const { return _paused; }
    bool isRegistered() const { return _registered; }

  protected:
    EventListener() = default;
    bool init(Type type, const ListenerID& listenerID, std::function<void(Event*)> callback);

    std::function<void(Event*)> _onEvent;

  private:
    friend class EventDispatcher;

    Type _type = Type::CUSTOM;
    ListenerID _listenerID;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;
};

}  // namespace stage
