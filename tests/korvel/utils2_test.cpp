/*
 * Checks the helpers that turn configuration text into numbers and back. List reading is lenient
 * where is_int is strict: 7x reads as 7 in a list but is refused as a whole number.
 */
#include "korvel/utils2.h"

#include <gtest/gtest.h>

using korvel::utils2;

struct VintCase {
    const char* text;
    std::vector<int> numbers;
};

TEST(Utils2, StrToVintReadsListsTheWayTheConfigurationsWriteThem) {
    // A gap between separators reads as 0, while a trailing separator adds nothing. Too large a
    // number is held at the 32-bit maximum.
    const VintCase cases[] = {
        {"05,25,100", {5, 25, 100}},
        {"3", {3}},
        {"", {}},
        {"1,2,", {1, 2}},
        {"1,,2", {1, 0, 2}},
        {"9, 9, 9, 6", {9, 9, 9, 6}},
        {"0, 1, 2,", {0, 1, 2}},
        {"-3,+4", {-3, 4}},
        {"7x,8", {7, 8}},  // "%d" stops at the first non-digit
        {"x", {0}},
        {"99999999999", {2147483647}},
    };
    for (const VintCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(utils2::str_2_vint(c.text, ","), c.numbers);
    }
}

TEST(Utils2, SplitWithALongerSeparator) {
    EXPECT_EQ(utils2::split("1;;2;;", ";;"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(utils2::split("1,2", ""), (std::vector<std::string>{"1,2"}));
}

TEST(Utils2, IsIntAcceptsOnlyWholeNumbers) {
    for (const char* good : {"3", " 03", "-1", "7 ", "2147483647", "-2147483648"})
        EXPECT_TRUE(utils2::is_int(good)) << good;
    for (const char* bad : {"", " ", "x", "7x", "1 2", "+", "2147483648", "1.5"})
        EXPECT_FALSE(utils2::is_int(bad)) << bad;
}

TEST(Utils2, NumbersBackToText) {
    EXPECT_EQ(utils2::vint_2_str({0, 1, 2, 1, 0}), "0,1,2,1,0");
    EXPECT_EQ(utils2::vint_2_str({}), "");
    // The set comes out in ascending order with a comma after every number, unlike vint_2_str.
    EXPECT_EQ(utils2::sint_2_str({2, 1}), "1,2,");
    EXPECT_EQ(utils2::sint_2_str({}), "");
}
