/*
 * Checks how the layout is fitted to devices of other shapes, and where resources are then
 * searched for. A test sets a frame size on the director, lets setResolution derive the design
 * size from it, and reads back the offsets and scales that follow. The frame size has to be set
 * first, because the calculation starts from it.
 */
#include "stage/scene/Director.h"
#include "tests/utils/UtilFixture.h"
#include "utils/Util.h"

namespace {

class UtilPlacement : public UtilFixture {
  protected:
    void useDevice(float w, float h) { harness.director()->setFrameSize(w, h); }
};

TEST_F(UtilPlacement, DesignSizeFollowsTheDeviceAspectAroundTheFixedArea) {
    struct Case {
        float deviceW, deviceH;
        float designW, designH;
        float offsetX, offsetY;
        float scaleX, scaleY;
    };
    // The layout is 1920 x 1280, an aspect of 1.5. A 1920 x 1080 device is wider, so the width
    // becomes 1280 * 1920 / 1080 = 2275.56; the offset is half the extra, 355.56 / 2 = 177.78, and
    // the scale is 2275.56 / 1920 = 1.185. On 1024 x 768 the height grows instead: 1920 * 768 /
    // 1024 = 1440, with offset 80 and scale 1.125.
    const Case cases[] = {
        {1920, 1080, 2275.5556f, 1280, 177.7778f, 0, 1.185185f, 1},  // wider: the height stays fixed
        {1024, 768, 1920, 1440, 0, 80, 1, 1.125f},                   // 4:3: the width stays fixed
        {960, 640, 1920, 1280, 0, 0, 1, 1},                          // the layout's own aspect
        {2400, 1080, 2844.4444f, 1280, 462.2222f, 0, 1.481481f, 1},
        {0, 0, 1920, 1280, 0, 0, 1, 1},  // no frame yet: the layout size, not NaN
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.deviceW) + " x " + std::to_string(c.deviceH));
        useDevice(c.deviceW, c.deviceH);
        Util::setResolution();
        const stage::Size design = harness.director()->getDesignResolutionSize();
        EXPECT_NEAR(design.width, c.designW, 0.01f);
        EXPECT_NEAR(design.height, c.designH, 0.01f);
        EXPECT_EQ(harness.director()->getResolutionPolicy(), stage::ResolutionPolicy::SHOW_ALL);
        EXPECT_NEAR(Util::offsetX(), c.offsetX, 0.01f);
        EXPECT_NEAR(Util::offsetY(), c.offsetY, 0.01f);
        EXPECT_NEAR(Util::scaleX(), c.scaleX, 1e-4f);
        EXPECT_NEAR(Util::scaleY(), c.scaleY, 1e-4f);
        EXPECT_FLOAT_EQ(Util::scale(), std::max(c.scaleX, c.scaleY));
        // With the matched aspect the whole design area is visible, without borders.
        EXPECT_NEAR(harness.director()->getVisibleSize().width, c.designW, 0.01f);
    }
}

TEST_F(UtilPlacement, ResolutionIsLogged) {
    useDevice(1920, 1080);
    Util::setResolution();
    EXPECT_TRUE(logs->contains(">>device resolution, width:1920.0, height:1080.0"));
    EXPECT_TRUE(logs->contains(">>design resolution, width:2275.6, height:1280.0, scale:1.185185"));
    EXPECT_TRUE(logs->contains(">>fix width:1920.000000, fix height:1280.000000"));
    // The match is on part of the text, so the later digits, which depend on float rounding, are
    // left out.
    EXPECT_TRUE(logs->contains(">>offsetx:177.77"));
    EXPECT_TRUE(logs->contains("offsety:0.000000, scale:1.185185"));
}

TEST_F(UtilPlacement, ReplacedLayoutSizesAreHonoured) {
    const float savedW = kFIXED_WIDTH, savedH = kFIXED_HEIGHT;
    kFIXED_WIDTH = 960;
    kFIXED_HEIGHT = 640;
    useDevice(1920, 1080);
    Util::setResolution();
    EXPECT_NEAR(harness.director()->getDesignResolutionSize().width, 1137.7778f, 0.01f);
    EXPECT_NEAR(Util::offsetX(), 88.8889f, 0.01f);
    // The layout sizes are globals that the fixture does not restore. The checks above are
    // EXPECTs, which carry on after a failure, so these lines still run and later tests see the
    // usual size.
    kFIXED_WIDTH = savedW;
    kFIXED_HEIGHT = savedH;
}

TEST_F(UtilPlacement, ResourcesUseTheLowResolutionSetAndTheSoundAndParticleFolders) {
    EXPECT_TRUE(Util::isSD());
    EXPECT_FALSE(Util::allowHLE());
    // Starting from an empty list makes the three entries below exactly those that setResouces
    // adds, in its order.
    stage::FileUtils::getInstance().setSearchPaths({});
    Util::setResouces();
    EXPECT_FLOAT_EQ(harness.director()->getContentScaleFactor(), 0.5f);
    const std::vector<std::string> paths = stage::FileUtils::getInstance().getSearchPaths();
    ASSERT_EQ(paths.size(), 3u);
    const char* expected[] = {"sd", "sfx", "psx"};
    for (size_t i = 0; i < 3; ++i) {
        std::string path = paths[i];
        while (!path.empty() && path.back() == '/') path.pop_back();
        // Only the end of each path is compared, since the entries may carry a leading folder or a
        // closing slash.
        EXPECT_EQ(path.substr(path.size() - std::string(expected[i]).size()), expected[i]) << paths[i];
    }
    // No device size was set in this test, so the width is that of the harness, 1920.
    EXPECT_TRUE(logs->contains(">>desgin width:1920.000000, device width:1920.0, issd:1"));
}

}  // namespace
