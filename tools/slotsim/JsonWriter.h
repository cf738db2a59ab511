#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace slotsim {

// Writes one JSON document with its keys in the order they are added.
class JsonWriter {
  public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(const std::string& name);
    JsonWriter& number(int64_t value);
    JsonWriter& unsignedNumber(uint64_t value);
    JsonWriter& real(double value);
    JsonWriter& boolean(bool value);
    JsonWriter& text(const std::string& value);

    const std::string& str() const { return _out; }

  private:
    void _beforeValue();
    static std::string _quoted(const std::string& value);

    std::string _out;
    std::vector<bool> _empty;  // per open container: nothing written into it yet
    bool _afterKey = false;
};

}  // namespace slotsim
