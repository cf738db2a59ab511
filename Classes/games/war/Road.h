#pragma once

#include <map>
#include <vector>

#include "games/war/Evil.h"
#include "games/war/RoadCells.h"
#include "stage/base/Vec2.h"

// One of the three war roads: twelve cells (where the token stands on each, in the road image's
// coordinates) and three enemies guarding cells 4, 8 and 12.
class Road {
  public:
    static constexpr int kFirstRoad = 1;
    static constexpr int kLastRoad = kWarRoads;
    static constexpr int kLength = kWarRoadLength;
    static constexpr int kEvilCount = 3;
    static constexpr int kEvilKinds = 6;
    static constexpr float kImageHeight = 1028.0f;

    Road() = default;
    explicit Road(int id) { setID(id); }

    // Rebuilds the cell positions and draws three new enemies.
    void setID(int id);
    int getID() const { return _id; }
    int getLength() const { return kLength; }
    // The cell each enemy guards, in road order.
    static int evilCell(int index) { return (index + 1) * (kLength / kEvilCount); }
    // The road after this one (1, 2, 3, then 1 again).
    static int nextID(int id) { return id >= kLastRoad ? kFirstRoad : id + 1; }

    stage::Vec2 cellPosition(int cell) const;
    const std::map<int, stage::Vec2>& cells() const { return _cells; }
    const std::vector<Evil>& evils() const { return _evils; }
    std::vector<Evil>& evils() { return _evils; }
    // The index of the enemy guarding the cell, or -1.
    int evilAt(int cell) const;

  private:
    void _predefinations();
    void _drawEvils();

    int _id = 0;
    std::map<int, stage::Vec2> _cells;
    std::vector<Evil> _evils;
};
