#pragma once

#include <functional>

#include "stage/scene/Node.h"

namespace stage {
class ParticleSystem;
class Ref;
class Sprite;
}  // namespace stage

// The chest in the lobby's bottom panel: a turning light behind it, and every 3 s a shake and a
// spurt of coins. Tapping it opens the chest game (the lobby sets what a tap does).
class LChestBox : public stage::Node {
  public:
    using Callback = std::function<void(stage::Ref* sender)>;

    static LChestBox* create();

    void setChestBoxMenuCallback(const Callback& callback);

    stage::Sprite* getChest() const { return _chest; }
    stage::ParticleSystem* getCoins() const { return _coins; }

  protected:
    LChestBox() = default;
    bool init() override;

  private:
    stage::Sprite* _chest = nullptr;
    stage::ParticleSystem* _coins = nullptr;
};
