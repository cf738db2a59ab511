/*
 * Machine 3 adds no steps of its own: base init, then the machine.
 */
#include "games/Game3.h"

Game3* Game3::create() {
    return _create<Game3>();
}

bool Game3::init() {
    return Game::init() && _initMachine();
}

void Game3::onBonus() {
    _pushBonusGame();
}
