#pragma once

#include "games/Game.h"

class PuzzleLayer;

// Machine 2: fourteen symbols, the fourteenth a puzzle piece for the puzzle collection; the wild weighs by
// the player's level.
class Game2 : public Game {
  public:
    static Game2* create();

    int gameID() const override { return 2; }
    void onBonus() override;
    // Exactly one puzzle piece in the window: the puzzle collection takes it.
    virtual void onMatchPuzzles(const korvel::wwMachineConf::symbol_nodes& symbols);

  protected:
    Game2() = default;
    bool init() override;
    void _beforePrepare() override;
    void _bindHandlers(korvel::wwMachineConf& conf) override;
    // Puzzle hooks: the puzzle layer made before the machine, and a piece collected by a spin.
    virtual void _createPuzzleLayer();
    virtual void _onPuzzlePiece(stage::Node* symbol, int64_t betPerLine);
    // With puzzle pieces collected, the home button asks before they are lost.
    void _homeAction() override;

  public:
    PuzzleLayer* getPuzzleLayer() const { return _puzzleLayer; }

  private:
    friend class Game;
    PuzzleLayer* _puzzleLayer = nullptr;
};
