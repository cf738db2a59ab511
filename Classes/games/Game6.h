#pragma once

#include "games/Game.h"

// Machine 6: symbol 2 is two cells high; no "WILD" label.
class Game6 : public Game {
  public:
    static Game6* create();

    int gameID() const override { return 6; }
    void onBonus() override;

  protected:
    Game6() = default;
    bool init() override;

  private:
    friend class Game;
};
