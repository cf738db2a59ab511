/*
 * Checks that BMFontConfiguration::parse reads the text, XML and binary forms of a bitmap font
 * into the same fields, and that it refuses input without usable common or page data. The text and
 * XML samples are literals, while binaryFont assembles its sample byte by byte from put and block.
 * Tests then query the result through glyph and kerning, which take character codes. Bad glyph
 * records are treated more mildly than bad files: the glyph is dropped and the parse still
 * succeeds.
 */
#include "stage/labels/BMFontConfiguration.h"

#include <gtest/gtest.h>

namespace stage {
namespace {

// Lines end in CRLF and the page file name holds a space inside its quotes, so a reader that
// splits on blanks or keeps the carriage return would spoil the values.
const char* kFont =
    "info face=\"Open Sans\" size=32 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
    "padding=0,0,0,0 spacing=1,1 outline=0\r\n"
    "common lineHeight=32 base=26 scaleW=256 scaleH=256 pages=1 packed=0\r\n"
    "page id=0 file=\"digits 0.png\"\r\n"
    "chars count=3\r\n"
    "char id=65  x=0  y=0 width=20 height=22 xoffset=0  yoffset=4  xadvance=19 page=0 chnl=15\r\n"
    "char id=86  x=21 y=0 width=20 height=22 xoffset=-1 yoffset=4  xadvance=18 page=0 chnl=15\r\n"
    "char id=103 x=42 y=0 width=14 height=20 xoffset=1  yoffset=10 xadvance=15 page=0 chnl=15\r\n"
    "kernings count=1\r\n"
    "kerning first=65 second=86 amount=-2\r\n";

TEST(BMFontConfiguration, ReadsTheTextVariant) {
    BMFontConfiguration font;
    std::string error;
    ASSERT_TRUE(BMFontConfiguration::parse(kFont, &font, &error)) << error;
    EXPECT_EQ(font.lineHeight, 32);
    EXPECT_EQ(font.base, 26);
    EXPECT_EQ(font.scaleW, 256);
    EXPECT_EQ(font.pageFiles.at(0), "digits 0.png");
    ASSERT_EQ(font.glyphs.size(), 3u);
    const BMFontGlyph* v = font.glyph('V');
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->x, 21);
    EXPECT_EQ(v->xoffset, -1);
    EXPECT_EQ(v->xadvance, 18);
    EXPECT_EQ(font.kerning('A', 'V'), -2);
    // Kerning belongs to an ordered pair: 65 then 86 is listed, the reverse is not and yields 0.
    EXPECT_EQ(font.kerning('V', 'A'), 0);
    EXPECT_EQ(font.glyph('Z'), nullptr);  // a font missing a glyph simply has no entry
}

TEST(BMFontConfiguration, ReadsTheXmlVariantTheSameWay) {
    const char* xml = R"(<?xml version="1.0"?>
<font><info face="Digits" size="32"/><common lineHeight="32" base="26" scaleW="256" scaleH="256" pages="1"/>
<pages><page id="0" file="d.png"/></pages>
<chars count="1"><char id="65" x="0" y="0" width="20" height="22" xoffset="0" yoffset="4" xadvance="19" page="0" chnl="15"/></chars>
<kernings><kerning first="65" second="65" amount="-3"/></kernings></font>)";
    BMFontConfiguration font;
    std::string error;
    ASSERT_TRUE(BMFontConfiguration::parse(xml, &font, &error)) << error;
    EXPECT_EQ(font.pageFiles.at(0), "d.png");
    ASSERT_NE(font.glyph('A'), nullptr);
    EXPECT_EQ(font.glyph('A')->yoffset, 4);
    EXPECT_EQ(font.kerning('A', 'A'), -3);
}

TEST(BMFontConfiguration, RefusesFontsLayoutCannotUse) {
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"no common", "page id=0 file=\"a.png\"\nchar id=65 x=0 y=0 width=1 height=1 page=0\n"},
        {"no page", "common lineHeight=32 base=26 scaleW=8 scaleH=8\n"},
        {"zero line height", "common lineHeight=0 base=0\npage id=0 file=\"a.png\"\n"},
        {"binary", std::string("BMF\x03", 4)},
        {"empty", ""},
        {"broken xml", "<font><common lineHeight="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BMFontConfiguration font;
        std::string error;
        EXPECT_FALSE(BMFontConfiguration::parse(c.text, &font, &error));
        EXPECT_FALSE(error.empty());
    }
}

// Little-endian writers for the binary variant.
void put(std::string* out, uint32_t v, int bytes) {
    // Low byte first: 256 in two bytes goes out as 00 01, and -1 cast to 16 bits as ff ff.
    for (int i = 0; i < bytes; ++i) out->push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
// A block is one type byte, the body length in four bytes, then the body; the length leaves out
// the five header bytes.
void block(std::string* out, int type, const std::string& body) {
    out->push_back(static_cast<char>(type));
    put(out, static_cast<uint32_t>(body.size()), 4);
    *out += body;
}

std::string binaryFont() {
    // Explicit lengths keep the zero bytes: 14 covers two names of six characters, each with its
    // terminator, where a plain literal would stop after the first name.
    std::string font("BMF\x03", 4), common, pages("p0.png\0p1.png\0", 14), chars, kerning;
    for (int v : {32, 26, 256, 128, 2}) put(&common, v, 2);
    // Five filler bytes bring the common block to 15, after the five 16-bit numbers.
    common += std::string(5, '\0');
    put(&chars, 'A', 4);
    for (int v : {3, 4, 20, 22}) put(&chars, v, 2);
    for (int v : {-1, 4, 19}) put(&chars, static_cast<uint16_t>(v), 2);
    // Page 1 and channel value 15 close the record, which is 4 + 8 + 6 + 2 = 20 bytes long.
    chars += std::string("\x01\x0f", 2);
    put(&kerning, 'A', 4);
    put(&kerning, 'V', 4);
    put(&kerning, static_cast<uint16_t>(-2), 2);
    block(&font, 1, std::string(20, '\0'));  // info: not needed for layout
    block(&font, 2, common);
    block(&font, 3, pages);
    block(&font, 4, chars);
    block(&font, 5, kerning);
    return font;
}

TEST(BMFontConfiguration, ReadsTheBinaryVariant) {
    BMFontConfiguration font;
    std::string error;
    ASSERT_TRUE(BMFontConfiguration::parse(binaryFont(), &font, &error)) << error;
    EXPECT_EQ(font.lineHeight, 32);
    EXPECT_EQ(font.scaleH, 128);
    EXPECT_EQ(font.pageFiles.at(1), "p1.png");
    const BMFontGlyph* a = font.glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->x, 3);
    EXPECT_EQ(a->xoffset, -1);
    EXPECT_EQ(a->xadvance, 19);
    EXPECT_EQ(a->page, 1);
    EXPECT_EQ(font.kerning('A', 'V'), -2);
    std::string cut = binaryFont();
    // Its header still announces 10 bytes, but 7 are left.
    cut.resize(cut.size() - 3);  // the kerning block now runs past the end
    EXPECT_FALSE(BMFontConfiguration::parse(cut, &font, &error));
    EXPECT_NE(error.find("runs past the end"), std::string::npos);
}

TEST(BMFontConfiguration, DropsGlyphsWithBadRectsOrPages) {
    // Ids 65 to 68 are A to D: B has a negative width, C names page 3 when page 0 is the one
    // declared, and D stops inside an attribute name after the fields it needs.
    std::string text =
        "common lineHeight=10 base=8 scaleW=16 scaleH=16\npage id=0 file=\"a.png\"\n"
        "char id=65 x=0 y=0 width=4 height=4 page=0\n"
        "char id=66 x=0 y=0 width=-4 height=4 page=0\n"
        "char id=67 x=0 y=0 width=4 height=4 page=3\n"
        "char id=68 x=0 y=0 width=4 height=4 page=0 xadv";  // truncated last line still reads
    BMFontConfiguration font;
    // parse must accept a null error pointer, at least when it succeeds.
    ASSERT_TRUE(BMFontConfiguration::parse(text, &font, nullptr));
    EXPECT_NE(font.glyph('A'), nullptr);
    EXPECT_EQ(font.glyph('B'), nullptr);
    EXPECT_EQ(font.glyph('C'), nullptr);
    EXPECT_NE(font.glyph('D'), nullptr);
}

}  // namespace
}  // namespace stage
