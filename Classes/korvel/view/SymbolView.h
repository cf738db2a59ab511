#pragma once

#include "korvel/symbol.h"
#include "korvel/wwMachineConf.h"
#include "stage/sprites/Sprite.h"

namespace korvel {

// One symbol on a reel: its art at the size of its cells, or in debug mode a coloured box and its code.
class SymbolView : public stage::Sprite {
  public:
    static SymbolView* create();

    korvel::symbol symbol;
    wwMachineConf conf;

    virtual void setSymbol(const korvel::symbol& s, const wwMachineConf& c);
    // Back to the plain symbol: no actions, scale 1, visible, no decorations (art mode only).
    virtual void normalize();

    // Height of this symbol in the reel: its cells times the cell height.
    float height() const;
    // Top edge, in the parent's coordinates.
    float top() const;

    SymbolView();

  private:
    void _decorateForDebug(const stage::Size& size);
};

}  // namespace korvel
