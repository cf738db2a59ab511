/*
 * Makes the loading screen for a machine and, when loading completes, fades to the scene that the
 * installed factory builds.
 */
#include "lobby/LoadingGame.h"

#include "lobby/LoadingGameEx.h"
#include "stage/base/Log.h"
#include "utils/Util.h"

LoadingGame* LoadingGame::_make(LoadingGame* layer) {
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LoadingGame::GameFactory& LoadingGame::_factory() {
    // A local static is built on first use, so a factory can be installed even during static
    // initialisation.
    static GameFactory factory;
    return factory;
}

LoadingGame::GameFactory LoadingGame::setGameFactory(GameFactory factory) {
    GameFactory previous = std::move(_factory());
    _factory() = std::move(factory);
    return previous;
}

bool LoadingGame::hasGameFactory() {
    return static_cast<bool>(_factory());
}

stage::Scene* LoadingGame::scene(int gameId, int world) {
    return wrap(create(gameId, world));
}

LoadingGame* LoadingGame::create(int gameId, int world) {
    // Ids 1 and 2 load directly and 3 to 6 download first; 7 also gets the download screen, whose
    // download() refuses it.
    if (gameId < 3) return _make(new LoadingGame(gameId, world));
    return _make(new LoadingGameEx(gameId, world));
}

std::vector<std::string> LoadingGame::gfx() {
    return {"img_bg.jpg",     "slots1_bg.png",      "img_doublegame_bg.jpg", "10freespin.png",
            "levelup_bg.png", "levelup_circle.png", "megawin.png",           "5akind.png"};
}

void LoadingGame::onComplete(float) {
    Util::stopBackMusic();
    // Three cases end in null: an id outside 1 to 6, no factory, or a factory that returned null.
    // The music has stopped by then.
    stage::Scene* next = isGame(_gameId) && _factory() ? _factory()(_gameId, _world) : nullptr;
    if (!next) {
        stage::log("%s", kNoGame);
        return;
    }
    fadeTo(next, kGameFade);
}
