/*
 * Plays a paid spin and settles what it sets off into a tally. A spin from either engine is first
 * reduced to the same small Spin record, so the settling code does not depend on which engine drew
 * it. Game machines then add free spins, bonus picks and the puzzle reward to the payout, while
 * the lobby machine looks its prize up by three symbols. The count of puzzle pieces is the state
 * that lasts from one paid spin to the next.
 */
#include "SpinPlayer.h"

#include "data/SpinCost.h"
#include "korvel/machine_rules.h"
#include "korvel/prize_rules.h"
#include "korvel/wwSpinConf.h"

namespace slotsim {

// The engine is kept by reference and must outlive the player.
SpinPlayer::SpinPlayer(const korvel::engine& engine, int machine, int level, int64_t bet,
                       const korvel::fast_engine* fast)
    : _engine(engine),
      _machine(machine),
      _level(level),
      _bet(bet),
      _totalBet(SpinCost::totalBet(bet, static_cast<int64_t>(engine.parser.paylines.size()))) {
    // The fast path keeps the last spin in its buffers: each player spins its own copy.
    if (fast != nullptr) _fastEngine.emplace(*fast);
}

void SpinPlayer::play(Tally& tally) {
    const Spin spin = _spin(korvel::tapped_spin);
    if (_machine == korvel::machine_rules::lobby_machine) {
        _settleLobby(spin, tally);
    } else {
        _settle(spin, tally);
    }
}

SpinPlayer::Spin SpinPlayer::_spin(int type) {
    if (_fastEngine) return _fast(_fastEngine->spin(_bet, type));
    return _reference(_engine.spin(_bet, type));
}

// Called once per met rule, so the flags are or-ed to keep what earlier rules set. Only the exp
// symbols are counted by cell. A puzzle symbol counts as a piece on the puzzle machine alone.
void SpinPlayer::_noteSpecial(int code, uint64_t cells, Spin& spin) const {
    if (code == korvel::machine_rules::exp_code) spin.expSymbols += cells;
    spin.scatter = spin.scatter || code == korvel::machine_rules::scatter_code;
    spin.bonus = spin.bonus || code == korvel::machine_rules::bonus_code;
    spin.piece = spin.piece || (code == korvel::machine_rules::puzzle_code &&
                                _machine == korvel::machine_rules::puzzle_machine);
}

SpinPlayer::Spin SpinPlayer::_reference(const korvel::result& result) const {
    Spin spin;
    spin.payout = result.payout;
    spin.fiveOfKind = result.five_of_kind;
    for (const korvel::wicombination& met : result.wicombinations)
        _noteSpecial(met.code, met.cells.size(), spin);
    // A missing or empty reel leaves its code at 0.
    for (size_t c = 0; c < 3 && c < result.window.reels.size(); ++c) {
        const korvel::reel& r = result.window.reels[c];
        if (!r.codes.empty()) spin.codes[c] = r.codes.front().code;
    }
    return spin;
}

// Reads the top cells from the player's own fast engine, so it must run before that engine spins
// again.
SpinPlayer::Spin SpinPlayer::_fast(const korvel::fast_result& result) const {
    Spin spin;
    spin.payout = result.payout;
    spin.fiveOfKind = result.five_of_kind;
    for (size_t i = 0; i < result.met.size(); ++i) {
        // The met counts and the parser's rules share one index.
        if (result.met[i] == 0) continue;
        // A met rule counted exactly its numb symbols.
        const korvel::wicombination& rule = _engine.parser.wicombs[i];
        _noteSpecial(rule.code, static_cast<uint64_t>(rule.numb), spin);
    }
    for (int c = 0; c < 3 && c < _fastEngine->cols(); ++c) spin.codes[c] = _fastEngine->cell(c, 0).code;
    return spin;
}

void SpinPlayer::settle(const korvel::result& base, Tally& tally) {
    _settle(_reference(base), tally);
}

void SpinPlayer::settleLobby(const korvel::result& spin, Tally& tally) const {
    _settleLobby(_reference(spin), tally);
}

void SpinPlayer::_settle(const Spin& base, Tally& tally) {
    ++tally.spins;
    // Gathers this paid spin's win by source. The squares need the sum over all its free spins or
    // picks, not each one alone.
    std::array<int64_t, Tally::kSources> parts{};
    parts[Tally::kBase] = base.payout;
    tally.baseWin += base.payout;
    _noteFiveOfKind(base, tally);
    tally.expSymbols += base.expSymbols;
    if (base.scatter) {
        ++tally.freeSpinAwards;
        // Free spins add only their payout and five of a kind. Their scatters, bonus symbols,
        // pieces and exp symbols are not looked at, so an award cannot set off another.
        for (int i = 0; i < korvel::machine_rules::free_spins_per_award; ++i) {
            const Spin free_spin = _spin(korvel::free_spin);
            tally.freeSpinsWin += free_spin.payout;
            _noteFiveOfKind(free_spin, tally);
            parts[Tally::kFreeSpins] += free_spin.payout;
        }
    }
    if (base.bonus) {
        ++tally.bonusGames;
        for (int pick = 0; pick < korvel::prize_rules::bonus_picks; ++pick) {
            const int64_t prize = korvel::prize_rules::bonus_pick(_bet, _level);
            tally.bonusWin += prize;
            parts[Tally::kBonus] += prize;
        }
    }
    // The count goes up only when the spin showed a piece, and by one however many rules were met.
    // The completing piece resets it to 0.
    if (base.piece && ++_pieces == korvel::machine_rules::puzzle_pieces) {
        _pieces = 0;
        ++tally.puzzleCompletions;
        const int64_t reward = korvel::prize_rules::puzzle_completion(_bet);
        tally.puzzleWin += reward;
        parts[Tally::kPuzzle] += reward;
    }
    // The whole win goes in as one entry: with a total bet of 10, a base win of 20, free spins of
    // 30 and a bonus of 50 make one hit of 100, in the [10,20) band.
    tally.addWin(parts[0] + parts[1] + parts[2] + parts[3], _totalBet);
    tally.addSources(parts);
}

void SpinPlayer::_noteFiveOfKind(const Spin& spin, Tally& tally) {
    if (!spin.fiveOfKind) return;
    ++tally.fiveOfKinds;
    // Adds the spin's whole payout, including what its other lines paid.
    tally.fiveOfKindPay += spin.payout;
}

// The win comes from the prize table, not from the spin's payout. Gems are tallied apart and stay
// out of the win sum.
void SpinPlayer::_settleLobby(const Spin& spin, Tally& tally) const {
    ++tally.spins;
    _noteFiveOfKind(spin, tally);
    const korvel::prize_rules::lobby_prize prize =
        korvel::prize_rules::lobby(spin.codes[0], spin.codes[1], spin.codes[2]);
    tally.coins += prize.coins;
    tally.gems += prize.gems;
    tally.addWin(prize.coins, 1);  // free: its bands are not in total bets
}

}  // namespace slotsim
