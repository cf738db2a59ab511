#pragma once

#include <string>
#include <vector>

#include "AutoSpinTarget.h"
#include "korvel/engine.h"
#include "stage/scene/Scene.h"

class SlotMachineRollDown;
class SpinPanel;
class Title;
namespace stage {
class Node;
class Sprite;
}  // namespace stage

// A development scene: one game machine on its own, dressed like its game scene, with the game's
// title bar and a spin panel that spins it (once, or automatically after a long press until the
// auto button is tapped). Every spin can be a debug spin with fixed reels.
class ViewerScene : public stage::Scene, public AutoSpinTarget {
  public:
    static constexpr int kTitleMode = 2;
    static constexpr float kSpinPanelX = 1785.5f;
    static constexpr float kSpinPanelFromTop = 1107.5f;
    static constexpr float kAutoSpinPause = 1.0f;  // between automatic spins

    // nullptr when the machine cannot be set up.
    static ViewerScene* create(int machine, const std::vector<std::string>& debugReels);

    int getMachine() const { return _machine; }
    SlotMachineRollDown* getMachineView() const { return _view; }
    SpinPanel* getSpinPanel() const { return _panel; }
    Title* getTitle() const { return _title; }
    // The layout area the machine is drawn in; dialogs over the machine go here.
    stage::Node* getLayout() const { return _layout; }
    // 0 when the machine took the spin, 1 when it was still rolling. Type 1 tapped, 2 automatic.
    int spin(int type);

    stage::Vec2 spinButtonPoint() const override;
    bool isIdle() const override;
    unsigned spinsStarted() const override { return _started; }
    unsigned spinsOver() const override { return _over; }

  private:
    ViewerScene() = default;
    bool _init(int machine, const std::vector<std::string>& debugReels);
    void _addDressing();
    bool _addMachine();
    void _addTitle();
    void _addSpinPanel();
    void _spinOver();
    stage::Sprite* _addImage(const std::string& name, float x, float y);

    int _machine = 0;
    std::vector<std::string> _debugReels;
    stage::Node* _layout = nullptr;  // the fixed layout area, centred on the screen
    SlotMachineRollDown* _view = nullptr;
    SpinPanel* _panel = nullptr;
    Title* _title = nullptr;
    bool _auto = false;
    bool _stopAuto = false;
    unsigned _started = 0;
    unsigned _over = 0;
};
