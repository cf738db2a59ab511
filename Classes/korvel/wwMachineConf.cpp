/*
 * Derives the cell height and looks up codes in a machine's settings.
 */
#include "wwMachineConf.h"

#include <algorithm>

namespace korvel {

float wwMachineConf::cell_height() const {
    // Without rows the height is 0, which avoids dividing by zero; a reel 600 high with 3 rows
    // gives 200.
    return rows > 0 ? reel_size.height / static_cast<float>(rows) : 0.f;
}

bool wwMachineConf::is_anticipation_code(int code) const {
    return std::find(anticipation_codes.begin(), anticipation_codes.end(), code) != anticipation_codes.end();
}

std::string wwMachineConf::frame_of(int code) const {
    auto found = symbol_frames.find(code);
    return found == symbol_frames.end() ? std::string() : found->second;
}

}  // namespace korvel
