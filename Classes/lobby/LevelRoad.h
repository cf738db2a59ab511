#pragma once

#include "stage/base/Vec2.h"

// The 50 level markers along world 1's road. The stretch from marker 26 on sits further right by the
// gift shift while the level-25 gift is still waiting.
class LevelRoad {
  public:
    static constexpr int kMarkers = 50;
    static constexpr int kGiftLevel = 25;
    static constexpr float kGiftShift = 200.0f;

    // Marker n (1 ... 50) in design coordinates for a gift shift s (0 or kGiftShift).
    static stage::Vec2 marker(int n, float shift);
    // The marker the lobby scrolls to and points at for a player level.
    static int markerOf(int level);

  private:
    LevelRoad() = delete;
};
