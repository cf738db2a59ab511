/*
 * Builds tagged property list values and converts them when they are read. Each factory fills the
 * one member that belongs to its type and leaves the others empty, so the accessors for bytes,
 * arrays and dicts give an empty container on a value of another type. Numeric reads all go
 * through asDouble, which turns unusable text into 0.
 */
#include "stage/formats/PlistValue.h"

#include <strings.h>

#include <cmath>
#include <cstdlib>

namespace stage {

namespace {
// One shared instance that lives for the whole run, so lookups can return a reference even when
// nothing was found.
const PlistValue& noneValue() {
    static const PlistValue none;
    return none;
}
}  // namespace

// The text is stored unchecked; a bad number shows up only as 0 when read.
PlistValue PlistValue::scalar(Type type, std::string text) {
    PlistValue v;
    v._type = type;
    v._text = std::move(text);
    return v;
}

PlistValue PlistValue::boolean(bool value) {
    PlistValue v;
    v._type = Type::Bool;
    v._text = value ? "true" : "false";
    return v;
}

PlistValue PlistValue::data(std::vector<uint8_t> bytes) {
    PlistValue v;
    v._type = Type::Data;
    v._data = std::move(bytes);
    return v;
}

PlistValue PlistValue::array(Array items) {
    PlistValue v;
    v._type = Type::Array;
    v._array = std::move(items);
    return v;
}

PlistValue PlistValue::dict(Dict entries) {
    PlistValue v;
    v._type = Type::Dict;
    v._dict = std::move(entries);
    return v;
}

std::string PlistValue::asString() const {
    switch (_type) {
        case Type::String:
        case Type::Integer:
        case Type::Real:
        case Type::Bool:
        case Type::Date:
            return _text;
        default:
            return "";
    }
}

double PlistValue::asDouble() const {
    switch (_type) {
        case Type::Bool:
            return _text == "true" ? 1.0 : 0.0;
        case Type::String:
        case Type::Integer:
        case Type::Real: {
            // Reads the longest numeric start: "12px" gives 12, "abc" and empty text give 0.
            // Infinity and NaN become 0, so asInt never has to cast a NaN.
            double v = std::strtod(_text.c_str(), nullptr);
            return std::isfinite(v) ? v : 0.0;
        }
        default:
            return 0.0;
    }
}

int PlistValue::asInt() const {
    double v = asDouble();
    // Clamp before the cast: out-of-range conversions are undefined.
    if (v >= 2147483647.0) return 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not be
    // an int expression.
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

// Strings match "true" and "yes" in any case; other text counts as a number, so "1" is true while
// "no" and "0" are false.
bool PlistValue::asBool() const {
    if (_type == Type::Bool) return _text == "true";
    if (_type == Type::String &&
        (strcasecmp(_text.c_str(), "true") == 0 || strcasecmp(_text.c_str(), "yes") == 0))
        return true;
    return asDouble() != 0.0;
}

// Never fails, so lookups can be chained: with "frame" missing, v["frame"]["x"] looks up "x" in
// the None value and gets None again.
const PlistValue& PlistValue::operator[](const std::string& key) const {
    if (_type != Type::Dict) return noneValue();
    auto it = _dict.find(key);
    return it == _dict.end() ? noneValue() : it->second;
}

// Tells a missing key from a present one whose value merely reads as 0 or empty.
bool PlistValue::hasKey(const std::string& key) const {
    return _type == Type::Dict && _dict.count(key) > 0;
}

}  // namespace stage
