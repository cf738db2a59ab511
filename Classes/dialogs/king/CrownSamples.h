#pragma once

// The crown in the development gallery: the top player as the host reports it.
class CrownSamples {
  public:
    static void addTo();

  private:
    CrownSamples() = delete;
};
