#pragma once

class FiniteTimer;

// The special sale's six-hour countdown, shown by the sale dialog and the lobby's tip under one key,
// so both show the same time. When it runs out it starts again at once.
class SpecialSaleCountdown {
  public:
    static constexpr const char* kKey = "sst";
    static constexpr float kHours = 6.0f;

    static FiniteTimer* create();

  private:
    SpecialSaleCountdown() = delete;
};
