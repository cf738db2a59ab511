#pragma once

#include <functional>
#include <vector>

#include "stage/base/Vec2.h"

namespace stage {
class Node;
class Sprite;
}  // namespace stage

// The lobby's shared effects: the four turning glows around a gift or a world-2 panel, and the burst
// of small coins that flies to the title bar's coin counter.
class LobbyEffects {
  public:
    static constexpr int kGlows = 4;
    static constexpr int kCoinPieces = 20;
    static constexpr float kGlowTurn = 12.0f;  // seconds a turn

    // Glows around target, added to layer: radius = glow height x radiusFactor, centred on the
    // target's position + (0, target height / 2) + shift. Returns them in order.
    static std::vector<stage::Sprite*> addMasks(stage::Node* target, stage::Node* layer, float radiusFactor,
                                                const stage::Vec2& shift);
    // 20 "coin-s.png" pieces from `from` to `to` in parent; done runs when piece 0 has arrived.
    // Returns that time.
    static float coinsFly(stage::Node* parent, const stage::Vec2& from, const stage::Vec2& to,
                          const std::function<void()>& done);
    // A random draw below n (n > 0) and a random sign, for the scattering of pieces.
    static int below(int n);
    static float signedBelow(int n);

  private:
    LobbyEffects() = delete;
};
