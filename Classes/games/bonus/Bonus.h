#pragma once

#include <string>
#include <vector>

#include "stage/scene/Layer.h"

namespace stage {
class Sprite;
}

// The base of the bonus scenes: shows a loading picture while its sounds and images load, then builds
// the game once (init2).
class Bonus : public stage::Layer {
  public:
    bool init() override;

    virtual void init2() {}
    virtual std::vector<std::string> sfx() const { return {}; }
    virtual std::vector<std::string> gfx() const { return {}; }
    virtual void onComplete(float dt);
    virtual void async(float dt);

    bool isReady() const { return _ready; }

  protected:
    Bonus() = default;

  private:
    void _loaded();

    std::vector<std::string> _images;
    size_t _loadedCount = 0;
    stage::Sprite* _loading = nullptr;
    bool _completing = false;
    bool _ready = false;
};
