/*
 * Turns a WarState into JSON text and back. Writing works from the inside out: each enemy becomes
 * a text, the road holds those texts in a list, and the road's own text becomes one string member
 * of the outer record. Reading unwraps the same layers in reverse, using the same parser and
 * number checks at each. The readers build a local value and copy it out only after its last
 * check, so a fault at any depth leaves the caller's state alone and puts the reason in why.
 */
#include "games/war/WarRecord.h"

#include <json/json.h>

#include <memory>
#include <set>
#include <vector>

#include "utils/Util.h"

namespace {

std::string compact(const Json::Value& value) {
    // The compact writer: no spaces, members in key order, a newline at the end.
    return Json::FastWriter().write(value);
}

// Accepts one JSON object and nothing else. A list or a bare number is valid JSON too, but looking
// up members by name in it would be an error, hence the last test.
bool parseObject(const std::string& text, Json::Value* out) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["allowComments"] = false;
    // Without this a repeated member would be accepted and one of its values silently dropped.
    builder["rejectDupKeys"] = true;
    // Text after the object is refused; the newline that the writer ends with is only white space
    // and passes.
    builder["failIfExtra"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), out, &errors)) return false;
    return out->isObject();
}

// A member holding a decimal integer as text, within [low, high].
bool number(const Json::Value& object, const char* key, int64_t low, int64_t high, int64_t* out,
            std::string* why) {
    // A missing member reads as null, which is not a string, so it fails the same test as one of
    // the wrong type.
    const Json::Value& value = object[key];
    if (!value.isString()) {
        *why = std::string(key) + " is not a text";
        return false;
    }
    const std::string text = value.asString();
    size_t digits = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A minus counts only as the first character, so "-5" passes and "5-3" does not.
        const bool sign = i == 0 && text[i] == '-';
        if (!sign && (text[i] < '0' || text[i] > '9')) {
            *why = std::string(key) + " is not a number";
            return false;
        }
        if (!sign) ++digits;
    }
    // A lone "-" has no digits. Eighteen digits always fit in 64 bits, so the conversion below
    // cannot overflow; leading zeros count towards the eighteen.
    if (digits == 0 || digits > 18) {
        *why = std::string(key) + " is not a number";
        return false;
    }
    const int64_t v = Util::atollEx(text);
    if (v < low || v > high) {
        *why = std::string(key) + " out of range";
        return false;
    }
    *out = v;
    return true;
}

// The bounds are ints, so a value that passes them is cast without loss.
bool intNumber(const Json::Value& object, const char* key, int low, int high, int* out, std::string* why) {
    int64_t v = 0;
    if (!number(object, key, low, high, &v, why)) return false;
    *out = static_cast<int>(v);
    return true;
}

bool readEvil(const std::string& text, int index, Evil* out, std::string* why) {
    Json::Value object;
    if (!parseObject(text, &object)) {
        *why = "an evil is not a record";
        return false;
    }
    Evil evil;
    // Equal bounds demand one exact value: the position has to be the cell that belongs to this
    // place in the list, and total_exp has to be full. remain_exp may be 0, which a defeated enemy
    // before the last one can have.
    if (!intNumber(object, "id", 1, Road::kEvilKinds, &evil.id, why) ||
        !intNumber(object, "road", 0, 0, &evil.road, why) ||
        !intNumber(object, "pos", Road::evilCell(index), Road::evilCell(index), &evil.pos, why) ||
        !intNumber(object, "total_exp", Evil::kFullExp, Evil::kFullExp, &evil.total_exp, why) ||
        !intNumber(object, "remain_exp", 0, Evil::kFullExp, &evil.remain_exp, why) ||
        !number(object, "cost", 0, WarRecord::kMaxCost, &evil.cost, why))
        return false;
    *out = evil;
    return true;
}

bool readRoad(const std::string& text, Road* out, std::string* why) {
    Json::Value object;
    if (!parseObject(text, &object)) {
        *why = "cur_road is not a record";
        return false;
    }
    int id = 0;
    if (!intNumber(object, "id", Road::kFirstRoad, Road::kLastRoad, &id, why)) return false;
    const Json::Value& list = object["evils"];
    // Checked before any enemy is read, so the indexes handed to readEvil stay below kEvilCount.
    if (!list.isArray() || list.size() != static_cast<Json::ArrayIndex>(Road::kEvilCount)) {
        *why = "evils is not a list of three";
        return false;
    }
    std::vector<Evil> evils;
    std::set<int> kinds;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        if (!list[i].isString()) {
            *why = "an evil is not a text";
            return false;
        }
        Evil evil;
        if (!readEvil(list[i].asString(), static_cast<int>(i), &evil, why)) return false;
        // insert reports false when the id is already in the set, so ids 2, 5, 2 fail at the third
        // enemy.
        if (!kinds.insert(evil.id).second) {
            *why = "two evils of one kind";
            return false;
        }
        evils.push_back(evil);
    }
    // A dead enemy on the last cell is never kept: its defeat opens the next road at once. Such a
    // record would leave the token stuck for good.
    if (!evils.back().isAlive()) {
        *why = "the last evil is dead";
        return false;
    }
    Road road(id);
    // The stored enemies, with their remaining strength and cost, replace whatever list the new
    // road started with.
    road.evils() = evils;
    *out = road;
    return true;
}

}  // namespace

std::string WarRecord::writeEvil(const Evil& evil) {
    Json::Value object(Json::objectValue);
    object["cost"] = Util::int2Str(evil.cost);
    object["id"] = Util::int2Str(evil.id);
    object["pos"] = Util::int2Str(evil.pos);
    object["remain_exp"] = Util::int2Str(evil.remain_exp);
    object["road"] = Util::int2Str(evil.road);
    object["total_exp"] = Util::int2Str(evil.total_exp);
    return compact(object);
}

std::string WarRecord::writeRoad(const Road& road) {
    Json::Value object(Json::objectValue);
    Json::Value evils(Json::arrayValue);
    // Each enemy is appended as a string and not as an object. Its quotes are therefore escaped
    // once in the road's text and again when that text goes into the outer record; readRoad relies
    // on this form.
    for (const Evil& evil : road.evils()) evils.append(writeEvil(evil));
    object["evils"] = evils;
    object["id"] = Util::int2Str(road.getID());
    return compact(object);
}

std::string WarRecord::write(const WarState& state) {
    Json::Value object(Json::objectValue);
    object["cur_pos"] = Util::int2Str(state.cur_pos);
    object["cur_road"] = writeRoad(state.road);
    object["cur_status"] = Util::int2Str(state.cur_status);
    return compact(object);
}

bool WarRecord::read(const std::string& text, WarState* out, std::string* why) {
    Json::Value object;
    if (!parseObject(text, &object)) {
        *why = "not a record";
        return false;
    }
    WarState state;
    if (!intNumber(object, "cur_pos", 1, Road::kLength, &state.cur_pos, why) ||
        !intNumber(object, "cur_status", WarState::kNormal, WarState::kOnEvil, &state.cur_status, why))
        return false;
    const Json::Value& road = object["cur_road"];
    if (!road.isString()) {
        *why = "cur_road is not a text";
        return false;
    }
    // Fills the local state, so a bad road cannot leave the caller with a new position on an old
    // road.
    if (!readRoad(road.asString(), &state.road, why)) return false;
    *out = state;
    return true;
}
