/*
 * Reads and writes whole files as raw bytes and takes a PNG's size from its header.
 */
#include "tests/support/Files.h"

#include <fstream>
#include <iterator>

namespace testsupport {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The signature, then the IHDR chunk: width and height, big-endian, at bytes 16 and 20.
bool pngSize(const std::string& path, unsigned* width, unsigned* height) {
    std::string data = readFile(path);
    // 24 bytes reach just past the height. On false the outputs are left untouched.
    if (data.size() < 24 || data.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return false;
    auto bigEndian = [&](size_t at) {
        unsigned v = 0;
        // The cast stops bytes above 0x7f from being sign-extended; 00 00 01 00 gives 256.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(data[at + i]);
        return v;
    };
    *width = bigEndian(16);
    *height = bigEndian(20);
    return true;
}

}  // namespace testsupport
