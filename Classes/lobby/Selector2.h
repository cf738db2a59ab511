#pragma once

#include "stage/scene/Node.h"

namespace stage {
class Sprite;
}

// A world-2 panel: a machine still to come, shown with its glow and the coming-soon sign. It takes no
// touches.
class Selector2 : public stage::Node {
  public:
    static constexpr int kComingSoon = -1;

    static Selector2* create();
    void prepare(int gameId, int world, int state);
    void _addmasks(stage::Sprite* background);

    int getGameId() const { return _gameId; }
    int getWorld() const { return _world; }
    int getState() const { return _state; }
    stage::Sprite* getSoonSign() const { return _soon; }

  protected:
    Selector2() = default;

  private:
    stage::Sprite* _addFrame(const std::string& frame, float x, float fromTop);

    int _world = 2;
    int _gameId = 0;
    int _state = kComingSoon;
    stage::Sprite* _soon = nullptr;  // child, for the coming-soon state
};
