/*
 * Checks how Image decodes encoded bytes, takes raw pixels, writes files and premultiplies alpha.
 * Encoded input comes from a PNG built in memory; saved copies go to a temporary folder and the
 * JPEG is read back through FileUtils and decoded by a second Image. Each Image is made with new
 * and given up with release(). Pixels are compared as 0xRRGGBBAA numbers.
 */
#include "stage/render/Image.h"

#include <gtest/gtest.h>

#include "stage/platform/FileUtils.h"
#include "stage/testing/RenderFixtures.h"
#include "tests/support/TempDir.h"

namespace stage {
namespace {

TEST(Image, DecodesBytesReportsTheFormatAndSavesPngAndJpeg) {
    std::vector<uint8_t> png = fixtures::pngBytes(6, 4, 0x336699FF);
    auto* image = new Image();
    ASSERT_TRUE(image->initWithImageData(png.data(), png.size()));
    EXPECT_EQ(image->getFileType(), Image::Format::PNG);
    // The numbers behind the formats are pinned as well as the names: PNG is 1 here and JPG is 0
    // below.
    EXPECT_EQ(static_cast<int>(image->getFileType()), 1);
    EXPECT_EQ(image->getWidth(), 6);
    EXPECT_EQ(image->getPixel(5, 3), 0x336699FFu);
    testsupport::TempDir temp{"image", testsupport::TempDir::Writable::No};
    std::string dir = temp.folder();
    // The extension alone picks the encoder: the same image goes out twice, and the .jpg copy must
    // decode as JPG.
    ASSERT_TRUE(image->saveToFile(dir + "copy.jpg"));
    ASSERT_TRUE(image->saveToFile(dir + "copy.png"));
    std::vector<uint8_t> jpeg = FileUtils::getInstance().getDataFromFile(dir + "copy.jpg");
    auto* back = new Image();
    ASSERT_TRUE(back->initWithImageData(jpeg.data(), jpeg.size()));
    EXPECT_EQ(back->getFileType(), Image::Format::JPG);
    EXPECT_EQ(static_cast<int>(back->getFileType()), 0);
    EXPECT_EQ(back->getHeight(), 4);
    back->release();
    image->release();
}

TEST(Image, RefusesWhatIsNotAnImage) {
    auto* image = new Image();
    const uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_FALSE(image->initWithImageData(junk, sizeof junk));
    EXPECT_EQ(image->getFileType(), Image::Format::UNKNOWN);
    EXPECT_FALSE(image->initWithImageData(nullptr, 0));
    std::vector<uint8_t> png = fixtures::pngBytes(4, 4, 0xFFFFFFFF);
    // Half the bytes still begin with a valid PNG signature, so the refusal has to come from
    // decoding, not from detecting the format.
    png.resize(png.size() / 2);  // truncated
    EXPECT_FALSE(image->initWithImageData(png.data(), png.size()));
    EXPECT_FALSE(image->initWithImageFile("/nonexistent/x.png"));
    EXPECT_FALSE(image->saveToFile("/nonexistent/dir/x.png"));
    image->release();
}

TEST(Image, PremultipliesInPlaceOnce) {
    const uint8_t rgba[] = {200, 100, 50, 128};
    auto* image = new Image();
    ASSERT_TRUE(image->initWithRawData(rgba, 1, 1));
    image->premultiplyAlpha();
    image->premultiplyAlpha();
    // Each colour becomes colour * 128 / 255: 200 gives 100 (0x64), 100 gives 50 (0x32), 50 gives
    // 25 (0x19), and alpha stays 0x80. A second multiplication would halve them again, to about
    // 50, 25 and 12.
    EXPECT_EQ(image->getPixel(0, 0), 0x64321980u);
    EXPECT_TRUE(image->isPremultipliedAlpha());
    image->release();
}

}  // namespace
}  // namespace stage
