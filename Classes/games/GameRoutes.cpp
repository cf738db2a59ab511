/*
 * Decides which scene follows a game scene and connects the games to the lobby, the history and
 * the gallery. Each of the three outgoing routes has a replaceable factory, empty at first; while
 * it is empty, the built-in scene is used. Setting a factory replaces the earlier one, and setting
 * an empty function brings the default back.
 */
#include "games/GameRoutes.h"

#include "dialogs/history/HistoryWindow.h"
#include "games/Game.h"
#include "games/MachineCatalogue.h"
#include "games/chest/ChestRoutes.h"
#include "games/chest/ChestSamples.h"
#include "games/double/DoubleGame.h"
#include "games/side/SideGameSamples.h"
#include "lobby/LoadingGame.h"
#include "lobby/LoadingLobby.h"
#include "stage/base/Log.h"
#include "stage/scene/Scene.h"

namespace {

// The local static is built on first use, so it exists however early a setter is called.
GameRoutes::SceneFactory& homeFactory() {
    static GameRoutes::SceneFactory factory;
    return factory;
}

GameRoutes::BonusFactory& bonusFactory() {
    static GameRoutes::BonusFactory factory;
    return factory;
}

GameRoutes::DoubleUpFactory& doubleUpFactory() {
    static GameRoutes::DoubleUpFactory factory;
    return factory;
}

// The lobby the home button returns to.
constexpr int kLobby = 1;

}  // namespace

void GameRoutes::registerGames(const std::function<void(Game*)>& made) {
    // Captures made by value, since the stored factory outlives this call.
    LoadingGame::setGameFactory([made](int machine, int) -> stage::Scene* {
        Game* game = nullptr;
        stage::Scene* scene = Game::scene(machine, &game);
        if (scene && made) made(game);
        return scene;
    });
    ChestRoutes::registerLobbyEntry();
    HistoryWindow::setMachineLook(&MachineCatalogue::presentation);
}

void GameRoutes::registerSamples() {
    SideGameSamples::addTo();
    ChestSamples::addTo();
}

void GameRoutes::setHome(const SceneFactory& factory) {
    homeFactory() = factory;
}

void GameRoutes::setBonus(const BonusFactory& factory) {
    bonusFactory() = factory;
}

void GameRoutes::setDoubleUp(const DoubleUpFactory& factory) {
    doubleUpFactory() = factory;
}

stage::Scene* GameRoutes::home() {
    // A factory that returns nullptr also falls back to the lobby, whereas bonus and doubleUp pass
    // on whatever their factory returns.
    stage::Scene* scene = homeFactory() ? homeFactory()() : nullptr;
    return scene ? scene : LoadingLobby::scene(kLobby);
}

stage::Scene* GameRoutes::bonus(int machine, int64_t betPerLine) {
    if (bonusFactory()) return bonusFactory()(machine, betPerLine);
    const MachineCatalogue::Machine* row = MachineCatalogue::find(machine);
    return row ? row->bonus(betPerLine) : nullptr;
}

stage::Scene* GameRoutes::doubleUp(int64_t win, const std::string& spinKey) {
    if (doubleUpFactory()) return doubleUpFactory()(win, spinKey);
    return DoubleGame::scene(win, spinKey);
}
