#pragma once

#include <string>

class DataCenter;

// An in-memory store opened once per fuzzing process; each input starts from the same player.
namespace moneyfuzz {

constexpr long long kChips = 50000;
constexpr long long kGems = 20;
constexpr long long kExp = 300;

// Resets the store to the player (ledger, states and record) and returns a data centre over it, not
// loaded yet.
DataCenter& freshPlayer();
// Aborts unless every amount is in [0, cap], the ledger adds up to the record and the data centre
// shows the record.
void checkAmounts(const DataCenter& dc);

}  // namespace moneyfuzz
