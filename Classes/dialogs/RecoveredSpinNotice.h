#pragma once

#include <cstdint>
#include <string>

// Tells the player, once, what an interrupted spin paid when the data centre settled it at the load.
class RecoveredSpinNotice {
  public:
    static std::string text(int64_t paid);
    // Shows the notice if the data centre paid a spin at the load and nobody has shown it yet.
    static void showIfAny();

  private:
    RecoveredSpinNotice() = default;
};
