#pragma once

#include <functional>
#include <vector>

#include "stage/scene/ActionInstant.h"
#include "stage/scene/ActionInterval.h"

namespace stagetest {

// An interval action that records what the engine does to it; onUpdate lets a test act from inside.
class RecordingAction : public stage::ActionInterval {
  public:
    static RecordingAction* create(float duration, std::function<void(float)> onUpdate = nullptr) {
        auto* action = new RecordingAction();
        action->initWithDuration(duration);
        action->_onUpdate = std::move(onUpdate);
        action->autorelease();
        return action;
    }
    RecordingAction* clone() const override { return create(_duration, _onUpdate); }
    void update(float t) override {
        updates.push_back(t);
        if (_onUpdate) _onUpdate(t);
    }
    void stop() override {
        ++stops;
        ActionInterval::stop();
    }

    std::vector<float> updates;
    int stops = 0;

  private:
    std::function<void(float)> _onUpdate;
};

// An instant action that calls a function, like the call actions built on the instant base.
class CallAction : public stage::ActionInstant {
  public:
    static CallAction* create(std::function<void()> fn) {
        auto* action = new CallAction();
        action->_fn = std::move(fn);
        action->autorelease();
        return action;
    }
    CallAction* clone() const override { return create(_fn); }
    void update(float) override {
        if (_fn) _fn();
    }

  private:
    std::function<void()> _fn;
};

}  // namespace stagetest
