/*
 * Pairs a touch phase with the touches it applies to; the pointers are not retained, so the
 * touches must stay alive as long as the event is used.
 */
#pragma once

#include <vector>

#include "stage/events/Event.h"

namespace stage {

class Touch;

// A touch phase for one or more touches.
class EventTouch : public Event {
  public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::TOUCH), _code(code), _touches(touches) {}
    EventCode getEventCode() const { return _code; }
    const std::vector<Touch*>& getTouches() const { return _touches; }

  private:
    EventCode _code;
    std::vector<Touch*> _touches;
};

}  // namespace stage
