#pragma once

#include <vector>

#include "games/war/Road.h"
#include "stage/scene/Node.h"

class EvilView;
namespace stage {
class Sprite;
}

// One road of the war strip: its picture and its enemies at their cells.
class RoadView : public stage::Node {
  public:
    static RoadView* create(const Road& road);
    bool prepare(const Road& road);

    const Road& getRoad() const { return _road; }
    // The view of the enemy of that kind, or nullptr.
    EvilView* evilView(int id) const;
    const std::vector<EvilView*>& evilViews() const { return _evils; }

  protected:
    RoadView() = default;

  private:
    Road _road;
    stage::Sprite* _background = nullptr;
    std::vector<EvilView*> _evils;  // children
};
