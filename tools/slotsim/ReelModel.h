#pragma once

#include <map>
#include <vector>

#include "korvel/spinner.h"
#include "korvel/usymbol.h"

namespace slotsim {

// The chances of what one reel of a spin shows, from the spinner's pool: every way the fill loop can
// fill a reel (a symbol that does not fit is drawn again), and where a special symbol can land.
class ReelModel {
  public:
    explicit ReelModel(const korvel::spinner& spinner);

    // The distinct cell contents the reels can show, the missing cell of a payline among them.
    const std::vector<korvel::usymbol>& displays() const { return _displays; }
    int display(int type, int code) const;
    int missing() const { return _missing; }
    int rows() const { return _rows; }

    // The chance that the row shows the display when no special symbol is put on the reel.
    double shows(int row, int display) const;
    // The same when a special symbol of this height and display is put on the reel.
    double showsWith(int row, int display, int height, int special) const;
    // The chances of 0, 1, ... rows symbols of the code on the reel, with no special symbol or with
    // the given one put on it (height 0 for none).
    std::vector<double> codeCount(int code, int height, int specialCode) const;

  private:
    struct kind {
        int type;
        int code;
        int pc;
        double chance;
    };
    struct fill {
        double chance;
        std::vector<int> kinds;  // top first
    };

    int _displayOrAdd(int type, int code);
    void _fills(std::vector<int>& kinds, int filled, double chance);
    // Per row and display: the chance that a special of this height replaces the symbol there.
    const std::vector<std::vector<double>>& _hits(int height) const;

    int _rows;
    std::vector<kind> _kindList;
    std::vector<fill> _fillList;
    std::vector<korvel::usymbol> _displays;
    int _missing = 0;
    std::vector<std::vector<double>> _base;  // row, display
    mutable std::map<int, std::vector<std::vector<double>>> _hitTable;
};

}  // namespace slotsim
