#pragma once

#include "korvel/view/LookslineView.h"

namespace stage {
class FiniteTimeAction;
}

// Hides the symbols of a paying run and shows turning copies in their place; wilds carry a pulsing
// "WILD" label when the machine has a font for it.
class LookslineRollDown : public korvel::LookslineView {
  public:
    static LookslineRollDown* create();

    using korvel::LookslineView::display;
    void display(const korvel::outcome& o) override;

  protected:
    LookslineRollDown() = default;

  private:
    korvel::SymbolView* _copyOf(korvel::SymbolView* node);
    // The 3-second pause between turns; on a wild with a label, the letters pulse during it.
    stage::FiniteTimeAction* _pause(korvel::SymbolView* copy);
};
