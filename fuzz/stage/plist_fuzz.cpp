/*
 * Parses any bytes as a plist and, if that works, walks the whole tree of values.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "stage/formats/GeometryString.h"
#include "stage/formats/PlistParser.h"

namespace {
// Touch every value the way the sprite-sheet loader does.
void walk(const stage::PlistValue& v, int depth) {
    (void)v.asInt();
    (void)v.asBool();
    double numbers[4];
    // Containers go through this and the other conversions too, so each accessor also meets values
    // of a kind it was not meant for.
    stage::parseNumberList(v.asString(), 4, numbers);
    for (const auto& item : v.asArray()) walk(item, depth + 1);
    for (const auto& entry : v.asDict()) walk(entry.second, depth + 1);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    stage::PlistValue root;
    std::string error;
    if (stage::PlistParser::parse(std::string(reinterpret_cast<const char*>(data), size), &root, &error))
        walk(root, 0);
    return 0;
}
