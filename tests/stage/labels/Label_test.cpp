/*
 * Checks how a label turns text into placed letters, using a tiny bitmap font written to a
 * temporary folder and an installed TrueType font. The bitmap tests compare letter sprites with
 * positions worked out by hand from the font's metrics. Two tests also draw a frame offscreen and
 * read its pixels. Each test builds its offscreen stage before any label.
 */
#include "stage/labels/Label.h"

#include <gtest/gtest.h>

#include "stage/base/Log.h"
#include "stage/labels/FontCache.h"
#include "stage/scene/LayerColor.h"
#include "stage/sprites/Sprite.h"
#include "stage/testing/RenderFixtures.h"
#include "tests/stage/fixtures/OffscreenStage.h"
#include "tests/support/TempDir.h"

namespace stage {
namespace {

using fixtures::OffscreenStage;

// Holds only A (65), V (86) and g (103), with one kerning pair that pulls V two units towards a
// preceding A. Z is absent, which the missing glyph test relies on.
const char* kFnt =
    "info face=\"Digits\" size=32\n"
    "common lineHeight=32 base=26 scaleW=64 scaleH=32 pages=1 packed=0\n"
    "page id=0 file=\"digits_0.png\"\n"
    "char id=65  x=0  y=0 width=20 height=22 xoffset=0  yoffset=4  xadvance=19 page=0 chnl=15\n"
    "char id=86  x=21 y=0 width=20 height=22 xoffset=-1 yoffset=4  xadvance=18 page=0 chnl=15\n"
    "char id=103 x=42 y=0 width=14 height=20 xoffset=1  yoffset=10 xadvance=15 page=0 chnl=15\n"
    "kerning first=65 second=86 amount=-2\n";

const char* kTtf = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class LabelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fixtures::writeText(dir + "digits.fnt", kFnt);
        fixtures::writeSolidPng(dir + "digits_0.png", 64, 32, 0xFFFFFFFF);
        // Fonts and missing asset records are shared between tests, so both are emptied for the
        // log checks to start fresh.
        FontCache::getInstance().clear();
        MissingAsset::reset();
        Log::addSink(log);
    }
    void TearDown() override { Log::removeSink(log); }
    // Must stay above dir, which is initialised from it.
    testsupport::TempDir temp{"fonts", testsupport::TempDir::Writable::No};
    std::string dir = temp.folder();
    std::shared_ptr<CaptureLogSink> log = std::make_shared<CaptureLogSink>();
};

TEST_F(LabelTest, BitmapFontLaysOutWithOffsetsKerningAndLines) {
    OffscreenStage stage(16, 16);
    Label* label = Label::createWithBMFont(dir + "digits.fnt", "AV\ng");
    ASSERT_NE(label, nullptr);
    // A advances 19, kerning takes 2 and V advances 18, which makes 35; the second line is only 15
    // wide.
    EXPECT_EQ(label->getContentSize(), Size(35, 64));  // widest pen position, two lines of 32
    // Centres are measured from the bottom left. A lies at x 0 + 20 / 2 = 10 and y 64 - 4 - 22 / 2
    // = 49. V starts at pen 17 with offset -1, so 17 - 1 + 10 = 26. The g is at x 1 + 7 = 8 and y
    // 64 - 32 - 10 - 10 = 12.
    struct Expect {
        int index;
        Vec2 centre;
        Size size;
    } letters[] = {
        {0, Vec2(10, 49), Size(20, 22)}, {1, Vec2(26, 49), Size(20, 22)}, {2, Vec2(8, 12), Size(14, 20)}};
    for (const Expect& e : letters) {
        SCOPED_TRACE(e.index);
        Sprite* letter = label->getLetter(e.index);
        ASSERT_NE(letter, nullptr);
        EXPECT_EQ(letter->getPosition(), e.centre);
        EXPECT_EQ(letter->getContentSize(), e.size);
    }
    // The line break takes no index, so g is letter 2 and there is no letter 3.
    EXPECT_EQ(label->getLetter(3), nullptr);
    label->setAlignment(TextHAlignment::RIGHT);  // line 1 (15 wide) moves by 35 - 15
    EXPECT_EQ(label->getLetter(2)->getPosition(), Vec2(28, 12));
}

TEST_F(LabelTest, MissingGlyphsAreSkippedAndLoggedOnce) {
    OffscreenStage stage(16, 16);
    Label* label = Label::createWithBMFont(dir + "digits.fnt", "AZA");
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->getLetter(0), nullptr);
    EXPECT_EQ(label->getLetter(1), nullptr);
    // A missing glyph still keeps its index, so the second A is letter 2.
    EXPECT_EQ(label->getLetter(2)->getPosition().x, 19 + 10);  // the missing glyph takes no room
    label->setString("ZZ");
    // Z was asked for three times over two strings, yet is reported once.
    EXPECT_EQ(log->count("has no glyph U+005A"), 1u);
}

TEST_F(LabelTest, SwitchingFontsKeepsTheTextAndLettersKeepTheirAnimations) {
    OffscreenStage stage(16, 16);
    Label* label = Label::create();
    label->setString("AV");
    // Without a font the text is kept but measures nothing; setting the font lays it out.
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    ASSERT_TRUE(label->setBMFontFilePath(dir + "digits.fnt"));
    EXPECT_EQ(label->getString(), "AV");
    EXPECT_EQ(label->getContentSize().width, 35);
    Sprite* a = label->getLetter(0);
    a->setScale(2);
    label->setString("AA");
    EXPECT_EQ(label->getLetter(0), a);  // the same sprite, still scaled
    EXPECT_FLOAT_EQ(a->getScale(), 2);
    // A font that cannot be loaded is reported by the return value as well as in the log.
    EXPECT_FALSE(label->setBMFontFilePath(dir + "missing.fnt"));
    EXPECT_TRUE(log->contains("missing asset: " + dir + "missing.fnt"));
}

TEST_F(LabelTest, ContentScaleFactorDividesBitmapMetrics) {
    OffscreenStage stage(16, 16);
    Director::getInstance()->setContentScaleFactor(0.5f);
    Label* label = Label::createWithBMFont(dir + "digits.fnt", "AV\ng");
    // The sizes at factor 1 are divided by 0.5: 35 x 64 becomes 70 x 128, and the 20 x 22 letter
    // becomes 40 x 44.
    EXPECT_EQ(label->getContentSize(), Size(70, 128));
    EXPECT_EQ(label->getLetter(0)->getContentSize(), Size(40, 44));
}

TEST_F(LabelTest, BitmapLettersFadeWithTheirLabel) {
    OffscreenStage stage(100, 100);
    ASSERT_TRUE(stage.ok());
    Label* label = Label::createWithBMFont(dir + "digits.fnt", "A");
    label->setPosition(50, 50);
    label->setColor(Color3B(255, 0, 0));
    label->setOpacity(128);
    stage.scene->addChild(label);
    EXPECT_EQ(label->getLetter(0)->getDisplayedOpacity(), 128);
    stage.frame();
    // The font page is solid white, so the pixel shows the label's red at 128 of 255, which is
    // 0x80, over black.
    EXPECT_PIXEL(stage, 50, 50, 0x800000FF);
}

TEST_F(LabelTest, TrueTypeTextHasColourOutlineAndSize) {
    OffscreenStage stage(300, 100);
    ASSERT_TRUE(stage.ok());
    // A white background keeps both the fill and the outline colour distinct from what lies behind
    // them.
    stage.scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    Label* plain = Label::createWithTTF("Hg", kTtf, 40);
    ASSERT_NE(plain, nullptr);
    Size size = plain->getContentSize();
    EXPECT_GT(size.width, 40);
    EXPECT_GT(size.height, 40);
    EXPECT_LT(size.height, 60);
    Label* outlined = Label::createWithTTF("Hg", kTtf, 40);
    outlined->enableOutline(Color4B(151, 55, 14, 255), 4);
    // An outline of 4 adds to both sides, hence 8.
    EXPECT_FLOAT_EQ(outlined->getContentSize().width, size.width + 8);
    outlined->setTextColor(Color4B(253, 241, 67, 255));
    outlined->setPosition(150, 50);
    stage.scene->addChild(outlined);
    stage.frame();
    // Counts pixels near each colour in an 80 x 40 window around the label's position. Exact
    // positions would depend on how the font is rasterised, and blended edge pixels match neither
    // colour.
    int fill = 0, edge = 0;
    for (int y = 30; y < 70; ++y)
        for (int x = 110; x < 190; ++x) {
            uint32_t c = stage.at(x + 0.5f, y + 0.5f);
            fill += fixtures::near(c, 0xFDF143FF, 10);
            edge += fixtures::near(c, 0x97370EFF, 10);
        }
    EXPECT_GT(fill, 50);
    EXPECT_GT(edge, 50);
}

TEST_F(LabelTest, AMissingTrueTypeFontIsLoggedAndAFallbackDraws) {
    OffscreenStage stage(16, 16);
    Label* label = Label::createWithTTF("x", dir + "arial.ttf", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(log->contains("missing asset: " + dir + "arial.ttf"));
    // The label is still usable: it has a width although its font file does not exist.
    EXPECT_GT(label->getContentSize().width, 0);
}

}  // namespace
}  // namespace stage
