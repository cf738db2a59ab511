/*
 * Checks the UTF-16 to UTF-8 conversion against a table of code unit sequences and the exact bytes
 * expected.
 */
#include "bridge/JavaText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(JavaText, Utf16BecomesUtf8WithUnpairedSurrogatesReplaced) {
    struct Case {
        const char* what;
        std::vector<uint16_t> units;
        std::string utf8;
    };
    // The pair D83D DE00 is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, four bytes. Each unpaired
    // surrogate becomes U+FFFD, EF BF BD, so a reversed pair gives two.
    const Case cases[] = {
        {"empty", {}, ""},
        {"ascii", {'s', 'k', 'u'}, "sku"},
        {"nul stays one byte", {'a', 0, 'b'}, std::string("a\0b", 3)},
        {"two bytes", {0x00E9}, "\xC3\xA9"},
        {"three bytes", {0x20AC}, "\xE2\x82\xAC"},
        {"surrogate pair", {0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
        {"lone high at the end", {'x', 0xD83D}, "x\xEF\xBF\xBD"},
        {"lone high before a letter", {0xD83D, 'y'}, "\xEF\xBF\xBDy"},
        {"lone low", {0xDE00, 'z'}, "\xEF\xBF\xBDz"},
        {"reversed pair", {0xDE00, 0xD83D}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(JavaText::utf16ToUtf8(c.units.data(), c.units.size()), c.utf8);
    }
}

}  // namespace
