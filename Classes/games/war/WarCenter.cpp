/*
 * Keeps the progress of the war road: the current road, the token's cell and the enemies' hit
 * points. move() takes the token one cell on and stops at a living enemy; kill() turns a win into
 * damage and, on a defeat, into a reward, and starts the next road after the last enemy. Both
 * change the one _state and then write it as text to the store and to a copy in the defaults, from
 * which read() restores it on first use.
 */
#include "games/war/WarCenter.h"

#include <algorithm>
#include <cstdlib>

#include "data/DataCenter.h"
#include "data/LedgerChange.h"
#include "data/UserDefaultSQL.h"
#include "stage/base/Log.h"
#include "stage/platform/UserDefault.h"

namespace {

const char* const kKey = "war";
const int kRewardLow = 20;
const int kRewardSpread = 40;  // 20 ... 59 percent

}  // namespace

WarCenter* WarCenter::getInstance() {
    // Built and read on the first call, then kept for the life of the program.
    static WarCenter* instance = [] {
        auto* centre = new WarCenter();
        centre->read();
        return centre;
    }();
    return instance;
}

wwMoveConf WarCenter::move() {
    wwMoveConf result;
    if (_state.cur_pos >= _state.road.getLength()) {
        stage::log(">>at the end of the road, can not move");
        return result;
    }
    const int here = _state.road.evilAt(_state.cur_pos);
    // A defeated enemy stays in the list, so being alive decides whether the token may pass, not
    // the presence of an enemy.
    if (here >= 0 && _state.road.evils()[static_cast<size_t>(here)].isAlive()) {
        stage::log("evil still alive, can not move");
        return result;
    }
    _state.cur_pos += 1;
    const int next = _state.road.evilAt(_state.cur_pos);
    result.status = wwMoveConf::kMoved;
    result.position = _state.road.cellPosition(_state.cur_pos);
    // The enemy on the cell just reached: from cell 3 the token lands on cell 4, guarded by enemy
    // 0.
    if (next >= 0) {
        result.status = wwMoveConf::kOnEvil;
        result.evil = _state.road.evils()[static_cast<size_t>(next)];
        _state.cur_status = WarState::kOnEvil;
    }
    save();
    return result;
}

wwKillConf WarCenter::kill(int64_t multiples, int64_t payout) {
    wwKillConf result;
    const int index = _state.road.evilAt(_state.cur_pos);
    if (index < 0) {
        stage::log("kill fail as evil not found at pos:%d", _state.cur_pos);
        return result;
    }
    Evil& evil = _state.road.evils()[static_cast<size_t>(index)];
    if (!evil.isAlive()) {
        stage::log("kill fail as evil has already dead");
        _state.cur_status = WarState::kNormal;
        return result;
    }
    // Clamped while still 64-bit: a win of more bets than the enemy has hit points only empties them.
    const int64_t damage = std::clamp<int64_t>(multiples, 0, evil.remain_exp);
    evil.remain_exp -= static_cast<int>(damage);
    // The payout is clamped before the addition and the sum after it, so the cost does not end
    // above kMaxCost.
    evil.cost =
        std::min(WarRecord::kMaxCost, evil.cost + std::clamp<int64_t>(payout, 0, WarRecord::kMaxCost));
    result.status = wwKillConf::kHit;
    // Taken before the road may be replaced below, which destroys the enemy that the reference
    // points to.
    result.evil = evil;
    if (!evil.isAlive()) {
        // The cost already includes the payout of this last hit.
        result.reward = rewardFor(evil.cost);
        stage::log("get reward for kill a evil, cost:%lld, reward:%lld", static_cast<long long>(evil.cost),
                   static_cast<long long>(result.reward));
        // The enemy on cell 12 ends the road: road 1 leads to 2, and 3 back to 1, with the token
        // on cell 1 and new enemies drawn.
        if (evil.pos == _state.road.getLength()) {
            _state.road = Road(Road::nextID(_state.road.getID()));
            _state.cur_pos = 1;
            _state.cur_status = WarState::kNormal;
            result.status = wwKillConf::kRoadComplete;
            result.road = _state.road;
        }
    }
    // Comes after the change of road, so the record written with the reward already holds the new
    // one.
    _commit(result.reward);
    return result;
}

int64_t WarCenter::rewardFor(int64_t cost) {
    // The percentage runs from 20 to 59: a cost of 1000 pays 200 to 590. Fractions are cut, so a
    // cost of 1 pays 0 and _commit then only saves.
    const int percent = kRewardLow + static_cast<int>(lrand48() % kRewardSpread);
    const double reward =
        static_cast<double>(std::clamp<int64_t>(cost, 0, WarRecord::kMaxCost)) * percent / 100.0;
    return static_cast<int64_t>(reward);
}

// The one place where a defeated enemy is paid: its reward and the record of its defeat go to the
// store in one transaction, the defaults copy after it, so that a restart neither loses the reward nor
// pays it again.
void WarCenter::_commit(int64_t reward) {
    if (reward <= 0) {
        save();
        return;
    }
    const std::string text = WarRecord::write(_state);
    LedgerChange change;
    change.reason = "war";
    change.chips = reward;
    change.push = true;
    // The record goes in under the same key that save() uses, so _storedText finds either.
    const ChangeStatus status = DataCenter::sharedCenter()->applyChange(change, {{kKey, text}});
    if (status != ChangeStatus::Applied) {
        // Nothing was paid; the road still goes on from the defeat.
        stage::log("war reward not paid, status:%d", static_cast<int>(status));
        save();
        return;
    }
    _copyToDefaults(text);
    stage::log("war save:%s", text.c_str());
}

void WarCenter::save() {
    const std::string text = WarRecord::write(_state);
    UserDefaultSQL::getInstance()->setStringForKey(kKey, text);
    _copyToDefaults(text);
    stage::log("war save:%s", text.c_str());
}

void WarCenter::_copyToDefaults(const std::string& text) {
    stage::UserDefault* defaults = stage::UserDefault::getInstance();
    defaults->setStringForKey(kKey, text);
    // A copy (the store holds the record once transferred): written off the frame.
    defaults->flushSoon();
}

std::string WarCenter::_storedText() {
    UserDefaultSQL* store = UserDefaultSQL::getInstance();
    // Until the store is marked as transferred, the defaults hold the text to read.
    if (store->isTransferred()) return store->getStringForKey(kKey, "");
    return stage::UserDefault::getInstance()->getStringForKey(kKey, "");
}

void WarCenter::read() {
    const std::string text = _storedText();
    stage::log("war save:%s", text.c_str());
    if (text.empty()) {
        stage::log("swar is empty, read fail");
        _startFresh();
        return;
    }
    std::string why;
    if (!WarRecord::read(text, &_state, &why)) {
        stage::log("war record refused (%s), start a new road", why.c_str());
        _startFresh();
    }
}

void WarCenter::_startFresh() {
    _state = WarState();
    _state.road = Road(Road::kFirstRoad);
    // Saved at once because the enemies are drawn at random: a restart then finds the same ones.
    // This also overwrites a refused record.
    save();
}
