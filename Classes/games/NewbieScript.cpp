/*
 * Returns a fresh copy of one of four fixed spins, five reel strings each; an index outside 0 to 3
 * gives an empty list, so check before indexing.
 */
#include "games/NewbieScript.h"

namespace {

const char* const kScripts[NewbieScript::kSpins][5] = {
    {"1,2,3,4", "1,2,3,7", "1,2,3,1", "1,2,3,5", "10,10,10,10"},
    {"2,3,2,1", "5,6,8,7", "11,4,3,1", "1,2,3,1", "11,7,5,9"},
    {"4,3,2,1", "5,2,3,7", "9,13,3,1", "1,2,3,13", "13,7,8,9"},
    {"5,3,2,1", "4,2,12,7", "10,8,12,1", "1,2,3,8", "12,5,6,9"},
};

}  // namespace

std::vector<std::string> NewbieScript::reels(int index) {
    if (index < 0 || index >= kSpins) return {};
    return std::vector<std::string>(std::begin(kScripts[index]), std::end(kScripts[index]));
}
