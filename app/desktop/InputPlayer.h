#pragma once

#include <functional>
#include <vector>

#include "TapScript.h"
#include "stage/base/Vec2.h"

// Plays a tap script into the director's input at its times. Layout points become design points
// through the layout area's offset; a tap is released one frame after it went down.
class InputPlayer {
  public:
    static constexpr int kFirstTouchId = 100;  // clear of the mouse's touch

    explicit InputPlayer(const TapScript& script) : _events(script.events()) {}

    // Delivers everything due at `now` (seconds since the start of the run).
    void step(double now);
    bool finished() const { return _next == _events.size() && _down.empty() && !_backDown; }
    size_t pending() const { return _events.size() - _next; }

  private:
    struct Down {
        int id;
        stage::Vec2 at;
        double until;  // negative: release on the next step
    };
    void _start(const TapScript::Event& event, double now);
    void _releaseDue(double now);

    std::vector<TapScript::Event> _events;
    size_t _next = 0;
    std::vector<Down> _down;
    bool _backDown = false;
    int _nextId = kFirstTouchId;
};
