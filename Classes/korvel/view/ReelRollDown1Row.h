#pragma once

#include "korvel/view/ReelRollDown.h"

// The reel of the lobby's one-row machine: it lands by growing its new symbol out of a squashed line
// while the stack moves down, without bounce and without sounds.
class ReelRollDown1Row : public ReelRollDown {
  public:
    static ReelRollDown1Row* create();

    void stop() override;

  protected:
    ReelRollDown1Row() = default;
};
