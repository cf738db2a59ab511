#pragma once

#include <json/json.h>

#include <optional>

#include "data/FreeSpinSeries.h"
#include "data/PendingBonus.h"
#include "data/PendingSpin.h"

// The spin records as JSON, as the store keeps them and the record report prints them. A text that
// does not hold a whole record reads as none.
class SpinRecords {
  public:
    static Json::Value toJson(const PendingSpin& spin);
    static std::optional<PendingSpin> pendingSpin(const Json::Value& value);
    static Json::Value toJson(const FreeSpinSeries& series);
    static std::optional<FreeSpinSeries> freeSpinSeries(const Json::Value& value);
    static Json::Value toJson(const PendingBonus& bonus);
    static std::optional<PendingBonus> pendingBonus(const Json::Value& value);

  private:
    SpinRecords() = default;
};
