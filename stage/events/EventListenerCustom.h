#pragma once

#include <functional>
#include <string>

#include "stage/events/EventListener.h"

namespace stage {

class EventCustom;

// Receives the custom events of one name. Subclasses call init and may override clone and
// checkAvailable (calling the base).
class EventListenerCustom : public EventListener {
  public:
    static EventListenerCustom* create(const std::string& eventName,
                                       std::function<void(EventCustom*)> callback);
    bool init(const std::string& eventName, std::function<void(EventCustom*)> callback);
    bool checkAvailable() override;
    EventListenerCustom* clone() override;

  protected:
    EventListenerCustom() = default;
    std::function<void(EventCustom*)> _onCustomEvent;
};

}  // namespace stage
