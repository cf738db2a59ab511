#include "games/Game2.h"

#include "games/puzzle/PuzzleLayer.h"
#include "korvel/machine_rules.h"
#include "korvel/wwSpinConf.h"
#include "stage/base/Log.h"
#include "utils/Util.h"

namespace {

// Above the machine, below the title bar and the dialogs.
constexpr int kPuzzleZ = 1;

}  // namespace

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
    stage::log(">>you got a puzzle");
    _onPuzzlePiece(symbols.front(), getStake().betPerLine);
}

void Game2::_createPuzzleLayer() {
    _puzzleLayer = PuzzleLayer::create();
    addChild(_puzzleLayer, kPuzzleZ);
}

void Game2::_onPuzzlePiece(stage::Node* symbol, int64_t betPerLine) {
    const bool free = getStake().spinType == korvel::free_spin;
    const stage::Vec2 at =
        symbol->convertToWorldSpace(stage::Vec2(0, 0)) - stage::Vec2(Util::offsetX(), Util::offsetY());
    // The explanation waits for a piece outside free spins and without a level-up to show.
    const bool mayShowDialog = !free && !isLevelUp();
    // A dialog or the completed picture ends automatic spinning.
    if (_puzzleLayer->onPuzzle(at, betPerLine, mayShowDialog) != 0 && !free) _setPuzzle(true);
}

void Game2::_homeAction() {
    _puzzleLayer->confirmLeave([this] { _home(); });
}
