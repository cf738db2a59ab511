#pragma once

#include <cstdint>

// The boosters on sale: the win multipliers a paid spin may run with and what each costs. A booster
// costs as many gems per paid spin as it multiplies the win by.
class BoosterRules {
  public:
    static constexpr int kMultipliers[] = {2, 3, 5, 10};

    // The value itself when it is a booster (or 0); anything else is logged and means none.
    static int accept(int value);
    // The gems one paid spin costs with that booster; 0 for none (0, 1 or a value not on sale).
    static int64_t gemCost(int booster);
    // What a paid spin's win is multiplied by with that booster; 1 for none.
    static int64_t winMultiplier(int booster);

  private:
    BoosterRules() = delete;
    static bool _onSale(int value);
};
