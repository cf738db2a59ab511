#pragma once

#include <functional>

namespace stage {
class Node;
class Scene;
}  // namespace stage

// Where the lobby leads and the offers it opens that other areas build: the worlds and the machines
// (through their loading scenes), the store, the speed-up offer, the special sale and the chest box.
// One place, so the lobby itself names none of them; what the games area adds it registers here.
class LobbyRoutes {
  public:
    // Makes the chest box of a lobby; a tap on it opens the chest game for lobby(), the lobby's number
    // at that moment.
    using ChestBoxFactory = std::function<stage::Node*(const std::function<int()>& lobby)>;

    static constexpr float kLobbyFade = 0.3f;
    static constexpr int kTipZ = 10;
    static constexpr int kDialogZ = 11;

    // Replaces the running scene with a 0.3 s fade to world n (1 or 2).
    static void openLobby(int lobby);
    // Replaces the running scene with a 0.3 s fade to the machine.
    static void openGame(int gameId, int world);
    // World n (1 or 2) of the lobby, nullptr for another number; lobbyScene wraps it in a scene as
    // the loading scenes do.
    static stage::Node* world(int lobby);
    static stage::Scene* lobbyScene(int lobby);

    // The store on its coins (1) or gems (2) tab, added to parent with z order 11; nullptr when it
    // could not be made.
    static stage::Node* openStore(stage::Node* parent, int tab);
    // The speed-up offer over parent (z order 11); paid runs once the gems are charged.
    static stage::Node* openSpeedup(stage::Node* parent, const std::function<void()>& paid);
    // The special-sale tip at its place in parent (z order 10), opening the sale's dialog over parent.
    // Starts hidden once the sale has been bought.
    static stage::Node* addSpecialSaleTip(stage::Node* parent);

    // Registered by the chest game; an empty factory takes the chest box away.
    static void setChestBox(ChestBoxFactory factory);
    // nullptr while no chest box is registered.
    static stage::Node* chestBox(const std::function<int()>& lobby);

  private:
    LobbyRoutes() = delete;
    static ChestBoxFactory& _chestBox();
};
