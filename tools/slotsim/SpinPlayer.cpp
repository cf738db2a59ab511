#include "SpinPlayer.h"

#include "korvel/machine_rules.h"
#include "korvel/prize_rules.h"
#include "korvel/wwSpinConf.h"

namespace slotsim {

SpinPlayer::SpinPlayer(const korvel::engine& engine, int machine, int level, int64_t bet)
    : engine_(engine),
      machine_(machine),
      level_(level),
      bet_(bet),
      totalBet_(bet * static_cast<int64_t>(engine.parser.paylines.size())) {}

void SpinPlayer::play(Tally& tally) {
    const korvel::result spin = engine_.spin(bet_, korvel::tapped_spin);
    if (machine_ == korvel::machine_rules::lobby_machine) {
        settleLobby(spin, tally);
    } else {
        settle(spin, tally);
    }
}

void SpinPlayer::_countSpecials(const korvel::result& spin, Tally& tally, bool& scatter, bool& bonus,
                                bool& piece) const {
    for (const korvel::wicombination& met : spin.wicombinations) {
        if (met.code == korvel::machine_rules::exp_code) tally.expSymbols += met.cells.size();
        scatter = scatter || met.code == korvel::machine_rules::scatter_code;
        bonus = bonus || met.code == korvel::machine_rules::bonus_code;
        piece = piece || (met.code == korvel::machine_rules::puzzle_code &&
                          machine_ == korvel::machine_rules::puzzle_machine);
    }
}

void SpinPlayer::settle(const korvel::result& base, Tally& tally) {
    ++tally.spins;
    int64_t win = base.payout;
    tally.baseWin += base.payout;
    tally.fiveOfKinds += base.five_of_kind ? 1 : 0;
    bool scatter = false, bonus = false, piece = false;
    _countSpecials(base, tally, scatter, bonus, piece);
    if (scatter) {
        ++tally.freeSpinAwards;
        for (int i = 0; i < korvel::machine_rules::free_spins_per_award; ++i) {
            const korvel::result free_spin = engine_.spin(bet_, korvel::free_spin);
            tally.freeSpinsWin += free_spin.payout;
            tally.fiveOfKinds += free_spin.five_of_kind ? 1 : 0;
            win += free_spin.payout;
        }
    }
    if (bonus) {
        ++tally.bonusGames;
        for (int pick = 0; pick < korvel::prize_rules::bonus_picks; ++pick) {
            const int64_t prize = korvel::prize_rules::bonus_pick(bet_, level_);
            tally.bonusWin += prize;
            win += prize;
        }
    }
    if (piece && ++pieces_ == korvel::machine_rules::puzzle_pieces) {
        pieces_ = 0;
        const int64_t reward = korvel::prize_rules::puzzle_completion(bet_);
        tally.puzzleWin += reward;
        win += reward;
    }
    tally.addWin(static_cast<double>(win) / static_cast<double>(totalBet_));
}

void SpinPlayer::settleLobby(const korvel::result& spin, Tally& tally) const {
    ++tally.spins;
    tally.fiveOfKinds += spin.five_of_kind ? 1 : 0;
    int codes[3] = {0, 0, 0};
    for (size_t c = 0; c < 3 && c < spin.window.reels.size(); ++c) {
        const korvel::reel& r = spin.window.reels[c];
        if (!r.codes.empty()) codes[c] = r.codes.front().code;
    }
    const korvel::prize_rules::lobby_prize prize = korvel::prize_rules::lobby(codes[0], codes[1], codes[2]);
    tally.coins += prize.coins;
    tally.gems += prize.gems;
    tally.addWin(static_cast<double>(prize.coins));
}

}  // namespace slotsim
