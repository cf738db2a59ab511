#pragma once

// Where the token stands on each of the twelve cells of the three war roads: x, and the distance from
// the top of the 246 x 1028 road image. Plain data, also read by the placeholder art generator, which
// draws the path through these cells.
struct WarRoadCell {
    float x;
    float fromTop;
};

inline constexpr int kWarRoads = 3;
inline constexpr int kWarRoadLength = 12;
inline constexpr WarRoadCell kWarRoadCells[kWarRoads][kWarRoadLength] = {
    {{104.5f, 817.5f},
     {84.5f, 753.5f},
     {80.5f, 685.5f},
     {86.5f, 611.5f},
     {94.5f, 549.5f},
     {108.5f, 481.5f},
     {126.5f, 413.5f},
     {142.5f, 343.5f},
     {152.5f, 267.5f},
     {160.5f, 193.5f},
     {170.5f, 127.5f},
     {162.5f, 63.5f}},
    {{123.5f, 808.5f},
     {127.5f, 748.5f},
     {127.5f, 690.5f},
     {133.5f, 624.5f},
     {129.5f, 554.5f},
     {111.5f, 492.5f},
     {81.5f, 434.5f},
     {55.5f, 372.5f},
     {55.5f, 310.5f},
     {55.5f, 248.5f},
     {55.5f, 186.5f},
     {55.5f, 110.5f}},
    {{92.5f, 810.5f},
     {92.5f, 746.5f},
     {92.5f, 678.5f},
     {92.5f, 614.5f},
     {104.5f, 546.5f},
     {114.5f, 480.5f},
     {126.5f, 410.5f},
     {140.5f, 338.5f},
     {140.5f, 274.5f},
     {112.5f, 218.5f},
     {112.5f, 160.5f},
     {100.5f, 92.5f}},
};
