/*
 * Machine 1 builds its machine only after the base init succeeds.
 */
#include "games/Game1.h"

Game1* Game1::create() {
    return _create<Game1>();
}

bool Game1::init() {
    return Game::init() && _initMachine();
}

void Game1::onBonus() {
    _pushBonusGame();
}
