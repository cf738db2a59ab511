#pragma once

#include <string>

namespace stage {
class Ref;
class Sprite;
}  // namespace stage

// The booster as the game scene shows it. Which multipliers exist and what they cost are the data's
// (BoosterRules). A multiplier reaches the scene from a button's user object, so every value is
// checked before it is used.
class Booster {
  public:
    // The integer user object a boost button carries, accepted by BoosterRules; no integer means none.
    static int fromSender(stage::Ref* sender);
    // "X" + multiplier + ".png"; empty for none.
    static std::string badgeImage(int multiplier);
    // What the game scene does when its booster changes: logs "set boost:%d", shows the matching
    // badge image (or hides the badge for none) and returns the multiplier to keep.
    static int apply(int value, stage::Sprite* badge);

  private:
    Booster() = delete;
};
