#pragma once

#include <string>

// The store's product identifiers: six coin packs, six gem packs (row 0 the smallest) and the
// special sale.
class StoreProducts {
  public:
    enum Kind { Coins, Gems };
    static constexpr int kPacks = 6;

    // "com.tenmoor.brimvale.cp001" ... "cp006" for coins, "bt001" ... "bt006" for gems; empty for a
    // row outside 0 ... 5.
    static std::string sku(Kind kind, int row);
    static std::string specialSale();

  private:
    StoreProducts() = delete;
};
