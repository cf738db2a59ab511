/*
 * Parses any bytes as a bitmap font description and, if they are accepted, looks up glyphs 32 to
 * 127 and the kerning of each with its successor, so the lookups also run on tables built from odd
 * input.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "stage/base/Log.h"
#include "stage/labels/BMFontConfiguration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        stage::Log::setStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    stage::BMFontConfiguration font;
    std::string error;
    if (stage::BMFontConfiguration::parse(std::string(reinterpret_cast<const char*>(data), size), &font,
                                          &error)) {
        for (uint32_t c = 32; c < 128; ++c) {
            if (const stage::BMFontGlyph* g = font.glyph(c)) (void)(g->x + g->width);
            (void)font.kerning(c, c + 1);
        }
    }
    return 0;
}
