/*
 * Fills in a road from its number: setID() rebuilds the cell map from the fixed table and then
 * draws new enemies at random.
 */
#include "games/war/Road.h"

#include <cstdlib>

#include "stage/base/Log.h"

void Road::setID(int id) {
    _id = id;
    _predefinations();
}

void Road::_predefinations() {
    _cells.clear();
    // A number outside 1 to 3 leaves the map empty, while enemies are still drawn.
    if (_id >= kFirstRoad && _id <= kLastRoad) {
        for (int cell = 1; cell <= kLength; ++cell) {
            // Cells count from 1 but the table from 0, and y is flipped: cell 1 of road 1 gets
            // 1028 - 817.5 = 210.5.
            const WarRoadCell& c = kWarRoadCells[_id - 1][cell - 1];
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
        // Removing the drawn kind keeps the three enemies different, so a kind identifies one
        // enemy on its road.
        kinds.erase(kinds.begin() + static_cast<long>(pick));
        evil.pos = evilCell(i);
        _evils.push_back(evil);
    }
}

stage::Vec2 Road::cellPosition(int cell) const {
    auto found = _cells.find(cell);
    return found == _cells.end() ? stage::Vec2() : found->second;
}

// Defeated enemies are found too; callers check isAlive() themselves.
int Road::evilAt(int cell) const {
    for (size_t i = 0; i < _evils.size(); ++i) {
        if (_evils[i].pos == cell) {
            stage::log("has already found a evil at:%d", cell);
            return static_cast<int>(i);
        }
    }
    return -1;
}
