#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace slotsim {

// The runs of spins that pay nothing, kept so that two stretches of spins played one after the other
// combine exactly: a run still open at the end of one stretch goes on into the next.
class LosingStreaks {
  public:
    // Lower bounds of the length bands: 1, 2, 3-4, 5-9, ... 500 and up.
    static constexpr std::array<uint64_t, 10> kBands = {1, 2, 3, 5, 10, 20, 50, 100, 200, 500};

    void add(bool win);
    // This stretch followed by the other one.
    void append(const LosingStreaks& other);

    // Every run, those cut by the first and last spin included.
    std::array<uint64_t, kBands.size()> bands() const;
    uint64_t longest() const;

    // The state itself, for writing a shard and reading it back.
    uint64_t lead = 0;    // losing spins before the first win (all of them when none won)
    uint64_t open = 0;    // losing spins after the last win
    bool won = false;     // a spin of the stretch paid
    uint64_t closed = 0;  // the longest run between two wins
    std::array<uint64_t, kBands.size()> closedBands{};

  private:
    void _close(uint64_t length);
    static size_t _band(uint64_t length);
};

}  // namespace slotsim
