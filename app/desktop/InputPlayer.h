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
    // How long past its time a tap on a named node waits for the node to come on screen.
    static constexpr double kNodeWait = 10.0;

    explicit InputPlayer(const TapScript& script) : _events(script.events()) {}

    // Delivers everything due at `now` (seconds since the start of the run).
    void step(double now);
    bool finished() const { return _next == _events.size() && _down.empty() && !_backDown; }
    // Taps on a named node that did not come on screen within kNodeWait of their time.
    unsigned missed() const { return _missed; }
    size_t pending() const { return _events.size() - _next; }

  private:
    struct Down {
        int id;
        stage::Vec2 at;
        double until;  // negative: release on the next step
    };
    // False while the event waits for its node.
    bool _start(const TapScript::Event& event, double now);
    void _releaseDue(double now);
    static bool _nodePoint(const TapScript::Event& event, stage::Vec2* at);

    std::vector<TapScript::Event> _events;
    size_t _next = 0;
    std::vector<Down> _down;
    bool _backDown = false;
    int _nextId = kFirstTouchId;
    unsigned _missed = 0;
};
