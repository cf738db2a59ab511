#pragma once

#include <string>

#include "lobby/LoadingLobby.h"
#include "lobby/LoadingWithDownload.h"

// The loading screen before a world whose art comes in a package ("qdl-N-sd").
class LoadingLobbyEx : public LoadingWithDownload<LoadingLobby> {
  protected:
    friend class LoadingLobby;
    explicit LoadingLobbyEx(int lobby) : LoadingWithDownload(lobby) {}
    bool _hasPackage() const override { return isLobby(_lobby); }
    std::string _packageKey() const override { return "qdl-" + std::to_string(_lobby); }
    const char* _refusal() const override { return kNoLobby; }
};
