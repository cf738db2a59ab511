#pragma once

// The store's dialogs in the development gallery: "store", "specialsale", "speedup" and "boost".
class StoreSamples {
  public:
    static void addTo();

  private:
    StoreSamples() = delete;
};
