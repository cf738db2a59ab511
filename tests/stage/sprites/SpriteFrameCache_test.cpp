/*
 * Feeds small sprite sheets to the frame cache and checks the frames, the quads and finally the
 * pixels that come out. A sheet is assembled as plist text, written next to its texture in a
 * temporary folder and loaded by path; sprites are then created by frame name. Rotation and
 * trimming are the main concern, since each sheet format stores them differently while the
 * resulting sprite must be the same. The frame cache is shared by the process, so tests that reuse
 * a frame name have to mind what it already holds.
 */
#include "stage/sprites/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include "stage/base/Log.h"
#include "stage/formats/MissingAsset.h"
#include "stage/render/Texture2D.h"
#include "stage/sprites/Sprite.h"
#include "stage/sprites/SpriteFrame.h"
#include "stage/testing/RenderFixtures.h"
#include "tests/stage/fixtures/OffscreenStage.h"
#include "tests/support/TempDir.h"

namespace stage {
namespace {

using fixtures::OffscreenStage;

// Wraps ready-made frame entries in a complete plist. The text is pasted in without escaping, so
// the entries must already be well-formed key and dict pairs. The metadata size stays 256x256 even
// when a test names a smaller texture.
std::string sheet(int format, const std::string& frames, const std::string& texture = "sheet.png") {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
           "</integer><key>textureFileName</key><string>" + texture +
           "</string><key>size</key><string>{256,256}</string></dict></dict></plist>";
}

// The frame rect gives the upright size, 40x60, although the rotated picture covers 60x40 in the
// atlas. The colour rect agrees with the offset: the margins are (50 - 40) / 2 = 5 and (70 - 60) /
// 2 = 5, so it starts at 5 + 3 = 8 from the left and 5 + 2 = 7 from the top.
const char* kFormat2Coin =
    "<key>coin.png</key><dict><key>frame</key><string>{{100,50},{40,60}}</string>"
    "<key>offset</key><string>{3,-2}</string><key>rotated</key><true/>"
    "<key>sourceColorRect</key><string>{{8,7},{40,60}}</string><key>sourceSize</key><string>{50,70}</"
    "string></dict>";

// The same coin in format 3, with one alias. The texture rect gives the size as it lies in the
// atlas, 60x40, so the upright 40x60 has to come from spriteSize.
const char* kFormat3Coin =
    "<key>coin.png</key><dict><key>aliases</key><array><string>coin_alias.png</string></array>"
    "<key>spriteOffset</key><string>{3,-2}</string><key>spriteSize</key><string>{40,60}</string>"
    "<key>spriteSourceSize</key><string>{50,70}</string><key>textureRect</key><string>{{100,50},{60,40}}</"
    "string>"
    "<key>textureRotated</key><true/></dict>";

class SpriteSheetTest : public ::testing::Test {
  protected:
    // Missing assets are logged once per name, so the record is reset to keep an earlier test from
    // silencing a message expected here.
    void SetUp() override {
        Log::addSink(log);
        MissingAsset::reset();
        ASSERT_TRUE(fixtures::writeSolidPng(dir + "sheet.png", 256, 256, 0xFFFFFFFF));
    }
    void TearDown() override { Log::removeSink(log); }
    // Returns the full path, so the call can be passed straight to the cache.
    std::string write(const std::string& name, const std::string& text) {
        fixtures::writeText(dir + name, text);
        return dir + name;
    }
    std::shared_ptr<CaptureLogSink> log = std::make_shared<CaptureLogSink>();
    testsupport::TempDir temp{"sheet", testsupport::TempDir::Writable::No};
    std::string dir = temp.folder();
};

// Checks the coin's geometry, which must be identical whichever format described it.
void expectWorkedExample(Sprite* s) {
    // Untrimmed 50x70, trimmed 40x60 at offset (3,-2): the quad is x 8..48, y 3..63.
    EXPECT_EQ(s->getContentSize(), Size(50, 70));
    Vertex q[4];
    s->getQuad(q);
    // Corners 0 and 3 are bottom-left and top-right, enough to fix the box. Left is (50 - 40) / 2
    // + 3 = 8 and bottom is (70 - 60) / 2 - 2 = 3; adding 40 and 60 gives 48 and 63.
    EXPECT_FLOAT_EQ(q[0].x, 8);
    EXPECT_FLOAT_EQ(q[0].y, 3);
    EXPECT_FLOAT_EQ(q[3].x, 48);
    EXPECT_FLOAT_EQ(q[3].y, 63);
    // Rotated: bottom-left (fx, fy), bottom-right (fx, fy+w), top-left (fx+h, fy), top-right (fx+h, fy+w).
    const float atlas[4][2] = {{100, 50}, {100, 90}, {160, 50}, {160, 90}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Multiplying by 256, the side of the sheet, turns the normalised coordinate back into
        // atlas pixels. With fx = 100, fy = 50, w = 40 and h = 60, the far edges are 160 and 90.
        EXPECT_FLOAT_EQ(q[i].u * 256, atlas[i][0]);
        EXPECT_FLOAT_EQ(q[i].v * 256, atlas[i][1]);
    }
}

TEST_F(SpriteSheetTest, TrimmedRotatedFramesOfFormats2And3LandInTheUntrimmedBox) {
    OffscreenStage stage(16, 16);
    for (int format : {2, 3}) {
        SCOPED_TRACE(format);
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        // Both formats define coin.png, so the cache is emptied to make sure the second pass
        // doesn't look at the first one's frame.
        cache->removeSpriteFrames();
        std::string plist = write("f" + std::to_string(format) + ".plist",
                                  sheet(format, format == 2 ? kFormat2Coin : kFormat3Coin));
        ASSERT_TRUE(cache->addSpriteFramesWithFile(plist));
        SpriteFrame* frame = cache->getSpriteFrameByName("coin.png");
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isRotated());
        EXPECT_EQ(frame->getRectInPixels(), Rect(100, 50, 40, 60));  // format 3: the size of spriteSize
        expectWorkedExample(Sprite::createWithSpriteFrameName("coin.png"));
    }
    // After the loop the cache holds the format 3 sheet, the one that lists the alias.
    EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName("coin_alias.png"), nullptr);
}

TEST_F(SpriteSheetTest, FormatZeroAndOneReadTheirOwnKeys) {
    OffscreenStage stage(16, 16);
    // Format 0 spells the numbers out as separate keys. The original width is negative on purpose,
    // to show that its sign is dropped.
    std::string f0 =
        write("f0.plist", sheet(0,
                                "<key>a.png</key><dict><key>x</key><integer>4</integer><key>y</key>"
                                "<integer>6</integer><key>width</key><integer>10</integer><key>height</key>"
                                "<integer>12</integer><key>offsetX</key><real>1</real><key>offsetY</key>"
                                "<real>0</real><key>originalWidth</key><integer>-14</integer>"
                                "<key>originalHeight</key><integer>12</integer></dict>"));
    // Sets a rotated key that this format does not support; the reader has to ignore it.
    std::string f1 =
        write("f1.plist", sheet(1,
                                "<key>b.png</key><dict><key>frame</key><string>{{1,2},{3,4}}</string>"
                                "<key>offset</key><string>{0,0}</string><key>rotated</key><true/>"
                                "<key>sourceSize</key><string>{5,6}</string></dict>"));
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile(f0));
    ASSERT_TRUE(cache->addSpriteFramesWithFile(f1));
    SpriteFrame* a = cache->getSpriteFrameByName("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getRectInPixels(), Rect(4, 6, 10, 12));
    EXPECT_EQ(a->getOriginalSize(), Size(14, 12));  // absolute value
    SpriteFrame* b = cache->getSpriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->isRotated());  // format 1 has no rotation
    EXPECT_EQ(b->getOriginalSize(), Size(5, 6));
}

TEST_F(SpriteSheetTest, BrokenSheetsFailSoftly) {
    OffscreenStage stage(16, 16);
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    std::string full = sheet(2, kFormat2Coin);
    // Half of the text leaves the plist's elements unclosed, so parsing fails and the whole sheet
    // is refused.
    EXPECT_FALSE(cache->addSpriteFramesWithFile(write("cut.plist", full.substr(0, full.size() / 2))));
    EXPECT_FALSE(cache->addSpriteFramesWithFile(write("noatlas.plist", sheet(2, kFormat2Coin, "gone.png"))));
    EXPECT_FALSE(cache->addSpriteFramesWithFile(dir + "nowhere.plist"));
    EXPECT_TRUE(log->contains("missing asset: " + dir + "nowhere.plist"));
    // One good frame followed by two bad ones: the first lacks a height and the second has letters
    // for numbers. Bad entries are skipped one by one, so the load still succeeds with the coin.
    std::string mixed = std::string(kFormat2Coin) +
                        "<key>bad.png</key><dict><key>frame</key><string>{{1,2},{3}}</string></dict>"
                        "<key>worse.png</key><dict><key>frame</key><string>{{a,b},{c,d}}</string></dict>";
    EXPECT_TRUE(cache->addSpriteFramesWithFile(write("mixed.plist", sheet(2, mixed))));
    EXPECT_TRUE(cache->hasSpriteFrame("coin.png"));
    EXPECT_FALSE(cache->hasSpriteFrame("bad.png"));
    EXPECT_FALSE(cache->hasSpriteFrame("worse.png"));
    EXPECT_TRUE(log->contains("frame bad.png has a bad rect"));
}

TEST_F(SpriteSheetTest, LoadingASheetAgainReusesItsFramesAndTexture) {
    OffscreenStage stage(16, 16);
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    std::string plist = write("again.plist", sheet(2, kFormat2Coin));
    ASSERT_TRUE(cache->addSpriteFramesWithFile(plist));
    SpriteFrame* first = cache->getSpriteFrameByName("coin.png");
    // Counted after the first load, so a second copy of the atlas would raise it.
    size_t textures = TextureCache::getInstance()->getTextureCount();
    ASSERT_TRUE(cache->addSpriteFramesWithFile(plist));
    // Compares pointers, not contents: sprites may already use the first frame, so a reload must
    // not swap it for an equal one.
    EXPECT_EQ(cache->getSpriteFrameByName("coin.png"), first);
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), textures);
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded(plist));
}

TEST_F(SpriteSheetTest, UnknownOrEmptyFrameNamesShowAPlaceholderAndLogOnce) {
    OffscreenStage stage(64, 64);
    ASSERT_TRUE(stage.ok());
    // Two sprites ask for the same unknown name, which must give two sprites but one log line.
    Sprite* a = Sprite::createWithSpriteFrameName("nope.png");
    Sprite* b = Sprite::createWithSpriteFrameName("nope.png");
    // An empty name is reported under a readable label of its own, and still yields a sprite.
    Sprite* c = Sprite::createWithSpriteFrameName("");
    Sprite* d = Sprite::create(dir + "absent.png");
    for (Sprite* s : {a, b, c, d}) ASSERT_NE(s, nullptr);
    EXPECT_EQ(log->count("missing asset: nope.png"), 1u);
    EXPECT_EQ(log->count("missing asset: (empty name)"), 1u);
    EXPECT_EQ(log->count("missing asset: " + dir + "absent.png"), 1u);
    a->setPosition(32, 32);
    stage.scene->addChild(a);
    stage.frame();
    // Probes the spot where the sprite was placed, to show that the placeholder is really drawn
    // and not just a non-null object.
    EXPECT_PIXEL(stage, 32, 32, 0xFF00FFFF);
}

TEST_F(SpriteSheetTest, RotatedFrameShowsUprightPixelForPixel) {
    // A 3x2 sprite ABC/DEF stored turned clockwise as the 2x3 region DA/EB/FC at (1,1).
    const uint32_t A = 0xFF0000FF, B = 0x00FF00FF, C = 0x0000FFFF, D = 0xFFFF00FF, E = 0x00FFFFFF,
                   F = 0xFF00FFFF;
    // Indexed by row, then column. The top row reads D A because a clockwise turn makes the
    // sprite's left column, read from the bottom up, the first row.
    const uint32_t region[3][2] = {{D, A}, {E, B}, {F, C}};
    // The region covers x 1 to 2 and y 1 to 3, so 1 is subtracted for the lookup. The rest is
    // zero, so sampling outside the region would show up as a wrong colour.
    ASSERT_TRUE(fixtures::writePng(dir + "rot.png", 8, 8, [&](int x, int y) {
        return (x >= 1 && x < 3 && y >= 1 && y < 4) ? region[y - 1][x - 1] : 0u;
    }));
    std::string plist =
        write("rot.plist", sheet(2,
                                 "<key>r.png</key><dict><key>frame</key><string>{{1,1},{3,2}}</string>"
                                 "<key>offset</key><string>{0,0}</string><key>rotated</key><true/>"
                                 "<key>sourceSize</key><string>{3,2}</string></dict>",
                                 "rot.png"));
    OffscreenStage stage(64, 64);
    ASSERT_TRUE(stage.ok());
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist));
    for (bool flip : {false, true}) {
        SCOPED_TRACE(flip ? "flipped x" : "upright");
        // Removes the sprite of the previous pass, so the flipped one is not judged by pixels left
        // from the upright one.
        stage.scene->removeAllChildren();
        Sprite* s = Sprite::createWithSpriteFrameName("r.png");
        // Nearest sampling keeps the texels from blending at tenfold size, which the exact colour
        // checks need.
        s->getTexture()->setAliasTexParameters();
        s->setAnchorPoint(Vec2(0, 0));
        s->setPosition(10, 10);
        s->setScale(10);
        s->setFlippedX(flip);
        stage.scene->addChild(s);
        stage.frame();
        const uint32_t upright[2][3] = {{A, B, C}, {D, E, F}};
        for (int sy = 0; sy < 2; ++sy)
            for (int sx = 0; sx < 3; ++sx) {
                // Flipping mirrors the columns: with three of them, column 0 shows what was in
                // column 2, and the middle one stays.
                int shown = flip ? 2 - sx : sx;
                // Each texel covers a 10x10 block starting at (10, 10), and the 5 aims at its
                // centre. Rows are counted from the top but y grows upwards, hence 1 - sy: A, in
                // row 0 and column 0, is probed at (15, 25), and D, below it, at (15, 15).
                EXPECT_PIXEL(stage, 10 + sx * 10 + 5, 10 + (1 - sy) * 10 + 5, upright[sy][shown]);
            }
    }
}

}  // namespace
}  // namespace stage
