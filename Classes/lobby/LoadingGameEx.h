#pragma once

#include <string>

#include "lobby/LoadingGame.h"
#include "lobby/LoadingWithDownload.h"

// The loading screen before a machine whose art comes in a package ("qdg-N-sd").
class LoadingGameEx : public LoadingWithDownload<LoadingGame> {
  protected:
    friend class LoadingGame;
    LoadingGameEx(int gameId, int world) : LoadingWithDownload(gameId, world) {}
    bool _hasPackage() const override { return isGame(_gameId); }
    std::string _packageKey() const override { return "qdg-" + std::to_string(_gameId); }
    const char* _refusal() const override { return kNoGame; }
};
