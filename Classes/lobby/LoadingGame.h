#pragma once

#include <functional>

#include "korvel/machine_rules.h"
#include "lobby/Loading.h"

// The loading screen before a machine: preloads the textures every game scene uses, stops the
// lobby music and fades over to the machine's scene, which the games area makes (setGameFactory), so
// that this screen needs none of the game's headers.
class LoadingGame : public Loading {
  public:
    static constexpr int kFirstGame = korvel::machine_rules::first_machine;
    static constexpr int kLastGame = korvel::machine_rules::last_machine;
    static constexpr const char* kNoGame = "no avaliable game";

    // The machine's whole scene, ready to run; nullptr when it cannot be made.
    using GameFactory = std::function<stage::Scene*(int gameId, int world)>;
    // Returns the factory it replaces.
    static GameFactory setGameFactory(GameFactory factory);
    static bool hasGameFactory();

    static stage::Scene* scene(int gameId, int world);
    // A LoadingGame for game id < 3, a LoadingGameEx (with the package download) from 3 on.
    static LoadingGame* create(int gameId, int world);

    std::vector<std::string> gfx() override;
    void onComplete(float dt) override;
    int getGameId() const { return _gameId; }
    int getWorld() const { return _world; }
    static bool isGame(int gameId) { return gameId >= kFirstGame && gameId <= kLastGame; }

  protected:
    LoadingGame(int gameId, int world) : _gameId(gameId), _world(world) {}

    int _gameId;
    int _world;

  private:
    static GameFactory& _factory();
};
