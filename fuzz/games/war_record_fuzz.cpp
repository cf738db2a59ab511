// Any stored text either reads as a sound war record or is refused; a record that reads is written
// back to a text that reads to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "games/war/WarRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    WarState state;
    std::string why;
    if (!WarRecord::read(text, &state, &why)) return 0;
    const std::string written = WarRecord::write(state);
    WarState again;
    if (!WarRecord::read(written, &again, &why)) std::abort();
    if (WarRecord::write(again) != written) std::abort();
    return 0;
}
