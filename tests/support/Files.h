#pragma once

#include <string>

namespace testsupport {

// The whole file as bytes; empty when it cannot be read.
std::string readFile(const std::string& path);
// Creates or replaces the file with these bytes.
void writeFile(const std::string& path, const std::string& bytes);
// Width and height from a PNG file's header; false when the file is not a PNG.
bool pngSize(const std::string& path, unsigned* width, unsigned* height);

}  // namespace testsupport
