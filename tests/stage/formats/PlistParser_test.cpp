/*
 * Feeds in-memory text to PlistParser::parse and parseNumberList and checks both the values read
 * and the refusals. kSample is the one good document; its first 300 characters also serve as a
 * broken one. The plist tests start from a fresh root and error string, parse, then look at the
 * root on success or at the reason on failure. The geometry test passes an expected number count
 * and an output array instead.
 */
#include "stage/formats/PlistParser.h"

#include <gtest/gtest.h>

#include "stage/formats/GeometryString.h"

namespace stage {
namespace {

// The checks below depend on its details: blanks around -12, base64 broken across two lines, a
// whole number written as 200.000000, an integer with no text and a key given twice.
const char* kSample = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>name</key>      <string>coin &amp; star</string>
    <key>count</key>     <integer> -12 </integer>
    <key>speed</key>     <real>1.5e2</real>
    <key>enabled</key>   <true/>
    <key>tags</key>      <array><string>a</string><string>b</string></array>
    <key>blob</key>      <data>SGVs
      bG8=</data>
    <key>made</key>      <date>2014-03-01T12:00:00Z</date>
    <key>empty</key>     <dict/>
    <key>maxParticles</key> <real>200.000000</real>
    <key>hollow</key>    <integer></integer>
    <key>yes</key>       <string>YES</string>
    <key>twice</key>     <integer>1</integer>
    <key>twice</key>     <integer>2</integer>
</dict>
</plist>)";

TEST(PlistParser, ReadsEveryValueKindAndCoercesScalars) {
    PlistValue root;
    std::string error;
    ASSERT_TRUE(PlistParser::parse(kSample, &root, &error)) << error;
    EXPECT_EQ(root["name"].asString(), "coin & star");
    EXPECT_EQ(root["count"].asInt(), -12);
    EXPECT_DOUBLE_EQ(root["speed"].asDouble(), 150.0);
    EXPECT_TRUE(root["enabled"].asBool());
    EXPECT_DOUBLE_EQ(root["enabled"].asDouble(), 1.0);
    ASSERT_EQ(root["tags"].asArray().size(), 2u);
    EXPECT_EQ(root["tags"].asArray()[1].asString(), "b");
    EXPECT_EQ(std::string(root["blob"].asData().begin(), root["blob"].asData().end()), "Hello");
    EXPECT_EQ(root["made"].asString(), "2014-03-01T12:00:00Z");
    EXPECT_TRUE(root["empty"].isDict());
    EXPECT_EQ(root["maxParticles"].asInt(), 200);
    EXPECT_EQ(root["hollow"].asInt(), 0);
    EXPECT_TRUE(root["yes"].asBool());
    EXPECT_EQ(root["twice"].asInt(), 2);  // a repeated key: the last wins
    EXPECT_TRUE(root["missing"].isNone());
    // Looking up a key in an absent value must give another absent value, so a chain of lookups
    // ends in 0 rather than a failure.
    EXPECT_EQ(root["missing"]["deeper"].asInt(), 0);
    EXPECT_FALSE(root["missing"].asBool());
}

TEST(PlistParser, RefusesBrokenDocumentsWithAReason) {
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"truncated", std::string(kSample).substr(0, 300)},
        {"binary", "bplist00\x01\x02"},
        {"no plist root", "<dict><key>a</key><string>b</string></dict>"},
        {"empty plist", "<plist version=\"1.0\"></plist>"},
        {"key without value", "<plist><dict><key>a</key></dict></plist>"},
        {"value without key", "<plist><dict><string>a</string></dict></plist>"},
        {"unknown element", "<plist><dict><key>a</key><float>1</float></dict></plist>"},
        {"bad base64", "<plist><data>@@@@</data></plist>"},
        {"not xml", "hello"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlistValue root;
        std::string error;
        EXPECT_FALSE(PlistParser::parse(c.text, &root, &error));
        EXPECT_FALSE(error.empty());
        // A failed parse leaves the fresh root without a value, so a caller sees no half-read
        // tree.
        EXPECT_TRUE(root.isNone());
    }
}

TEST(PlistParser, StopsAtHostileNesting) {
    // The 500 opening and closing tags balance, so depth is the one ground for refusal, which the
    // exact error text confirms.
    std::string deep = "<plist>";
    for (int i = 0; i < 500; ++i) deep += "<array>";
    for (int i = 0; i < 500; ++i) deep += "</array>";
    deep += "</plist>";
    PlistValue root;
    std::string error;
    EXPECT_FALSE(PlistParser::parse(deep, &root, &error));
    EXPECT_EQ(error, "nesting too deep");
}

TEST(GeometryString, ParsesPointsAndRectsWithSpacesAndSigns) {
    double v[4];
    ASSERT_TRUE(parseNumberList("{{252, 1},{251, 181}}", 4, v));
    // Numbers land in reading order whatever the braces: v becomes 252, 1, 251, 181.
    EXPECT_DOUBLE_EQ(v[0], 252);
    EXPECT_DOUBLE_EQ(v[3], 181);
    ASSERT_TRUE(parseNumberList("{0.5,-37.5}", 2, v));
    EXPECT_DOUBLE_EQ(v[1], -37.5);
    struct Bad {
        const char* text;
        size_t count;
    } bad[] = {{"{1,2,3}", 2}, {"{{1,2},{3}}", 4}, {"{a,b}", 2}, {"", 2}, {"{1,,2}", 2}, {"{1,2}x", 2}};
    // The count must match exactly: {1,2,3} has one number too many for 2, and {{1,2},{3}} is one
    // short of 4.
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.text);
        EXPECT_FALSE(parseNumberList(b.text, b.count, v));
    }
    EXPECT_FALSE(parseNumberList("{1,2}", 4, v));
}

}  // namespace
}  // namespace stage
