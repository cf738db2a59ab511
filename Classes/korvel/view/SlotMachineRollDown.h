#pragma once

#include <functional>
#include <vector>

#include "korvel/outcome.h"
#include "korvel/result.h"
#include "korvel/view/SlotMachineView.h"
#include "korvel/wwPayline.h"

namespace stage {
class LayerColor;
}
namespace korvel {
class ReelView;
}
class ReelRollDown;

// The machine of every game scene: reels that roll down and land one after another, then the paying
// lines presented one at a time, three seconds apart.
class SlotMachineRollDown : public korvel::SlotMachineView {
  public:
    static constexpr int kReelSequenceTag = 1000;  // + column
    static constexpr int kWinLineTag = 10000;      // + rank of the outcome
    static constexpr float kFirstLanding = 4.0f;   // seconds after the spin
    static constexpr float kLandingStep = 0.2f;    // between neighbouring reels
    static constexpr float kAnticipation = 7.0f;   // extra roll of an anticipating last reel
    static constexpr float kStopStep = 0.1f;       // between reels landed by stop()
    static constexpr float kFirstWinLine = 0.5f;   // after the last reel landed
    static constexpr float kWinLineStep = 3.0f;

    static SlotMachineRollDown* create();

    std::vector<korvel::wwPayline> win_lines;
    std::vector<korvel::outcome> win_outcomes;
    int win_line_counter = 0;
    korvel::result result;
    std::vector<ReelRollDown*> reel_views;   // children, column 0 first
    stage::LayerColor* dim_layer = nullptr;  // child

    void stop() override;
    korvel::SymbolView* getSymbol(const korvel::wicombcell& cell, bool by_position) override;
    korvel::LookslineView* getLooksline() override;
    korvel::PaylineView* getPayline() override;
    void _prepare() override;
    void _spin() override;
    virtual void _spinOver(korvel::ReelView* sender);
    virtual void _onWin();
    virtual void _onWinLine();

  protected:
    SlotMachineRollDown() = default;

    // Builds one reel per column with the given factory, then the dim layer above them.
    void _prepareReels(const std::function<ReelRollDown*()>& makeReel);
    // Resets every reel and hands it its column of the result (an empty one when the window is short).
    void _setTargets();
    bool _anticipates() const;
    void _hideDimLayer();
    void _cancelWinLines();

  private:
    void _runReelSequence(size_t column, bool anticipating);
};
