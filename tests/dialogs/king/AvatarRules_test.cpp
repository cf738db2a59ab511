/*
 * Checks the rules behind the avatar cache as plain functions, with no stage, server or files.
 * They decide which player ids and addresses are accepted, which defaults key and file belong to
 * an id, how a name is shortened and when an entry is too old. Most tests are tables whose rows
 * sit on either side of a limit.
 */
#include "dialogs/king/AvatarRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

TEST(AvatarRulesIds, OnlyLettersDigitsUnderscoresAndDashesUpToSixtyFour) {
    // The rule lists what is allowed, so dots, slashes, spaces, percent signs and bytes above
    // ASCII all fail without being named. The row with a zero byte passes its length of 3
    // explicitly; without it the string would end after "a" and be accepted.
    const std::pair<std::string, bool> cases[] = {
        {"g12345", true},
        {"A_b-9", true},
        {std::string(64, 'x'), true},
        {std::string(65, 'x'), false},
        {"", false},
        {"..", false},
        {"../game", false},
        {"a/b", false},
        {"a\\b", false},
        {"a.b", false},
        {"id with space", false},
        {std::string("a\0b", 3), false},
        {"caf\xc3\xa9", false},
        {"%2e%2e", false},
    };
    for (const auto& [id, safe] : cases) EXPECT_EQ(AvatarRules::isSafeId(id), safe) << "\"" << id << "\"";
}

TEST(AvatarRulesIds, CacheEntriesCannotNameAGameKey) {
    // A player id may happen to equal a key the game uses, so the entry's key must differ from the
    // bare id.
    for (const char* gameKey : {"httpsrv", "sbt", "gift25", "STAR_COUNTER"})
        EXPECT_NE(AvatarRules::cacheKey(gameKey), gameKey);
    EXPECT_TRUE(AvatarRules::isFileOf("/w/avatars/p1.png", "/w/avatars/", "p1"));
    EXPECT_TRUE(AvatarRules::isFileOf("/w/avatars/p1.jpg", "/w/avatars/", "p1"));
    // Each path breaks one condition: another id, another extension, another folder, a detour
    // through "..", or nothing at all.
    for (const char* path :
         {"/w/avatars/p2.png", "/w/avatars/p1.gif", "/etc/passwd", "/w/avatars/../p1.png", ""})
        EXPECT_FALSE(AvatarRules::isFileOf(path, "/w/avatars/", "p1")) << path;
}

TEST(AvatarRulesUrls, HttpsOrFileOnly) {
    const std::pair<const char*, bool> cases[] = {
        {"https://cdn.example/a.png", true},
        {"file:///pack/sd/a.png", true},
        {"http://cdn.example/a.png", false},
        {"ftp://cdn.example/a.png", false},
        {"https://", false},
        {"", false},
        {"HTTPS://cdn.example/a.png", false},
        {"javascript:alert(1)", false},
        {" https://x/a.png", false},
    };
    for (const auto& [url, allowed] : cases) EXPECT_EQ(AvatarRules::isAllowedUrl(url), allowed) << url;
}

TEST(AvatarRulesNames, LongNamesAreCutAfterTwelveCharactersNotBytes) {
    // Thirteen characters become the first twelve plus three dots. In the accented rows each
    // letter takes two bytes, so twelve letters are 24 bytes; a cut after twelve bytes would keep
    // only six of them.
    const std::pair<std::string, std::string> cases[] = {
        {"Twelve chars", "Twelve chars"},
        {"Thirteen char", "Thirteen cha..."},
        {"", ""},
        // Twelve two-byte letters stay whole; a thirteenth is cut without splitting a letter.
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9Z",
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9.."
         "."},
    };
    for (const auto& [name, shown] : cases) EXPECT_EQ(AvatarRules::shortName(name), shown) << name;
}

TEST(AvatarRulesAge, ThreeDaysAreStillValidAndOneSecondMoreIsNotEvenFarFromNow) {
    const int64_t now = 1766000000;
    EXPECT_FALSE(AvatarRules::isExpired(now - 259200, now));
    EXPECT_TRUE(AvatarRules::isExpired(now - 259201, now));
    EXPECT_FALSE(AvatarRules::isExpired(now, now));
    // Stored stamps from a damaged entry: no overflow (UndefinedBehaviorSanitizer watches).
    EXPECT_TRUE(AvatarRules::isExpired(std::numeric_limits<int64_t>::min(), now));
    // A stamp later than now counts as not expired, even at the ends of the range where a plain
    // subtraction could overflow.
    EXPECT_FALSE(AvatarRules::isExpired(std::numeric_limits<int64_t>::max(), now));
    EXPECT_FALSE(AvatarRules::isExpired(0, std::numeric_limits<int64_t>::min()));
    // Beyond 2038: 64-bit seconds.
    const int64_t later = int64_t{1} << 33;
    // 2 to the power 33 is 8589934592, well above the 32-bit maximum of 2147483647, so a stamp
    // narrowed to 32 bits would give a wrong age.
    EXPECT_FALSE(AvatarRules::isExpired(later - 259200, later));
    EXPECT_TRUE(AvatarRules::isExpired(later - 259201, later));
}

}  // namespace
