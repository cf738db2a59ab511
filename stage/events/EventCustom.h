#pragma once

#include <string>

#include "stage/events/Event.h"

namespace stage {

// An event with a name; listeners registered for that name receive it. Subclass it to carry data.
class EventCustom : public Event {
  public:
    explicit EventCustom(const std::string& eventName) : Event(Type::CUSTOM), _eventName(eventName) {}
    const std::string& getEventName() const { return _eventName; }
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }

  private:
    std::string _eventName;
    void* _userData = nullptr;
};

}  // namespace stage
