#pragma once

#include "korvel/view/SlotMachineRollDown.h"

// The lobby's small decorative machine: a fixed bet, reels started one after another from the right,
// no win presentation.
class SlotMachineRollDown1Row : public SlotMachineRollDown {
  public:
    static constexpr float kRollTime = 5.0f;  // from a reel's start to its landing

    static SlotMachineRollDown1Row* create();

    void _prepare() override;
    void _spin() override;
    void _onWin() override;

  protected:
    SlotMachineRollDown1Row() = default;
};
