#pragma once

// Where the chest game comes from and goes back to, in one place.
class ChestRoutes {
  public:
    // The lobby's chest tapped: remembers lobby n to come back to and fades (0.5 s) to the chest game.
    static void openChestGame(int lobby);
    // Back to lobby n through its loading scene, with a 0.3 s fade.
    static void openLobby(int lobby);
    // Gives every lobby made from now on its chest box (LChestBox), which opens the chest game.
    static void registerLobbyEntry();

  private:
    ChestRoutes() = delete;
};
