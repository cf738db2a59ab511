/*
 * Builds weighted symbol pools from configuration lists and draws windows from them. prepare must
 * run first; specials also need their limits table, without which none is placed. spin fills the
 * reels from the normal pool and may then swap in specials, spin_inc tops up reels that have lost
 * symbols, and spin_debug lays out given codes without a draw. The spins leave the pools unchanged
 * and take their random numbers from the calling thread's source.
 */
#include "spinner.h"

#include <algorithm>

#include "random_source.h"
#include "utils2.h"

namespace korvel {

namespace {

constexpr int kSpecial = 3;

// A code missing from the weights gets no copies, and one missing from the limits is never placed.
int entry_or_zero(const std::map<int, int>& table, int code) {
    const auto it = table.find(code);
    return it == table.end() ? 0 : it->second;
}

void fill_table(std::map<int, int>& table, const std::string& codes, const std::string& values) {
    const std::vector<int> keys = utils2::str_2_vint(codes, ",");
    const std::vector<int> entries = utils2::str_2_vint(values, ",");
    // Lists that differ in length are refused when a machine is configured; here the extra entries go unused.
    const size_t n = std::min(keys.size(), entries.size());
    // Assignment overwrites, so a repeated code keeps its last value, and codes set by an earlier
    // call stay unless they are listed again.
    for (size_t i = 0; i < n; ++i) table[keys[i]] = entries[i];
}

void add_copies(std::vector<symbol>& pool, const std::vector<symbol>& kinds,
                const std::map<int, int>& weights) {
    for (const symbol& kind : kinds) {
        const int copies = entry_or_zero(weights, kind.code);
        // The number of copies is the weight: weights 3 and 1 give four entries, three of them the
        // first kind. A weight of 0 or below adds none.
        for (int k = 0; k < copies; ++k) {
            // below needs n above 0, so an empty pool cannot be given a random position; the first
            // two copies are simply appended.
            if (pool.size() <= 1) {
                pool.push_back(kind);
            } else {
                const int at = random_source::below(pool.size());
                pool.insert(pool.begin() + at, kind);
            }
        }
    }
}

}  // namespace

// Adds to the lists and pools without clearing them, so a second call on the same spinner keeps
// the earlier kinds and copies.
void spinner::prepare(spinner& s, const std::string& codes, const std::string& types,
                      const std::string& heights, const std::string& weights, int rows, int cols) {
    const std::vector<int> code_list = utils2::str_2_vint(codes, ",");
    const std::vector<int> type_list = utils2::str_2_vint(types, ",");
    const std::vector<int> height_list = utils2::str_2_vint(heights, ",");
    const std::vector<int> weight_list = utils2::str_2_vint(weights, ",");
    // A symbol needs all four entries; configuring a machine refuses lists of different lengths.
    const size_t n = std::min({code_list.size(), type_list.size(), height_list.size(), weight_list.size()});
    for (size_t i = 0; i < n; ++i) {
        symbol kind;
        kind.code = code_list[i];
        kind.type = type_list[i];
        kind.pc = height_list[i];
        kind.row = -1;
        kind.col = -1;
        // Weights belong to the code, not to the entry: a code listed twice with weights 2 and 5
        // gets 5 for both entries, hence ten copies.
        s.weights[kind.code] = weight_list[i];
        s.all_symbols.push_back(kind);
        if (kind.type == kSpecial) {
            s.special_symbols.push_back(kind);
        } else {
            s.normal_symbols.push_back(kind);
        }
    }
    s.cols = cols;
    s.rows = rows;
    // Comes last because it reads the weights and both kind lists filled above.
    s._prepare__symbol_pool();
}

void spinner::prepare_specials_limits(spinner& s, const std::string& codes, const std::string& limits) {
    fill_table(s.specials_limits, codes, limits);
}

void spinner::prepare_specials_posibis(spinner& s, const std::string& codes, const std::string& chances) {
    fill_table(s.specials_posibis, codes, chances);
}

void spinner::_prepare__symbol_pool() {
    add_copies(normal_pool, normal_symbols, weights);
    add_copies(special_pool, special_symbols, weights);
}

void spinner::_fill(reel& r) const {
    // An empty pool cannot fill anything (such machines are refused when configured).
    if (normal_pool.empty()) return;
    // add refuses a symbol too tall for the room left, and the loop draws again until the cells
    // match exactly. With capacity 3 and 2 cells filled, a two-cell draw is dropped and a one-cell
    // draw ends the loop.
    while (static_cast<int>(r.codes.size()) != r.capacity) {
        r.add(normal_pool[static_cast<size_t>(random_source::below(normal_pool.size()))], true);
    }
}

void spinner::_place_specials(window& w) const {
    // The draw is 0, 1 or 2, so about one spin in three goes on to try specials.
    if (random_source::below(3) != 1) return;
    // Draws per code in this spin, kept by the thread: a spin then allocates nothing for them.
    static thread_local std::vector<std::pair<int, int>> drawn;
    // The vector keeps its storage between calls, so the counts of the previous spin must be
    // dropped first.
    drawn.clear();
    for (const auto& limit : specials_limits) drawn.emplace_back(limit.first, 0);
    // The returned reference holds until the next emplace_back, which is why the caller increments
    // it at once.
    const auto counter = [](int code) -> int& {
        for (auto& entry : drawn) {
            if (entry.first == code) return entry.second;
        }
        drawn.emplace_back(code, 0);
        return drawn.back().second;
    };
    for (reel& r : w.reels) {
        if (special_pool.empty()) return;
        const symbol& s = special_pool[static_cast<size_t>(random_source::below(special_pool.size()))];
        // A draw counts even when the special is not placed afterwards: with a limit of 1, a
        // second draw of the code is skipped although the first failed its roll or did not fit.
        if (++counter(s.code) > entry_or_zero(specials_limits, s.code)) continue;
        // An empty chances table skips the roll, so each special within its limit goes on.
        if (!specials_posibis.empty() &&
            random_source::below(100) > entry_or_zero(specials_posibis, s.code)) {
            continue;
        }
        if (r.symbols.empty()) continue;
        // A special whose height differs from the chosen symbol's is simply not placed.
        r.replace(random_source::below(r.symbols.size()), s);
    }
}

window spinner::spin(bool allow_specials) const {
    window w;
    // reserve takes an unsigned count, so a negative cols is raised to 0 instead of turning into a
    // huge number.
    w.reels.reserve(static_cast<size_t>(std::max(cols, 0)));
    for (int c = 0; c < cols; ++c) {
        w.reels.emplace_back();
        reel& r = w.reels.back();
        r.index = c;
        r.capacity = rows;
        r.symbols.reserve(static_cast<size_t>(std::max(rows, 0)));
        _fill(r);
    }
    if (allow_specials) _place_specials(w);
    return w;
}

// Unknown codes are skipped and symbols that do not fit are refused by add, so a column may stay
// shorter than rows.
window spinner::spin_debug(const std::vector<std::string>& reels) const {
    window w;
    for (size_t i = 0; i < reels.size(); ++i) {
        reel r;
        r.index = static_cast<int>(i);
        r.capacity = rows;
        for (int code : utils2::str_2_vint(reels[i], ",")) {
            const auto kind = std::find_if(all_symbols.begin(), all_symbols.end(),
                                           [code](const symbol& s) { return s.code == code; });
            if (kind != all_symbols.end()) r.add(*kind, true);
        }
        w.reels.push_back(std::move(r));
    }
    return w;
}

window spinner::spin_inc(const std::vector<reel>& clipped) const {
    // The explicit copy is an rvalue, so this calls the overload below and not itself.
    return spin_inc(std::vector<reel>(clipped));
}

window spinner::spin_inc(std::vector<reel>&& clipped) const {
    window w;
    w.reels = std::move(clipped);
    // new_reels pairs with reels by position. Each partner starts empty with the same index and
    // capacity, and reels beyond cols get one too.
    for (const reel& r : w.reels) {
        reel fresh;
        fresh.index = r.index;
        fresh.capacity = r.capacity;
        w.new_reels.push_back(std::move(fresh));
    }
    if (normal_pool.empty()) return w;
    const size_t columns = std::min(static_cast<size_t>(std::max(cols, 0)), w.reels.size());
    for (size_t c = 0; c < columns; ++c) {
        reel& r = w.reels[c];
        // Symbols enter at the top and push the remaining ones down. With capacity 3 and one cell
        // left, two one-cell draws fill the reel, and the later draw ends on top in both reels.
        while (static_cast<int>(r.codes.size()) != r.capacity) {
            const symbol& s = normal_pool[static_cast<size_t>(random_source::below(normal_pool.size()))];
            // Only what actually entered the column is listed as new.
            if (r.add(s, false) == reel::added) w.new_reels[c].add(s, false);
        }
    }
    return w;
}

}  // namespace korvel
