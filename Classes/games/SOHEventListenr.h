#pragma once

#include <functional>
#include <string>

#include "stage/events/EventListenerCustom.h"

class SOHEvent;
class SpinOverHandler;

// Delivers the spin-over events to the game's callback.
class SOHEventListenr : public stage::EventListenerCustom {
  public:
    using Callback = std::function<void(SOHEvent*)>;

    static const std::string LISTENER_ID;

    static SOHEventListenr* create(SpinOverHandler* handler, const Callback& callback);
    bool init(SpinOverHandler* handler, const Callback& callback);

    SOHEventListenr* clone() override;
    bool checkAvailable() override;

    SpinOverHandler* getHandler() const { return _handler; }

    ~SOHEventListenr() override;

  protected:
    SOHEventListenr() = default;

  private:
    void _forward(stage::EventCustom* event);

    SpinOverHandler* _handler = nullptr;  // retained: a clone may outlive the node that made it
    Callback _callback;
};
