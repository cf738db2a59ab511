#pragma once

#include "games/Game.h"

// Machine 5: symbols 8 and 9 are two cells high; no "WILD" label.
class Game5 : public Game {
  public:
    static Game5* create();

    int gameID() const override { return 5; }
    void onBonus() override;

  protected:
    Game5() = default;
    bool init() override;

  private:
    friend class Game;
};
