#pragma once

// The chest game in the development gallery, over the screen it is shown on.
class ChestSamples {
  public:
    static void addTo();

  private:
    ChestSamples() = delete;
};
