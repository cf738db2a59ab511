#pragma once

#include "games/Game.h"

// Machine 3: its own backdrop and frame and richer pay rules.
class Game3 : public Game {
  public:
    static Game3* create();

    int gameID() const override { return 3; }
    void onBonus() override;

  protected:
    Game3() = default;
    bool init() override;

  private:
    friend class Game;
};
