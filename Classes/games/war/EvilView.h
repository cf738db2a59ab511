#pragma once

#include "games/war/Evil.h"
#include "stage/scene/Node.h"

namespace stage {
class ProgressTimer;
class Sprite;
}  // namespace stage

// One enemy on the road: its picture and a health bar that shows once it has been hit.
class EvilView : public stage::Node {
  public:
    static EvilView* create(const Evil& evil);
    bool prepare(const Evil& evil);
    // Shows the enemy's new state: the bar runs to it; a hit flashes, bleeds and shakes the scene; a
    // defeat makes the enemy vanish. An enemy of another kind is refused.
    void update(const Evil& evil);

    const Evil& getEvil() const { return _evil; }
    stage::Sprite* getSprite() const { return _sprite; }
    stage::ProgressTimer* getBar() const { return _bar; }
    stage::Sprite* getBarBackground() const { return _barBackground; }

  protected:
    EvilView() = default;

  private:
    static float percent(const Evil& evil);
    void _showHit();
    void _vanish();

    Evil _evil;
    stage::Sprite* _sprite = nullptr;
    stage::ProgressTimer* _bar = nullptr;
    stage::Sprite* _barBackground = nullptr;
};
