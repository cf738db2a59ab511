/*
 * Machine 5 skips the machine setup when the base init fails.
 */
#include "games/Game5.h"

Game5* Game5::create() {
    return _create<Game5>();
}

bool Game5::init() {
    return Game::init() && _initMachine();
}

void Game5::onBonus() {
    _pushBonusGame();
}
