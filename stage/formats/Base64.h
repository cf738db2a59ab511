#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace stage {

// Decodes base64, skipping whitespace (plist <data> and embedded particle images wrap their lines).
// False on any other character outside the alphabet or on a bad length.
bool decodeBase64(const std::string& text, std::vector<uint8_t>* out);

// Inflates a gzip or zlib stream (detected from its header). False when the data is not one or is
// truncated; maxOutput bounds what a hostile stream can make us allocate.
bool inflateGzipOrZlib(const std::vector<uint8_t>& in, std::vector<uint8_t>* out,
                       size_t maxOutput = 64u << 20);

}  // namespace stage
