#pragma once

#include <cstdint>

#include "data/FreeSpinSeries.h"

class DataCenter;

// The free-spin series a game scene plays: awarded by scatters, kept with the data centre after each
// spin so that a run cut short goes on at the machine's next entry, resumed from there, stepped one
// free spin at a time and ended. Every free spin plays at the stake of the spin that awarded the
// series, whatever bet is shown. The scene adds only what is seen: dialogs, the panel, the blocker.
class FreeSpinRun {
  public:
    FreeSpinRun(DataCenter* centre, int machine) : _centre(centre), _machine(machine) {}

    // The stored series of this machine, when one is left to play. A record of an earlier version kept
    // no stake: it goes on at the given bet and lines (logged).
    bool resume(int64_t betPerLine, int lines);
    // Scatters landed: a new series of the award's length, nothing won in it yet.
    void award();
    // The charge kept the awarded series: its stake is the series' stake.
    void keepStake(const FreeSpinSeries& awarded);
    // A free spin was accepted: one fewer left (the charge lowered the stored count already).
    void step() { --_left; }
    // After a spin's pay: a free spin's win counts for the series (not the awarding spin's), and the
    // series is kept while spins are left.
    void settled(int spinType, int64_t win);
    // A free spin was not charged: the series stays stored as it is and stops here.
    void pause() { _left = 0; }
    // The last free spin is over: the stored series goes; the total won is returned.
    int64_t end();

    bool playing() const { return _left > 0; }
    int left() const { return _left; }
    int64_t total() const { return _total; }
    // The bet per line and lines a spin of that type plays at; 0 when the shown bet and all lines hold.
    int64_t betPerLine(int spinType) const;
    int lines(int spinType) const;

  private:
    DataCenter* _centre;
    int _machine;
    int _left = 0;
    int64_t _total = 0;
    int64_t _betPerLine = 0;  // the stake of the spin that awarded the series
    int _lines = 0;
};
