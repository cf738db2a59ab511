#pragma once

#include <string>

namespace stage {
class Ref;
class Sprite;
}  // namespace stage

// The win multiplier a game scene may run with: 2, 3, 5 or 10, or 0 for none. A multiplier reaches
// the scene from a button's user object, so every value is checked here before it is used.
class Booster {
  public:
    // The value itself when it is a booster (or 0); anything else is logged and means none.
    static int accept(int value);
    // The integer user object a boost button carries, accepted as above; no integer means none.
    static int fromSender(stage::Ref* sender);
    // "X" + multiplier + ".png"; empty for none.
    static std::string badgeImage(int multiplier);
    // What the game scene does when its booster changes: logs "set boost:%d", shows the matching
    // badge image (or hides the badge for none) and returns the multiplier to keep.
    static int apply(int value, stage::Sprite* badge);

  private:
    Booster() = delete;
};
