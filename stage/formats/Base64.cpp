/*
 * Turns base64 text into bytes and unpacks compressed bytes through zlib. The two functions share
 * no state; a caller with compressed data in text form runs the first and feeds its output to the
 * second. Both clear the output before they start.
 */
#include "stage/formats/Base64.h"

#include <zlib.h>

namespace stage {

namespace {
int sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
}  // namespace

// On failure the output may still hold the bytes decoded before the bad character, so callers must
// go by the result.
bool decodeBase64(const std::string& text, std::vector<uint8_t>* out) {
    out->clear();
    uint32_t bits = 0;
    int count = 0, padding = 0;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        int v = sextet(c);
        if (v < 0 || padding > 0) return false;  // junk, or data after the padding
        bits = (bits << 6) | static_cast<uint32_t>(v);
        // Four characters of 6 bits make 24 bits, which is three whole bytes.
        if (++count == 4) {
            out->push_back(static_cast<uint8_t>(bits >> 16));
            out->push_back(static_cast<uint8_t>(bits >> 8));
            out->push_back(static_cast<uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    // A single leftover character carries 6 bits, too few for a byte. Missing padding is accepted:
    // "TQ" decodes like "TQ==".
    if (count == 1 || padding > 2) return false;
    // Two characters hold 12 bits, the low 4 being filler: "TQ" gives 19 * 64 + 16 = 1232, and
    // 1232 >> 4 = 77, 'M'.
    if (count == 2) out->push_back(static_cast<uint8_t>(bits >> 4));
    if (count == 3) {
        out->push_back(static_cast<uint8_t>(bits >> 10));
        out->push_back(static_cast<uint8_t>(bits >> 2));
    }
    return true;
}

bool inflateGzipOrZlib(const std::vector<uint8_t>& in, std::vector<uint8_t>* out, size_t maxOutput) {
    out->clear();
    if (in.empty()) return false;
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;  // +32: accept gzip and zlib headers
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    uint8_t chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out->insert(out->end(), chunk, chunk + (sizeof chunk - zs.avail_out));
        // Checked after each chunk is appended, so the output can pass the limit by at most one
        // chunk before it is discarded.
        if (out->size() > maxOutput) rc = Z_MEM_ERROR;
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) rc = Z_DATA_ERROR;  // truncated
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) out->clear();
    return rc == Z_STREAM_END;
}

}  // namespace stage
