#pragma once

#include "games/Game.h"

// Machine 4: the common rules and art of its package.
class Game4 : public Game {
  public:
    static Game4* create();

    int gameID() const override { return 4; }
    void onBonus() override;

  protected:
    Game4() = default;
    bool init() override;

  private:
    friend class Game;
};
