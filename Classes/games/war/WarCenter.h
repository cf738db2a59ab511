#pragma once

#include <cstdint>
#include <string>

#include "games/war/WarRecord.h"
#include "stage/base/Vec2.h"

// What a step of the token did.
struct wwMoveConf {
    static constexpr int kMoved = 0;
    static constexpr int kOnEvil = 1;
    static constexpr int kCannotMove = 3;

    int status = kCannotMove;
    stage::Vec2 position;  // the new cell, in the road image's coordinates
    Evil evil;             // the enemy on the new cell when status is kOnEvil
};

// What a hit did. reward is what the defeat of the enemy paid (0 when it is still alive).
struct wwKillConf {
    static constexpr int kHit = 0;
    static constexpr int kRoadComplete = 1;
    static constexpr int kFailed = 2;

    int status = kFailed;
    Evil evil;
    Road road;  // the new road when status is kRoadComplete
    int64_t reward = 0;
};

// The persistent state of the war road, one per process. Saved after every change: the record
// "war" in the game's store and a copy in the engine's key-value defaults.
class WarCenter {
  public:
    static WarCenter* getInstance();

    const Road& getRoad() const { return _state.road; }
    int getCurPos() const { return _state.cur_pos; }
    int getCurStatus() const { return _state.cur_status; }

    // One step forward, unless the token is at the last cell or an enemy alive stands in its way.
    wwMoveConf move();
    // Hits the enemy on the token's cell with a win of multiples bets per line. An enemy brought to
    // 0 pays its reward in the same store write that records its defeat; defeating the last enemy
    // opens the next road.
    wwKillConf kill(int64_t multiples, int64_t payout);

    void save();
    // Reads the stored record again; a missing or faulty one starts a fresh road (and is saved).
    void read();

    // The reward for a defeated enemy that soaked up cost: cost x percent / 100, percent 20 to 59.
    static int64_t rewardFor(int64_t cost);

  private:
    WarCenter() = default;
    void _startFresh();
    void _commit(int64_t reward);
    void _copyToDefaults(const std::string& text);
    std::string _storedText();

    WarState _state;
};
