/*
 * Machine 4 sets up its machine only once Game::init returns true.
 */
#include "games/Game4.h"

Game4* Game4::create() {
    return _create<Game4>();
}

bool Game4::init() {
    return Game::init() && _initMachine();
}

void Game4::onBonus() {
    _pushBonusGame();
}
