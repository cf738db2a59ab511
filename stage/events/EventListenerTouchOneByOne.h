#pragma once

#include <functional>
#include <vector>

#include "stage/events/EventListener.h"

namespace stage {

class Touch;

// One touch per call. began returns true to claim the touch; moved, ended and cancelled then come only
// to claimers. A claimer that swallows keeps the touch from every listener after it.
class EventListenerTouchOneByOne : public EventListener {
  public:
    static const ListenerID LISTENER_ID;

    static EventListenerTouchOneByOne* create();
    bool init();
    bool checkAvailable() override;
    EventListenerTouchOneByOne* clone() override;

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }
    bool hasClaimed(const Touch* touch) const;

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

  private:
    friend class EventDispatcher;
    void claim(Touch* touch) { _claimedTouches.push_back(touch); }
    void dropClaim(const Touch* touch);
    void dropAllClaims() { _claimedTouches.clear(); }

    bool _swallowTouches = false;
    // Not retained: the dispatcher drops every claim on a touch when the touch ends, and every claim of
    // a listener when it is removed (ended touches are not dropped from removed listeners).
    std::vector<Touch*> _claimedTouches;
};

}  // namespace stage
