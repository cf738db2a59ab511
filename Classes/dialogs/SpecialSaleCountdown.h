#pragma once

namespace stage {
class Node;
}

// The special sale's six-hour countdown, shown by the sale dialog and the lobby's tip under one key,
// so both show the same time. When it runs out it starts again at once.
class SpecialSaleCountdown {
  public:
    static stage::Node* create();

  private:
    SpecialSaleCountdown() = delete;
};
