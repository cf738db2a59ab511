/*
 * Builds product identifiers from a fixed prefix, a kind and a number counted from 1.
 */
#include "data/StoreProducts.h"

namespace {

const char* const kPrefix = "com.tenmoor.brimvale.";

}  // namespace

std::string StoreProducts::sku(Kind kind, int row) {
    if (row < 0 || row >= kPacks) return "";
    // The zeros are fixed text, so the number keeps three digits only up to row 8.
    return std::string(kPrefix) + (kind == Coins ? "cp00" : "bt00") + std::to_string(row + 1);
}

std::string StoreProducts::specialSale() {
    return std::string(kPrefix) + "ss001";
}
