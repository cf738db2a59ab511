#pragma once

#include <vector>

#include "korvel/spinner.h"

namespace slotsim {

// The special symbols' draws of a paid spin as a chain over the reels: on each reel one special is
// drawn, counted against its code's limit, passed by its chance, and put on the reel. The state is
// what the limits still allow: the draws so far of each code whose limit can be reached.
class SpecialDraws {
  public:
    struct Special {
        int type;
        int code;
        int pc;
        double chance;  // of being drawn from the pool
    };
    // From a state, one reel: the next state and the special put on the reel (-1 none).
    struct Step {
        int next;
        int special;
        double chance;
    };

    explicit SpecialDraws(const korvel::spinner& spinner);

    // The chance that a paid spin places specials at all (one draw below 3 gives 1, and a pool).
    double gate() const { return _gate; }
    const std::vector<Special>& specials() const { return _specials; }
    const std::vector<Step>& steps(int state) const { return _steps[static_cast<size_t>(state)]; }
    static constexpr int start = 0;

  private:
    struct Tracked {
        int code;
        int limit;
    };

    void _chain(const korvel::spinner& spinner);
    std::vector<int> _counts(int state) const;
    int _state(const std::vector<int>& counts) const;

    double _gate = 0;
    std::vector<Special> _specials;
    std::vector<double> _pass;     // per special: the chance that its chance draw lets it through
    std::vector<int> _limit;       // per special: its code's limit
    std::vector<int> tracked_of_;  // per special: its code's place in _tracked, or -1
    std::vector<Tracked> _tracked;
    std::vector<std::vector<Step>> _steps;
};

}  // namespace slotsim
