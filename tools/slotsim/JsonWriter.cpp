/*
 * Builds the text by appending, with commas placed by a stack that has one entry per open
 * container. Each value or key first calls _beforeValue, which decides whether a separator is due.
 * Begin and end calls must pair up, and a key must be followed by its value; neither is checked.
 */
#include "JsonWriter.h"

#include <cmath>
#include <cstdio>

namespace slotsim {

void JsonWriter::_beforeValue() {
    // A value after its key takes no comma, since the key already placed it: two members give
    // {"a": 1, "b": 2}.
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    // At the top level no container is open, so there is nothing to separate.
    if (!_empty.empty()) {
        if (!_empty.back()) _out += ", ";
        _empty.back() = false;
    }
}

JsonWriter& JsonWriter::beginObject() {
    _beforeValue();
    _out += "{";
    _empty.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    _out += "}";
    _empty.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    _beforeValue();
    _out += "[";
    _empty.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    _out += "]";
    _empty.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(const std::string& name) {
    _beforeValue();
    _out += _quoted(name) + ": ";
    _afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::number(int64_t value) {
    _beforeValue();
    _out += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::unsignedNumber(uint64_t value) {
    _beforeValue();
    _out += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::real(double value) {
    _beforeValue();
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(value)) {
        _out += "null";
        return *this;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.12g", value);
    _out += buffer;
    return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
    _beforeValue();
    _out += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::text(const std::string& value) {
    _beforeValue();
    _out += _quoted(value);
    return *this;
}

std::string JsonWriter::_quoted(const std::string& value) {
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

}  // namespace slotsim
