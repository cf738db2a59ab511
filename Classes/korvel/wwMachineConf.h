#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "symbol.h"
#include "wwPayline.h"
#include "wwResultConf.h"

namespace stage {
class Node;
}

namespace korvel {

// How one machine is shown: placement, reel size, art, sounds and the game's callbacks. Copied by
// value into the view, every reel, every symbol node and the highlight layer. Only a forward
// declaration of the engine's node: the slot engine's own types stay free of the engine layer.
struct wwMachineConf {
    struct point {
        float x = 0;
        float y = 0;
    };
    struct extent {
        float width = 0;
        float height = 0;
    };
    using rgb = wwPayline::rgb;
    using symbol_nodes = std::vector<stage::Node*>;

    point position;    // left edge of reel 0, bottom edge of the reels
    extent reel_size;  // one reel
    float spacing = 0;
    int rows = 0;
    int cols = 0;
    std::vector<symbol> symbols;
    std::map<int, rgb> payline_colors;
    std::map<int, std::string> symbol_frames;
    std::function<void(const wwResultConf&)> on_result;
    // Called with the result as soon as the engine has decided it, before any reel moves; false
    // abandons the spin (the machine goes back to idle: no handlers, no report). Empty: always true.
    std::function<bool(const wwResultConf&)> on_charge;
    std::map<int, std::function<void(const symbol_nodes&)>> special_handlers;
    bool debug_colors = false;
    bool debug_codes = false;
    bool debug_reel_background = false;
    bool debug = false;
    point offset;  // of the design area on the screen; clipping rectangles add it
    std::string wild_font;
    std::vector<int> anticipation_codes;
    std::string stop_sound;
    std::string special_stop_sound;
    std::string speed_sound;
    float row_interval = 0.3f;

    // Height of one cell.
    float cell_height() const;
    bool is_anticipation_code(int code) const;
    // The frame name of a code, empty for an unknown one.
    std::string frame_of(int code) const;
};

}  // namespace korvel
