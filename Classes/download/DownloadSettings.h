#pragma once

#include <cstdint>
#include <string>

// How packages travel and unpack. Certificates and host names are always verified; only the
// authorities trusted can change.
struct DownloadSettings {
    std::string caFile;               // extra authorities (PEM) trusted instead of the system's; "" none
    long connectTimeoutSeconds = 10;  // 0: libcurl's own
    long lowSpeedSeconds = 5;         // a transfer below 1 byte/s for this long is aborted
    bool allowFile = true;            // file URLs (the development build's generated pack)
    uint64_t maxUnpackedBytes = 512ull << 20;  // all entries of one package together
};
