#pragma once

#include <string>

#include "stage/formats/PlistValue.h"

namespace stage {

// Reads XML property lists (sprite sheets, particle files). Binary plists are refused with a clear
// error; the DOCTYPE is ignored and never fetched.
class PlistParser {
  public:
    // The root value of the document; false with a reason in *error when it cannot be read.
    static bool parse(const std::string& xml, PlistValue* root, std::string* error);
    // Looks the name up through the search paths.
    static bool parseFile(const std::string& filename, PlistValue* root, std::string* error);
};

}  // namespace stage
