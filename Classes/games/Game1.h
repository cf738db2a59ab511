#pragma once

#include "games/Game.h"

// Machine 1: the scripted first spins of a new player play here; the wild weighs by the player's level.
class Game1 : public Game {
  public:
    static Game1* create();

    int gameID() const override { return 1; }
    void onBonus() override;

  protected:
    Game1() = default;
    bool init() override;

  private:
    friend class Game;
};
