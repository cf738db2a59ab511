#pragma once

#include <cstdint>
#include <functional>

namespace stage {
class Scene;
}

// The screens a game scene leads to that other areas build: the lobby behind the home button, the
// bonus game and the double-up game. Each is a factory those areas register; until they do, home
// leads to a plain placeholder scene and the side games are not opened.
class GameRoutes {
  public:
    using SceneFactory = std::function<stage::Scene*()>;
    using BonusFactory = std::function<stage::Scene*(int machine, int64_t betPerLine)>;
    using DoubleUpFactory = std::function<stage::Scene*(int64_t win)>;

    static void setHome(const SceneFactory& factory);
    static void setBonus(const BonusFactory& factory);
    static void setDoubleUp(const DoubleUpFactory& factory);

    // Never nullptr.
    static stage::Scene* home();
    // nullptr when no side game is registered (logged).
    static stage::Scene* bonus(int machine, int64_t betPerLine);
    static stage::Scene* doubleUp(int64_t win);
};
