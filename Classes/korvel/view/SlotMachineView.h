#pragma once

#include "korvel/engine.h"
#include "korvel/result.h"
#include "korvel/wicombcell.h"
#include "korvel/wwMachineConf.h"
#include "korvel/wwSpinConf.h"
#include "stage/scene/Layer.h"

namespace korvel {

class LookslineView;
class PaylineView;
class SymbolView;

// The animated machine: its own copy of the engine, the reels, a payline layer and a highlight layer.
// A spin takes its result from the engine at once; the reels then roll onto it. This base supplies the
// common steps; the reels, the landing and the win presentation belong to its subclasses.
class SlotMachineView : public stage::Layer {
  public:
    static constexpr int kSpinAccepted = 0;
    static constexpr int kSpinRefused = 1;
    static constexpr int kSpinAbandoned = 2;  // the game's on_charge refused the decided result

    PaylineView* payline_view = nullptr;      // child
    LookslineView* looksline_view = nullptr;  // child
    korvel::engine engine;
    wwMachineConf conf;
    wwSpinConf request;
    bool spinning = false;

    virtual void prepare(const korvel::engine& e, const wwMachineConf& c);
    // 0 when accepted, 1 when a spin is still running (nothing changes then), 2 when the game
    // refused the result at its charge (the machine is idle again, the reels did not move).
    virtual int spin(const wwSpinConf& r);
    virtual void stop();
    virtual SymbolView* getSymbol(const wicombcell& cell, bool by_position);
    virtual LookslineView* getLooksline();
    virtual PaylineView* getPayline();
    virtual void _prepare();
    virtual void _spin();
    // Calls the game's handler of every special-symbol rule met, smallest code first.
    virtual void _parserWicombs(const result& r);
    // Asks the game to charge the decided result; false when it refused and the spin is abandoned.
    bool _charge(const result& r);

  protected:
    SlotMachineView() = default;

  private:
    void _preparePaylineColors();
};

}  // namespace korvel
