#pragma once

#include <json/value.h>

#include <string>

#include "JsonWriter.h"
#include "Tally.h"

namespace slotsim {

// A tally's raw counts as the "tally" member of a report, so shard reports can be merged exactly.
// Sums of squares are decimal texts: they outgrow JSON's safe integers.
class TallyJson {
  public:
    static void write(JsonWriter& out, const Tally& tally);
    // False with the reason when a count is missing or not a whole number.
    static bool read(const Json::Value& value, Tally& tally, std::string& error);

    static std::string wideText(Wide value);
    static bool wideValue(const std::string& text, Wide& value);
};

}  // namespace slotsim
