#pragma once

#include <json/json.h>

#include <string>

// A cloud save as the host returns it, saved with experience ots (its "exp" and "ots").
inline Json::Value cloudRecord(const std::string& chips, const std::string& ots) {
    Json::Value record;
    record["chips"] = chips;
    record["exp"] = ots;
    record["gems"] = "7";
    record["nbss"] = "0";
    record["ots"] = ots;
    return record;
}
