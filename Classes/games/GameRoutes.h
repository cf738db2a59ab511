#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace stage {
class Scene;
}
class Game;

// The screens a game scene leads to that other areas build: the lobby behind the home button (its
// loading scene), the bonus game and the double-up game: the machine's bonus and the double-up
// game unless another factory is registered. The way in: registerGames gives the lobby what it opens
// of this area without including it (the machines, the chest box); registerSamples does the same for
// the development gallery.
class GameRoutes {
  public:
    using SceneFactory = std::function<stage::Scene*()>;
    using BonusFactory = std::function<stage::Scene*(int machine, int64_t betPerLine)>;
    using DoubleUpFactory = std::function<stage::Scene*(int64_t win, const std::string& spinKey)>;

    // Makes the loading scene before a machine (LoadingGame) open the machine's game scene, and every
    // lobby show the chest box that opens the chest game, and the history draw a recalled spin as its
    // machine does; made, when set, is told of every game scene made so.
    static void registerGames(const std::function<void(Game*)>& made = {});
    // Adds the side games' and the chest game's samples to the dialog gallery.
    static void registerSamples();

    static void setHome(const SceneFactory& factory);
    static void setBonus(const BonusFactory& factory);
    static void setDoubleUp(const DoubleUpFactory& factory);

    // Never nullptr: the lobby's loading scene unless a factory was set.
    static stage::Scene* home();
    // A registered factory's scene, else the machine's bonus game in the catalogue (nullptr for a
    // number that is no machine).
    static stage::Scene* bonus(int machine, int64_t betPerLine);
    // spinKey: the doubled spin, which the double-up pays once.
    static stage::Scene* doubleUp(int64_t win, const std::string& spinKey);
};
