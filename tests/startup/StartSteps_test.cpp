// The application's start-up steps: options, counters, sound, texture key, search paths, the
// foreground advertisement.
#include "GameApplication.h"
#include "StartupFixture.h"
#include "brimvale/settings.h"
#include "stage/app/Application.h"
#include "stage/render/TextureCache.h"
#include "utils/TextureKey.h"
#include "utils/Util.h"

namespace {

using StartSteps = StartupFixture;

// sound_on starts as false and must still be false afterwards, which shows that a stored choice
// survives the defaults, while music_on and notify_on, not set here, come out true.
TEST_F(StartSteps, SetAllOnStartWritesTheOptionsCountsTheStartAndSetsTheScreenUp) {
    defaults()->setBoolForKey("sound_on", false);
    stage::Application::setKeepScreenOn(false);
    stage::TextureCache::getInstance()->setDecryptionKey({});
    harness.director()->setFrameSize(1024, 768);
    Util::setAllOnStart();
    // The fallbacks in these reads differ from the expected values, so a key that was not written
    // fails.
    EXPECT_TRUE(defaults()->getBoolForKey("music_on", false));
    EXPECT_FALSE(defaults()->getBoolForKey("sound_on", true));
    EXPECT_TRUE(defaults()->getBoolForKey("notify_on", false));
    EXPECT_EQ(defaults()->getIntegerForKey("reboots", 0), 1);
    EXPECT_EQ(defaults()->getIntegerForKey("rate_counter", 0), 1);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.f);
    EXPECT_TRUE(stage::Application::isKeepScreenOn());
    TextureKey::Words words{};
    ASSERT_TRUE(TextureKey::parse(brimvale::settings::kTextureKey, &words));
    EXPECT_EQ(stage::TextureCache::getInstance()->getDecryptionKey(), words);
    // The 1024 by 768 frame is 4:3, and 1440 is the height of a 1920 wide layout of that shape.
    EXPECT_FLOAT_EQ(harness.director()->getDesignResolutionSize().height, 1440.f);
    EXPECT_FLOAT_EQ(harness.director()->getContentScaleFactor(), 0.5f);
    const auto paths = stage::FileUtils::getInstance().getSearchPaths();
    for (const char* path : {"sd", "sfx", "psx"})
        EXPECT_NE(std::find_if(paths.begin(), paths.end(),
                               [&](const std::string& p) { return p.find(path) != std::string::npos; }),
                  paths.end())
            << path;
}

TEST_F(StartSteps, SetAllOnStartExReplacesTheLayoutArea) {
    // setAllOnStartEx overwrites these globals, so they are saved here and put back at the end for
    // later tests. The checks between are EXPECT, because a failing ASSERT would return before the
    // restore.
    const float width = kFIXED_WIDTH, height = kFIXED_HEIGHT;
    // Frame and layout area are both 4:3, so the area fills the frame and leaves no vertical
    // offset.
    harness.director()->setFrameSize(2048, 1536);
    Util::setAllOnStartEx(1024, 768);
    EXPECT_FLOAT_EQ(kFIXED_WIDTH, 1024.f);
    EXPECT_FLOAT_EQ(harness.director()->getDesignResolutionSize().width, 1024.f);
    EXPECT_FLOAT_EQ(Util::offsetY(), 0.f);
    kFIXED_WIDTH = width;
    kFIXED_HEIGHT = height;
}

TEST_F(StartSteps, SoundSettingsSetTheVolumes) {
    struct Case {
        bool sound, music;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        // Both switches are written in each case, so nothing carries over from the case before.
        defaults()->setBoolForKey("sound_on", c.sound);
        defaults()->setBoolForKey("music_on", c.music);
        GameApplication::applySoundSettings();
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.sound ? 1.f : 0.f) << c.sound << c.music;
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.music ? 1.f : 0.f) << c.sound << c.music;
    }
}

TEST_F(StartSteps, TheForegroundAsksForAnAdvertisementOnlyWhilePauseAdsIsSet) {
    GameApplication::showForegroundAd();  // absent counts as set
    // ASSERT, because the next line indexes the first message sent.
    ASSERT_EQ(host->count("showCBADs"), 1u);
    EXPECT_EQ(host->sent("showCBADs")[0].params["location"].asString(), "Pause");
    defaults()->setBoolForKey("pause_ads", false);
    GameApplication::showForegroundAd();
    EXPECT_EQ(host->count("showCBADs"), 1u);
    EXPECT_TRUE(logs->contains(">>need show ads:0"));
}

TEST(TextureKey, IsSixteenBytesOrThirtyTwoHexDigits) {
    struct Case {
        std::string text;
        bool ok;
        TextureKey::Words words;
    };
    // Sixteen characters are taken as bytes, four to a word with the first highest: "0123" gives
    // 0x30313233. Thirty-two digits are read as hex of either case, eight to a word. Lengths of 12
    // and 17 are refused, and so is a g among 32.
    const std::vector<Case> cases = {
        {"0123456789abcdef", true, {0x30313233, 0x34353637, 0x38396162, 0x63646566}},
        {"000102030405060708090A0b0c0d0e0f", true, {0x00010203, 0x04050607, 0x08090a0b, 0x0c0d0e0f}},
        {"brimvale-tex", false, {}},
        {"0123456789abcdef0", false, {}},
        {"000102030405060708090a0b0c0d0e0g", false, {}},
        {"", false, {}}};
    for (const Case& c : cases) {
        TextureKey::Words words{};
        EXPECT_EQ(TextureKey::parse(c.text, &words), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(words, c.words) << c.text;
        }
    }
}

}  // namespace
