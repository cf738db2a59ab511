#pragma once

namespace stage {
class Layer;
class Scene;
}  // namespace stage

// Where the chest game comes from and goes back to, in one place.
class ChestRoutes {
  public:
    // A new scene holding layer in a fully transparent layer of the layout area at the screen's
    // margins, as every scene between the lobby and the games is built.
    static stage::Scene* wrap(stage::Layer* layer);
    // The loading scene before lobby world n.
    static stage::Scene* lobbyScene(int lobby);
    // The lobby's chest tapped: remembers lobby n to come back to and fades (0.5 s) to the chest game.
    static void openChestGame(int lobby);
    // Replaces the running scene with a fade of that length; false for no scene.
    static bool fadeTo(stage::Scene* scene, float seconds);

  private:
    ChestRoutes() = delete;
};
