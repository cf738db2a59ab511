/*
 * Computes a machine's mean return and feature rates by summing over chances instead of playing
 * spins. figures() drives it: the lobby machine is counted over its combinations of top cells,
 * while other machines have each payline walked column by column in _line() and the symbols of a
 * code counted in _codeCount(). Both walks keep a map from state to chance, merging equal states,
 * and run once without and once with specials, to be mixed by the gate chance. Line pays are
 * cached in the mutable _pays, so even const calls on one object must not run in parallel. The
 * engine is held by reference and has to outlive the object.
 */
#include "ExactReturn.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "DrawOdds.h"
#include "korvel/machine_rules.h"
#include "korvel/prize_rules.h"

namespace slotsim {

namespace {

constexpr int kWild = 2;

// The mean multiple of a prize drawn from its bands.
double bandsMean(const korvel::prize_rules::bands& bands) {
    double mean = 0;
    // The roll carries on from band to band, so each roll is counted once and the bands must come
    // in rising order of roll_below. With limits 60 and 100, the second band gets rolls 60 to 99.
    int roll = 0;
    for (const korvel::prize_rules::band& b : bands) {
        double chance = 0;
        for (; roll < b.roll_below; ++roll) chance += DrawOdds::below(roll, 100);
        // The mean offset inside the band, from 0 to span - 1: a band from 10 with span 5 averages
        // about 12.
        double within = 0;
        for (int i = 0; i < b.span; ++i) within += i * DrawOdds::below(i, b.span);
        mean += chance * (b.from + within);
    }
    return mean;
}

// One state of a column-by-column walk: the specials' state and what is being followed.
template <typename Key>
using Walk = std::map<std::pair<int, Key>, double>;

}  // namespace

// Prefix is a key of the walks and of the pay cache. A field left out of this comparison would
// merge states that pay differently.
bool ExactReturn::Prefix::operator<(const Prefix& o) const {
    return std::tie(first, wildRun, wildAlive, allWild, key, lead, run, keyAlive) <
           std::tie(o.first, o.wildRun, o.wildAlive, o.allWild, o.key, o.lead, o.run, o.keyAlive);
}

ExactReturn::ExactReturn(const korvel::engine& engine, int machine, int level)
    : _engine(engine),
      _machine(machine),
      _level(level),
      _cols(engine.spinner.cols),
      _reel(engine.spinner),
      _draws(engine.spinner) {
    for (const korvel::usymbol& shown : _reel.displays()) _wildDisplay.push_back(shown.type == kWild ? 1 : 0);
}

// Follows two candidates at once: a run of the very wild shown in the first column, and a run of
// the first symbol that is not wild, with wilds standing in for it. For wild, A, A, B the wild run
// ends at 1, while A gets lead 1 and run 3 and then dies at B. Ended runs keep their lengths,
// because _pay() still reads them.
ExactReturn::Prefix ExactReturn::_step(const Prefix& p, int shown, int column) const {
    Prefix next = p;
    const bool wild = _wildDisplay[static_cast<size_t>(shown)] != 0;
    if (column == 0) {
        next.first = wild ? shown : -1;
        next.wildRun = wild ? 1 : 0;
        next.wildAlive = wild;
    } else if (p.wildAlive) {
        // Only the same display goes on with the run. A different wild ends it but leaves allWild
        // true, so a symbol further on can still take both as its leading wilds.
        if (shown == p.first) {
            ++next.wildRun;
        } else {
            next.wildAlive = false;
        }
    }
    if (p.allWild) {
        if (!wild) {
            next.allWild = false;
            next.key = shown;
            next.lead = column;
            // The wilds before the key count towards its run, so a key first met in column 2
            // starts with a run of 3.
            next.run = column + 1;
            next.keyAlive = true;
        }
    } else if (p.keyAlive) {
        if (shown == p.key || wild) {
            ++next.run;
        } else {
            next.keyAlive = false;
        }
    }
    return next;
}

double ExactReturn::_pay(const Prefix& p) const {
    const auto known = _pays.find(p);
    if (known != _pays.end()) return known->second;
    // The rules a line meets, walked in order: the higher multiple wins, and the later among equals.
    const korvel::combination* best = nullptr;
    for (const korvel::combination& rule : _engine.parser.combs) {
        if (rule.numb < 1 || rule.numb > _cols) continue;
        const int shown = _reel.display(rule.type, rule.code);
        if (shown < 0) continue;
        // A wild rule needs its own wild from the first column on. A symbol rule must reach past
        // the leading wilds to a real symbol: with lead 1 and run 3, the rules for 2 and 3 are met
        // but not the one for 1, and a line of wilds alone meets no symbol rule.
        const bool met = rule.type == kWild
                             ? shown == p.first && rule.numb <= p.wildRun
                             : !p.allWild && shown == p.key && p.lead < rule.numb && rule.numb <= p.run;
        if (met && (best == nullptr || rule.multiple >= best->multiple)) best = &rule;
    }
    const double pay = best == nullptr ? 0.0 : static_cast<double>(best->multiple);
    _pays[p] = pay;
    return pay;
}

// Gives one chance per display, indexed like _reel.displays(). A negative special means that none
// is put on this column.
std::vector<double> ExactReturn::_cell(int row, int special) const {
    const size_t displays = _reel.displays().size();
    std::vector<double> chance(displays, 0.0);
    for (size_t d = 0; d < displays; ++d) {
        if (special < 0) {
            chance[d] = _reel.shows(row, static_cast<int>(d));
        } else {
            const SpecialDraws::Special& s = _draws.specials()[static_cast<size_t>(special)];
            chance[d] = _reel.showsWith(row, static_cast<int>(d), s.pc, _reel.display(s.type, s.code));
        }
    }
    return chance;
}

// Carries the chance of each pair of specials' state and Prefix from column to column. A path adds
// its chance times its pay as soon as it is dead or at the last column, and is then dropped, so
// nothing is counted twice.
double ExactReturn::_line(const std::vector<int>& line, bool specials) const {
    // Stands for a spin without specials: a single step that stays in the start state, puts
    // nothing down and has chance 1.
    static const std::vector<SpecialDraws::Step> none = {{SpecialDraws::start, -1, 1.0}};
    Walk<Prefix> walk = {{{SpecialDraws::start, Prefix()}, 1.0}};
    double pay = 0;
    for (int c = 0; c < _cols && !walk.empty(); ++c) {
        // A payline with fewer entries than there are columns passes row -1 for the rest.
        const int row = static_cast<size_t>(c) < line.size() ? line[static_cast<size_t>(c)] : -1;
        // Rebuilt for each column because the row changes; within a column all states share it.
        std::map<int, std::vector<double>> cells;  // per special put on the column
        Walk<Prefix> next;
        for (const auto& at : walk) {
            const std::vector<SpecialDraws::Step>& steps = specials ? _draws.steps(at.first.first) : none;
            for (const SpecialDraws::Step& step : steps) {
                auto cell = cells.find(step.special);
                if (cell == cells.end()) cell = cells.emplace(step.special, _cell(row, step.special)).first;
                for (size_t d = 0; d < cell->second.size(); ++d) {
                    const double chance = at.second * step.chance * cell->second[d];
                    if (chance <= 0) continue;
                    const Prefix p = _step(at.first.second, static_cast<int>(d), c);
                    // Once nothing can change the pay, the other columns need not be walked.
                    if (_dead(p) || c == _cols - 1) {
                        pay += chance * _pay(p);
                    } else {
                        // Different cells can lead to the same state, so chances are added;
                        // assigning would lose all but the last.
                        next[{step.next, p}] += chance;
                    }
                }
            }
        }
        walk.swap(next);
    }
    return pay;
}

// Adds up the columns' counts one column at a time. Two columns that each show the symbol once
// with chance 0.1, and otherwise not at all, give 0.81, 0.18 and 0.01 for counts 0, 1 and 2. The
// result ends at the highest count reached, so callers must check the index before reading.
std::vector<double> ExactReturn::_codeCount(int code, bool specials) const {
    static const std::vector<SpecialDraws::Step> none = {{SpecialDraws::start, -1, 1.0}};
    Walk<int> walk = {{{SpecialDraws::start, 0}, 1.0}};
    // Kept across the columns, unlike the cells in _line(), because codeCount() depends only on
    // the code and the special.
    std::map<int, std::vector<double>> columns;
    for (int c = 0; c < _cols; ++c) {
        Walk<int> next;
        for (const auto& at : walk) {
            for (const SpecialDraws::Step& step : specials ? _draws.steps(at.first.first) : none) {
                auto column = columns.find(step.special);
                if (column == columns.end()) {
                    const SpecialDraws::Special* s =
                        step.special < 0 ? nullptr : &_draws.specials()[static_cast<size_t>(step.special)];
                    column =
                        columns.emplace(step.special, _reel.codeCount(code, s ? s->pc : 0, s ? s->code : 0))
                            .first;
                }
                for (size_t k = 0; k < column->second.size(); ++k) {
                    const double chance = at.second * step.chance * column->second[k];
                    if (chance > 0) next[{step.next, at.first.second + static_cast<int>(k)}] += chance;
                }
            }
        }
        walk.swap(next);
    }
    // Sums over the specials' states, which no longer matter once all columns are walked.
    std::vector<double> count;
    for (const auto& at : walk) {
        const size_t k = static_cast<size_t>(at.first.second);
        if (count.size() <= k) count.resize(k + 1, 0.0);
        count[k] += at.second;
    }
    return count;
}

double ExactReturn::_featureChance(int code) const {
    // A paid spin meets a rule of the code when its count of that code's symbols is a rule's numb.
    std::set<int> numbs;
    // The set keeps two rules with the same numb from being counted twice. Different counts
    // exclude each other, so their chances can simply be added.
    for (const korvel::wicombination& rule : _engine.parser.wicombs) {
        if (rule.code == code && rule.numb >= 0) numbs.insert(rule.numb);
    }
    const std::vector<double> plain = _codeCount(code, false);
    const std::vector<double> drawn = _codeCount(code, true);
    double chance = 0;
    for (int n : numbs) {
        const size_t k = static_cast<size_t>(n);
        // A count beyond the end of a vector cannot occur and adds 0. With a gate of 0.25, the sum
        // takes 0.75 of the plain chance and 0.25 of the drawn one.
        chance += (1.0 - _draws.gate()) * (k < plain.size() ? plain[k] : 0.0) +
                  _draws.gate() * (k < drawn.size() ? drawn[k] : 0.0);
    }
    return chance;
}

// Weights f by the product of three independent top cells, so the work grows with the cube of the
// displays that can show. With fewer than three reels the unused loops still run with code 0, and
// leave the mean unchanged as long as the chances in top sum to 1.
template <typename F>
double ExactReturn::_lobbyExpect(F f) const {
    // Each reel's top cell, reels alike and apart.
    std::vector<std::pair<int, double>> top;
    for (size_t d = 0; d < _reel.displays().size(); ++d) {
        const double chance = _reel.shows(0, static_cast<int>(d));
        if (chance > 0) top.push_back({_reel.displays()[d].code, chance});
    }
    double mean = 0;
    for (const auto& a : top) {
        for (const auto& b : top) {
            for (const auto& c : top) {
                const korvel::prize_rules::lobby_prize prize =
                    korvel::prize_rules::lobby(a.first, _cols > 1 ? b.first : 0, _cols > 2 ? c.first : 0);
                mean += a.second * b.second * c.second * f(prize);
            }
        }
    }
    return mean;
}

double ExactReturn::_lobbyMean(bool gems) const {
    return _lobbyExpect([&](const korvel::prize_rules::lobby_prize& p) {
        return static_cast<double>(gems ? p.gems : p.coins);
    });
}

ExactReturn::Figures ExactReturn::figures() const {
    Figures f;
    // The lobby machine returns early: its return and feature figures stay 0, and only here is the
    // spread marked exact.
    if (_machine == korvel::machine_rules::lobby_machine) {
        f.meanCoins = _lobbyMean(false);
        f.meanGems = _lobbyMean(true);
        f.spreadExact = true;
        f.hitFrequency =
            _lobbyExpect([](const korvel::prize_rules::lobby_prize& p) { return p.coins > 0 ? 1.0 : 0.0; });
        const double square = _lobbyExpect([](const korvel::prize_rules::lobby_prize& p) {
            return static_cast<double>(p.coins) * static_cast<double>(p.coins);
        });
        // The mean of the squares less the square of the mean. Coins of 0 or 10 with equal chance
        // give sqrt(50 - 25) = 5. Rounding can push a zero variance just below 0, where sqrt would
        // give NaN.
        f.stdevPerSpin = std::sqrt(std::max(0.0, square - f.meanCoins * f.meanCoins));
        return f;
    }
    // One bet per payline, so dividing by it turns pays counted in line bets into total bets.
    const double totalBet = static_cast<double>(_engine.parser.paylines.size());
    double base = 0, free = 0;
    // Means add up even though the lines share cells, so each line can be walked on its own. Free
    // spins take only the plain pay, as they are reckoned without specials.
    for (const std::vector<int>& line : _engine.parser.paylines) {
        const double plain = _line(line, false);
        base += (1.0 - _draws.gate()) * plain + _draws.gate() * _line(line, true);
        free += plain;
    }
    const double scatter = _featureChance(korvel::machine_rules::scatter_code);
    const double bonus = _featureChance(korvel::machine_rules::bonus_code);
    const double piece = _machine == korvel::machine_rules::puzzle_machine
                             ? _featureChance(korvel::machine_rules::puzzle_code)
                             : 0.0;
    for (const korvel::wicombination& rule : _engine.parser.wicombs) {
        if (rule.code != korvel::machine_rules::exp_code) continue;
        const std::vector<double> plain = _codeCount(rule.code, false), drawn = _codeCount(rule.code, true);
        // A negative numb would turn into a huge index, so it is raised to 0 first. Unlike in
        // _featureChance(), each rule adds its own share, weighted by its numb.
        const size_t k = static_cast<size_t>(std::max(rule.numb, 0));
        f.expSymbolsPerSpin += rule.numb * ((1.0 - _draws.gate()) * (k < plain.size() ? plain[k] : 0.0) +
                                            _draws.gate() * (k < drawn.size() ? drawn[k] : 0.0));
    }
    f.baseRtp = base / totalBet;
    // Awards per paid spin, times spins per award, times the return of one free spin: 0.01 * 10 *
    // 0.6 would add 0.06. Awards won during free spins are not included.
    f.freeSpinsRtp = scatter * korvel::machine_rules::free_spins_per_award * free / totalBet;
    f.bonusRtp = bonus * korvel::prize_rules::bonus_picks *
                 bandsMean(korvel::prize_rules::bonus_bands(_level)) / totalBet;
    // Over a long visit every seventh piece pays.
    f.puzzleRtp = piece / korvel::machine_rules::puzzle_pieces *
                  bandsMean(korvel::prize_rules::puzzle_bands()) / totalBet;
    f.totalRtp = f.baseRtp + f.freeSpinsRtp + f.bonusRtp + f.puzzleRtp;
    f.freeSpinAwardsPer1000 = scatter * 1000.0;
    f.bonusGamesPer1000 = bonus * 1000.0;
    f.puzzlePiecesPer1000 = piece * 1000.0;
    // spreadExact stays false here: sums of line means do not tell how often the lines pay
    // together, which the hit frequency and the deviation would need.
    return f;
}

}  // namespace slotsim
