#include "data/RecordText.h"

#include <gtest/gtest.h>

#include "DataFixture.h"
#include "bridge/HostEnvelope.h"
#include "data/DataCenter.h"
#include "data/SpinRecords.h"

namespace {

struct TextCase {
    const char* what;
    std::string text;
    bool utf8;
};

// The JSON writer re-encodes what is not UTF-8, so a stored window with such bytes would not read back
// as the spin that was charged: it is refused at the charge and at the read.
TEST(RecordTextTest, OnlyWellFormedUtf8IsKept) {
    const TextCase cases[] = {
        {"plain window", "1,2,3;4,5,6", true},
        {"empty", "", true},
        {"two, three and four bytes", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB0", true},
        {"a NUL inside", std::string("a\0b", 3), true},
        {"a stray continuation byte", "a\x80", false},
        {"a lead byte cut off", "a\xE2\x82", false},
        {"an overlong slash", "\xC0\xAF", false},
        {"an overlong three-byte form", "\xE0\x80\xAF", false},
        {"a surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"a Latin-1 byte", "caf\xE9", false},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(RecordText::isUtf8(c.text), c.utf8) << c.what;
        PendingSpin spin;
        spin.window = c.text;
        // Through the writer, only UTF-8 comes back as it was.
        const std::string written = HostEnvelope::compact(SpinRecords::toJson(spin));
        std::optional<PendingSpin> read = SpinRecords::pendingSpin(HostEnvelope::parse(written));
        EXPECT_EQ(read && read->window == c.text, c.utf8) << c.what;
        // A record holding the bytes themselves (as a damaged store may) reads as none.
        EXPECT_EQ(SpinRecords::pendingSpin(SpinRecords::toJson(spin)).has_value(), c.utf8) << c.what;
    }
}

using RecordTextChargeTest = datatest::DataFixture;

TEST_F(RecordTextChargeTest, ASpinWhoseWindowWouldNotReadBackIsNotCharged) {
    storedPlayer("5000", "0", "0");
    DataCenter dc;
    dc._read();
    PendingSpin spin;
    spin.machine = 1;
    spin.betPerLine = 10;
    spin.lines = 5;
    spin.spinType = 1;
    spin.window = "caf\xE9";
    EXPECT_FALSE(dc.chargeSpin(spin));
    EXPECT_EQ(dc.getChips(), 5000);
    spin.window = "caf\xC3\xA9";
    EXPECT_TRUE(dc.chargeSpin(spin));
}

}  // namespace
