#pragma once

#include <functional>

#include "stage/base/RefVector.h"
#include "stage/events/EventListenerTouchOneByOne.h"
#include "stage/scene/Layer.h"

namespace stage {
class Menu;
}

// Swallows every touch that reaches it, so nothing drawn below it can be touched. What lies above it
// (a dialog's own buttons) is asked first and keeps working.
class DialogModal : public stage::Layer {
  public:
    static DialogModal* create();
    bool init() override;

    // Runs on every touch-down the modal swallows; may be empty.
    std::function<void()> tapCallback;

    // Kept for the callers that name the listeners meant to stay usable; the modal never consults
    // the list, since those listeners lie above it and are served first.
    void addAllow(stage::EventListenerTouchOneByOne* listener);
    void addAllow(stage::Menu* menu);
    void clearAllows();
    const stage::RefVector<stage::EventListenerTouchOneByOne>& getAllows() const { return _allows; }

    void onEnter() override;
    void onExit() override;

    ~DialogModal() override;

  protected:
    DialogModal() = default;

  private:
    bool _onTouchBegan();
    void _removeListener();

    stage::RefVector<stage::EventListenerTouchOneByOne> _allows;
    stage::EventListenerTouchOneByOne* _listener = nullptr;  // retained while registered
};
