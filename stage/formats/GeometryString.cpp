/*
 * Parses a fixed count of comma-separated numbers. On failure the output array may already hold
 * some of them.
 */
#include "stage/formats/GeometryString.h"

#include <cmath>
#include <cstdlib>

namespace stage {

bool parseNumberList(const std::string& text, size_t expected, double* out) {
    std::string cleaned;
    for (char c : text)
        if (c != '{' && c != '}' && c != ' ' && c != '\t') cleaned += c;
    size_t count = 0, start = 0;
    // The <= lets a final empty part be seen, so "1," and an empty text are refused.
    while (start <= cleaned.size()) {
        size_t comma = cleaned.find(',', start);
        if (comma == std::string::npos) comma = cleaned.size();
        std::string part = cleaned.substr(start, comma - start);
        if (part.empty() || count >= expected) return false;
        char* end = nullptr;
        double v = std::strtod(part.c_str(), &end);
        // The whole part must be a number: "12px", "nan" and "inf" fail.
        if (*end != '\0' || !std::isfinite(v)) return false;
        out[count++] = v;
        start = comma + 1;
    }
    return count == expected;
}

}  // namespace stage
