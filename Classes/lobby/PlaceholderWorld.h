#pragma once

#include "stage/scene/Layer.h"

class Title;

// Where a lobby world will go: the lobby's title bar over the world's first background, so that the
// loading scenes have a world to hand over to.
class PlaceholderWorld : public stage::Layer {
  public:
    static PlaceholderWorld* create(int lobby);
    int getLobby() const { return _lobby; }
    Title* getTitle() const { return _title; }

  private:
    explicit PlaceholderWorld(int lobby) : _lobby(lobby) {}
    bool init() override;

    int _lobby;
    Title* _title = nullptr;
};
