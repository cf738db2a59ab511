#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace stage {

// One node of an XML property list. Scalars keep their text as written and are coerced when read,
// because asset writers store numbers as integer, real, string or even empty elements.
class PlistValue {
  public:
    enum class Type { None, String, Integer, Real, Bool, Data, Date, Array, Dict };
    using Array = std::vector<PlistValue>;
    using Dict = std::map<std::string, PlistValue>;

    PlistValue() = default;
    static PlistValue scalar(Type type, std::string text);
    static PlistValue boolean(bool value);
    static PlistValue data(std::vector<uint8_t> bytes);
    static PlistValue array(Array items);
    static PlistValue dict(Dict entries);

    Type getType() const { return _type; }
    bool isNone() const { return _type == Type::None; }
    bool isDict() const { return _type == Type::Dict; }
    bool isArray() const { return _type == Type::Array; }

    // Coercions: a missing or non-scalar value reads as 0 / false / "".
    std::string asString() const;
    double asDouble() const;
    int asInt() const;  // the number truncated toward zero
    bool asBool() const;
    const std::vector<uint8_t>& asData() const { return _data; }
    const Array& asArray() const { return _array; }
    const Dict& asDict() const { return _dict; }

    // Dictionary lookup; a missing key (or a non-dict) gives a None value.
    const PlistValue& operator[](const std::string& key) const;
    bool hasKey(const std::string& key) const;

  private:
    Type _type = Type::None;
    std::string _text;
    std::vector<uint8_t> _data;
    Array _array;
    Dict _dict;
};

}  // namespace stage
