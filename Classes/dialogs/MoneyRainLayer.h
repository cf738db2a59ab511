#pragma once

#include "stage/scene/Layer.h"

namespace stage {
class EventListenerTouchOneByOne;
class ParticleSystem;
}  // namespace stage

// Coins falling across the whole screen for a few seconds, with the win sound.
class MoneyRainLayer : public stage::Layer {
  public:
    static constexpr int kParticles = 100;
    static constexpr float kEmission = 5.0f;  // seconds
    static constexpr float kLinger = 2.0f;    // after autoDismiss's emission, for the last coins to land

    static MoneyRainLayer* create();
    bool init() override;

    // Emits for t seconds and removes the layer t + 2 s from now, or at the first tap.
    void autoDismiss(float t);
    // Gone from its parent now (once).
    void endNow();

    // nullptr when the particle file could not be read.
    stage::ParticleSystem* getParticles() const { return _particles; }

    ~MoneyRainLayer() override;

  protected:
    MoneyRainLayer() = default;

  private:
    // Retained: the system removes itself from the layer once its coins have landed.
    stage::ParticleSystem* _particles = nullptr;
    stage::EventListenerTouchOneByOne* _tapListener = nullptr;  // the dispatcher holds it
};
