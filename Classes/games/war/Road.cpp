#include "games/war/Road.h"

#include <cstdlib>

#include "stage/base/Log.h"

namespace {

struct Cell {
    float x;
    float fromTop;
};

// Where the token stands on each cell of each road: x, and the distance from the image's top.
const Cell kCells[Road::kLastRoad][Road::kLength] = {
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

}  // namespace

void Road::setID(int id) {
    _id = id;
    _predefinations();
}

void Road::_predefinations() {
    _cells.clear();
    if (_id >= kFirstRoad && _id <= kLastRoad) {
        for (int cell = 1; cell <= kLength; ++cell) {
            const Cell& c = kCells[_id - 1][cell - 1];
            _cells[cell] = stage::Vec2(c.x, kImageHeight - c.fromTop);
        }
    }
    _drawEvils();
}

void Road::_drawEvils() {
    std::vector<int> kinds;
    for (int kind = 1; kind <= kEvilKinds; ++kind) kinds.push_back(kind);
    _evils.clear();
    for (int i = 0; i < kEvilCount; ++i) {
        const size_t pick = static_cast<size_t>(lrand48()) % kinds.size();
        Evil evil(kinds[pick]);
        kinds.erase(kinds.begin() + static_cast<long>(pick));
        evil.pos = evilCell(i);
        _evils.push_back(evil);
    }
}

stage::Vec2 Road::cellPosition(int cell) const {
    auto found = _cells.find(cell);
    return found == _cells.end() ? stage::Vec2() : found->second;
}

int Road::evilAt(int cell) const {
    for (size_t i = 0; i < _evils.size(); ++i) {
        if (_evils[i].pos == cell) {
            stage::log("has already found a evil at:%d", cell);
            return static_cast<int>(i);
        }
    }
    return -1;
}
