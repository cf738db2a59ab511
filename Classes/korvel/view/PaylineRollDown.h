#pragma once

#include "korvel/view/PaylineView.h"

// Draws a paying line as a thick polyline through the centres of its cells, in the line's colour.
class PaylineRollDown : public korvel::PaylineView {
  public:
    static PaylineRollDown* create();

    using korvel::PaylineView::display;
    void display(const korvel::wwPayline& line) override;

  protected:
    PaylineRollDown() = default;
};
