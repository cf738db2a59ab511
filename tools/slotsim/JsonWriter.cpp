#include "JsonWriter.h"

#include <cmath>
#include <cstdio>

namespace slotsim {

void JsonWriter::_beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!empty_.empty()) {
        if (!empty_.back()) out_ += ", ";
        empty_.back() = false;
    }
}

JsonWriter& JsonWriter::beginObject() {
    _beforeValue();
    out_ += "{";
    empty_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    out_ += "}";
    empty_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    _beforeValue();
    out_ += "[";
    empty_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    out_ += "]";
    empty_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(const std::string& name) {
    _beforeValue();
    out_ += _quoted(name) + ": ";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::number(int64_t value) {
    _beforeValue();
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::unsignedNumber(uint64_t value) {
    _beforeValue();
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::real(double value) {
    _beforeValue();
    if (!std::isfinite(value)) {
        out_ += "null";
        return *this;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.12g", value);
    out_ += buffer;
    return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
    _beforeValue();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::text(const std::string& value) {
    _beforeValue();
    out_ += _quoted(value);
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
