#include "games/Game2.h"

#include "korvel/machine_rules.h"
#include "stage/base/Log.h"

Game2* Game2::create() {
    return _create<Game2>();
}

bool Game2::init() {
    return Game::init() && _initMachine();
}

void Game2::onBonus() {
    _pushBonusGame();
}

void Game2::_beforePrepare() {
    _createPuzzleLayer();
}

void Game2::_bindHandlers(korvel::wwMachineConf& conf) {
    Game::_bindHandlers(conf);
    conf.special_handlers[korvel::machine_rules::puzzle_code] =
        [this](const korvel::wwMachineConf::symbol_nodes& symbols) { onMatchPuzzles(symbols); };
}

void Game2::onMatchPuzzles(const korvel::wwMachineConf::symbol_nodes& symbols) {
    stage::log("puzzle, size:%lu", static_cast<unsigned long>(symbols.size()));
    if (symbols.size() != 1) return;
    _setPuzzle(true);
    _onPuzzlePiece(symbols.front(), getStake().betPerLine);
}

void Game2::_createPuzzleLayer() {}

void Game2::_onPuzzlePiece(stage::Node*, int64_t) {}
