/*
 * Produces the results of a spin: the spinner makes a window of symbols, and _evaluate lets the
 * parser work out line wins and counted combinations on it. spin_inc builds a chain from this,
 * removing the winning symbols and having the spinner make the next window from what is left,
 * until a window pays nothing or nothing can be removed.
 */
#include "engine.h"

#include "wwSpinConf.h"

namespace korvel {

namespace {

size_t symbol_count(const std::vector<reel>& reels) {
    size_t n = 0;
    for (const reel& r : reels) n += r.symbols.size();
    return n;
}

}  // namespace

result engine::_evaluate(window w, int64_t bet) const {
    result r;
    // The window moves into the result first, and the parser then reads it there, since w no
    // longer holds it.
    r.window = std::move(w);
    parser._calc_outcomes(r, r.window, bet);
    parser._calc_wincombs(r, r.window);
    return r;
}

result engine::spin(int64_t bet, int type) const {
    window w = spinner.spin(type != free_spin);
    // Every symbol of a fresh spin is new.
    w.new_reels = w.reels;
    return _evaluate(std::move(w), bet);
}

result engine::spin_debug(const std::vector<std::string>& reels, int64_t bet) const {
    window w = spinner.spin_debug(reels);
    w.new_reels = w.reels;
    return _evaluate(std::move(w), bet);
}

void engine::_get_clipping_indexs(result& r) const {
    // Maps a reel to the indexes of its winning symbols. The set merges cells shared by lines:
    // wins along 1,1,1 and 1,0,1 give reel 1 the indexes 0 and 1, and reels 0 and 2 just the index
    // 1.
    std::map<int, std::set<int>> clipping;
    for (const outcome& o : r.outcomes) {
        if (!o.is_win) continue;
        // The first 0 in lookline ends the winning run, so cells beyond it stay on the reel.
        for (size_t c = 0; c < o.payline.size() && c < o.lookline.size() && o.lookline[c] != 0; ++c) {
            clipping[static_cast<int>(c)].insert(o.payline[c]);
        }
    }
    r.window.clipping = std::move(clipping);
}

std::vector<reel> engine::_get_clipped_reels(const result& r) const {
    std::vector<reel> clipped;
    clipped.reserve(r.window.reels.size());
    for (size_t c = 0; c < r.window.reels.size(); ++c) {
        const reel& source = r.window.reels[c];
        reel kept;
        kept.index = source.index;
        kept.capacity = source.capacity;
        const auto removed = r.window.clipping.find(static_cast<int>(c));
        for (size_t i = 0; i < source.symbols.size(); ++i) {
            if (removed != r.window.clipping.end() && removed->second.count(static_cast<int>(i)) != 0)
                continue;
            kept.add(source.symbols[i], true);
        }
        clipped.push_back(std::move(kept));
    }
    return clipped;
}

std::vector<result> engine::spin_inc(int64_t bet, int type) const {
    std::vector<result> steps;
    result r = spin(bet, type);
    _get_clipping_indexs(r);
    while (r.payout != 0) {
        // Has to come before r is moved into steps, because it reads r's window and clipping.
        std::vector<reel> clipped = _get_clipped_reels(r);
        // When nothing can be removed the next step would repeat this one for ever.
        if (symbol_count(clipped) == symbol_count(r.window.reels)) break;
        // The clipped reels are all the next step needs of this one: it is kept as it is.
        steps.push_back(std::move(r));
        r = _evaluate(spinner.spin_inc(std::move(clipped)), bet);
        _get_clipping_indexs(r);
    }
    // The step that ended the chain is kept too, so the list is never empty: two paying windows
    // and then a losing one give three results.
    steps.push_back(std::move(r));
    return steps;
}

}  // namespace korvel
