/*
 * Checks number parsing and formatting at both ends of the 64-bit range as well as on everyday
 * amounts. The larger sets run through tables whose rows carry their own trace text, so a failure
 * names the row that broke. One round trip feeds the output of int2Str back into atollEx to show
 * that the two agree.
 */
#include "utils/Util.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

TEST(UtilFormatting, Int2StrWritesPlainDecimalText) {
    EXPECT_EQ(Util::int2Str(0), "0");
    EXPECT_EQ(Util::int2Str(-42), "-42");
    EXPECT_EQ(Util::int2Str(1234567), "1234567");
    EXPECT_EQ(Util::int2Str(kMax), "9223372036854775807");
    EXPECT_EQ(Util::int2Str(kMin), "-9223372036854775808");
}

TEST(UtilFormatting, AtollExReadsTheLeadingInteger) {
    struct Case {
        const char* text;
        int64_t value;
    };
    // A sign counts only when a digit follows it directly, so "- 5" reads as 0, and numbers past
    // the range stop at its nearest end instead of wrapping.
    const Case cases[] = {
        {"12abc", 12},
        {"", 0},
        {"abc", 0},
        {"-5", -5},
        {"  +77 coins", 77},
        {"\t-0", 0},
        {"- 5", 0},
        {"3.9", 3},
        {"9223372036854775807", kMax},
        {"-9223372036854775808", kMin},
        {"99999999999999999999", kMax},
        {"-99999999999999999999", kMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Util::atollEx(c.text), c.value);
    }
    EXPECT_EQ(Util::atollEx(Util::int2Str(kMin + 1)), kMin + 1);
}

TEST(UtilFormatting, FormatMoney2GroupsThousandsFromTheRight) {
    struct Case {
        int64_t value;
        bool dollar;
        const char* text;
    };
    // The dollar sign comes before the minus, and a full group of three gets no comma after the
    // sign: -123 gives $-123.
    const Case cases[] = {
        {0, false, "0"},
        {999, false, "999"},
        {1000, true, "$1,000"},
        {123456, false, "123,456"},
        {1234567, false, "1,234,567"},
        {12345678, true, "$12,345,678"},
        {-1234, false, "-1,234"},
        {-123, true, "$-123"},
        {kMax, false, "9,223,372,036,854,775,807"},
        {kMin, false, "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Util::formatMoney2(c.value, c.dollar), c.text);
    }
}

TEST(UtilFormatting, PiecesIsATenthClampedToOneAndTen) {
    // The fraction is dropped before the clamp: 19 gives 1 and 35 gives 3.
    const std::pair<int64_t, int> cases[] = {{-50, 1}, {0, 1},  {5, 1},    {19, 1},   {20, 2},
                                             {35, 3},  {99, 9}, {100, 10}, {250, 10}, {kMax, 10}};
    for (const auto& [value, count] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Util::pieces(value), count);
    }
}

}  // namespace
