/*
 * Builds a table of what one reel's special draw can do from each state of the limit counters. The
 * constructor merges the special pool, looks up each special's limit and pass chance, picks the
 * codes that need counting, and last calls _chain to fill the steps. A state packs the counters
 * into one number, with start meaning that all are zero. The gate is kept apart and is not
 * multiplied into the steps.
 */
#include "SpecialDraws.h"

#include <algorithm>

#include "DrawOdds.h"

namespace slotsim {

namespace {

// A code without an entry counts as 0, which as a limit means it is never placed.
int entry_or_zero(const std::map<int, int>& table, int code) {
    const auto it = table.find(code);
    return it == table.end() ? 0 : it->second;
}

}  // namespace

SpecialDraws::SpecialDraws(const korvel::spinner& spinner) {
    const int pool = static_cast<int>(spinner.special_pool.size());
    for (int i = 0; i < pool; ++i) {
        const korvel::symbol& s = spinner.special_pool[static_cast<size_t>(i)];
        auto known = std::find_if(_specials.begin(), _specials.end(), [&s](const Special& x) {
            return x.type == s.type && x.code == s.code && x.pc == s.pc;
        });
        if (known == _specials.end()) {
            _specials.push_back({s.type, s.code, s.pc, 0.0});
            // push_back may move the elements, so the iterator has to be taken again.
            known = _specials.end() - 1;
        }
        known->chance += DrawOdds::below(i, pool);
    }
    _gate = pool > 0 ? DrawOdds::below(1, 3) : 0.0;
    for (const Special& s : _specials) {
        const int limit = entry_or_zero(spinner.specials_limits, s.code);
        _limit.push_back(limit);
        _pass.push_back(spinner.specials_posibis.empty()
                            ? 1.0
                            : DrawOdds::atMost(entry_or_zero(spinner.specials_posibis, s.code), 100));
        // A limit of cols or more is never reached and one below 1 always is: neither needs counting.
        int tracked = -1;
        if (limit >= 1 && limit < spinner.cols) {
            const auto it = std::find_if(_tracked.begin(), _tracked.end(),
                                         [&s](const Tracked& t) { return t.code == s.code; });
            // Specials with the same code share one counter. The place is computed before
            // push_back, which would invalidate the iterator; for a new code it equals the index
            // about to be filled.
            tracked = static_cast<int>(it - _tracked.begin());
            if (it == _tracked.end()) _tracked.push_back({s.code, limit});
        }
        tracked_of_.push_back(tracked);
    }
    _chain(spinner);
}

// Unpacks the counters as digits, the first one lowest, each in base limit + 2. With limits 1 and
// 2, state 5 gives 5 % 3 = 2 and then 1 % 4 = 1; _state packs them back as 1 * 3 + 2 = 5.
std::vector<int> SpecialDraws::_counts(int state) const {
    std::vector<int> counts;
    for (const Tracked& t : _tracked) {
        counts.push_back(state % (t.limit + 2));
        state /= t.limit + 2;
    }
    return counts;
}

int SpecialDraws::_state(const std::vector<int>& counts) const {
    int state = 0;
    for (size_t i = _tracked.size(); i-- > 0;) state = state * (_tracked[i].limit + 2) + counts[i];
    return state;
}

void SpecialDraws::_chain(const korvel::spinner&) {
    int states = 1;
    for (const Tracked& t : _tracked) states *= t.limit + 2;  // draws 0 to limit, and beyond it
    _steps.assign(static_cast<size_t>(states), {});
    for (int state = 0; state < states; ++state) {
        std::vector<Step>& steps = _steps[static_cast<size_t>(state)];
        // Outcomes with the same next state and special are merged, and one of chance 0 adds no
        // step.
        const auto add = [&steps](int next, int special, double chance) {
            for (Step& s : steps) {
                if (s.next == next && s.special == special) {
                    s.chance += chance;
                    return;
                }
            }
            if (chance > 0) steps.push_back({next, special, chance});
        };
        for (size_t s = 0; s < _specials.size(); ++s) {
            std::vector<int> counts = _counts(state);
            bool allowed = _limit[s] >= 1;
            const int t = tracked_of_[s];
            if (t >= 0) {
                // The draw is counted before the limit is checked, and even if the pass chance
                // then fails. The count stops at limit + 1: with limit 1, the first draw is
                // allowed, and later ones stay at 2 and are refused.
                counts[static_cast<size_t>(t)] =
                    std::min(counts[static_cast<size_t>(t)] + 1, _tracked[static_cast<size_t>(t)].limit + 1);
                allowed = counts[static_cast<size_t>(t)] <= _tracked[static_cast<size_t>(t)].limit;
            }
            const int next = _state(counts);
            const double chance = _specials[s].chance;
            if (!allowed) {
                add(next, -1, chance);
                continue;
            }
            // A special drawn with chance 0.5 and passed with 0.3 gives 0.15 for placing it and
            // 0.35 for none, both with the same next state.
            add(next, static_cast<int>(s), chance * _pass[s]);
            add(next, -1, chance * (1.0 - _pass[s]));
        }
    }
}

}  // namespace slotsim
