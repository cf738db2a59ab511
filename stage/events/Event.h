#pragma once

#include "stage/base/Ref.h"

namespace stage {

class Node;

// Something dispatched to listeners. Any listener may stop it, ending propagation for everyone after it.
class Event : public Ref {
  public:
    enum class Type { TOUCH, KEYBOARD, CUSTOM };

    Type getType() const { return _type; }
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    // The node of the listener being called (nullptr for fixed-priority listeners).
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* node) { _currentTarget = node; }
    // Lets one event object be dispatched again.
    void resetPropagation() { _stopped = false; }

  protected:
    explicit Event(Type type) : _type(type) {}

  private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

}  // namespace stage
