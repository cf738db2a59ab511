/*
 * Turns a marker number or a player level into a place on the road, using a fixed table of
 * positions. Numbers outside 1 to kMarkers are pulled to the nearest end.
 */
#include "lobby/LevelRoad.h"

#include <algorithm>

#include "utils/Util.h"

namespace {

struct Place {
    float x;
    float d;  // from the top
};

// Entry 0 is marker 1, so the order matters.
const Place kPlaces[LevelRoad::kMarkers] = {
    {915.5f, 609},  {963.5f, 534},  {1026.5f, 474}, {1098.5f, 438}, {1182.5f, 447}, {1254.5f, 486},
    {1335.5f, 483}, {1419.5f, 492}, {1491.5f, 516}, {1569.5f, 525}, {2215.5f, 468}, {2263.5f, 523},
    {2326.5f, 617}, {2398.5f, 696}, {2482.5f, 739}, {2554.5f, 717}, {2635.5f, 647}, {2719.5f, 591},
    {2791.5f, 581}, {2869.5f, 565}, {3515.5f, 763}, {3563.5f, 692}, {3626.5f, 636}, {3698.5f, 621},
    {3782.5f, 610}, {3854.5f, 593}, {3935.5f, 528}, {4019.5f, 507}, {4091.5f, 460}, {4169.5f, 442},
    {4815.5f, 614}, {4863.5f, 700}, {4926.5f, 751}, {4998.5f, 801}, {5082.5f, 800}, {5154.5f, 766},
    {5235.5f, 713}, {5319.5f, 687}, {5391.5f, 674}, {5469.5f, 664}, {6115.5f, 600}, {6163.5f, 540},
    {6226.5f, 474}, {6298.5f, 438}, {6382.5f, 447}, {6454.5f, 470}, {6535.5f, 483}, {6619.5f, 498},
    {6691.5f, 516}, {6769.5f, 500},
};

}  // namespace

stage::Vec2 LevelRoad::marker(int n, float shift) {
    // Clamped before the table is read: n 0 gives index 0 and n 60 gives index 49.
    const int i = std::max(1, std::min(kMarkers, n)) - 1;
    // Marker 25 stays at x 3782.5, while a shift of 200 moves marker 26 from 3854.5 to 4054.5. The
    // table measures down from the top, so the next line turns d into a height from the bottom.
    const float x = kPlaces[i].x + (n > kGiftLevel ? shift : 0.0f);
    return stage::Vec2(x, kFIXED_HEIGHT - kPlaces[i].d);
}

int LevelRoad::markerOf(int level) {
    return std::max(1, std::min(kMarkers, level));
}
