#pragma once

#include "lobby/Loading.h"

// The loading screen before a lobby world: preloads the world's textures, then fades over to it.
class LoadingLobby : public Loading {
  public:
    static constexpr int kFirstLobby = 1;
    static constexpr int kLastLobby = 2;
    static constexpr const char* kNoLobby = "no avaliable lobby";

    static stage::Scene* scene(int lobby);
    // A LoadingLobby for lobby < 2, a LoadingLobbyEx (with the package download) from 2 on.
    static LoadingLobby* create(int lobby);

    std::vector<std::string> gfx() override;
    // The textures a lobby world's loading scene loads (none for an unknown world).
    static std::vector<std::string> images(int lobby);
    void onComplete(float dt) override;
    int getLobby() const { return _lobby; }
    static bool isLobby(int lobby) { return lobby >= kFirstLobby && lobby <= kLastLobby; }

  protected:
    explicit LoadingLobby(int lobby) : _lobby(lobby) {}

    int _lobby;
};
