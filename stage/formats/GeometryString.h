#pragma once

#include <string>

namespace stage {

// Sprite sheets store points, sizes and rects as strings: "{a,b}" and "{{x,y},{w,h}}", with optional
// spaces. Every brace and space is dropped, the rest split on ',' and parsed; the count must match.
bool parseNumberList(const std::string& text, size_t expected, double* out);

}  // namespace stage
