#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/HistorySpin.h"
#include "korvel/engine.h"
#include "korvel/wwMachineConf.h"
#include "korvel/wwPayline.h"
#include "stage/scene/Node.h"

class PaylineRollDown;

// One recalled spin's window as its machine showed it: the machine's symbols in their cells and each
// paying line drawn by the machine's own payline layer, in the colour it was drawn in. Laid out in the
// machine's coordinates; the owner scales and places it.
class HistoryWindow : public stage::Node {
  public:
    // How a machine is shown: its engine (for the cells' heights and the lines' rows), its presentation
    // record and its sprite sheet; false for an unknown machine. The games register it.
    using MachineLook = std::function<bool(int machine, korvel::engine* engine, korvel::wwMachineConf* conf,
                                           std::string* sheet)>;
    static void setMachineLook(MachineLook look);

    // nullptr when the machine is unknown or no look is registered.
    static HistoryWindow* create(const HistorySpin& spin);

    // The lines drawn, in order.
    const std::vector<korvel::wwPayline>& getLines() const { return _lines; }
    const korvel::wwMachineConf& getMachineConf() const { return _conf; }
    // The machine's reel area, in this node's coordinates.
    float left() const;
    float bottom() const;
    float width() const;
    float height() const;

  protected:
    explicit HistoryWindow(const HistorySpin& spin) : _spin(spin) {}
    bool init() override;

  private:
    void _addSymbols();
    void _addLines();

    HistorySpin _spin;
    korvel::engine _engine;
    korvel::wwMachineConf _conf;
    std::vector<korvel::wwPayline> _lines;
};
