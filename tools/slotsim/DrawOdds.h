#pragma once

namespace slotsim {

// The odds of the engine's draws: a draw below n is a uniform 31-bit value modulo n, so the low
// results are a little more likely when n does not divide 2^31.
class DrawOdds {
  public:
    // The chance that a draw below n gives k (0 outside 0 to n - 1).
    static double below(int k, int n);
    // The chance that a draw below n gives at most k.
    static double atMost(int k, int n);
};

}  // namespace slotsim
