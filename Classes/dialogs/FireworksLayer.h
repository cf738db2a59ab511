#pragma once

#include <vector>

#include "stage/scene/Layer.h"

namespace stage {
class ParticleSystem;
}

// Three bursts of sparks, one a second, each repeating every 3 s at a new random point of the upper
// half of the layout area.
class FireworksLayer : public stage::Layer {
  public:
    static constexpr int kBursts = 3;
    static constexpr float kPeriod = 3.0f;

    static FireworksLayer* create();
    bool init() override;

    const std::vector<stage::ParticleSystem*>& getSystems() const { return _systems; }

  protected:
    FireworksLayer() = default;

  private:
    void _burst(stage::ParticleSystem* system);

    std::vector<stage::ParticleSystem*> _systems;  // children
};
