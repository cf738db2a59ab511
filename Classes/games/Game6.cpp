/*
 * Machine 6 answers a bonus by pushing the bonus game scene.
 */
#include "games/Game6.h"

Game6* Game6::create() {
    return _create<Game6>();
}

bool Game6::init() {
    return Game::init() && _initMachine();
}

void Game6::onBonus() {
    _pushBonusGame();
}
