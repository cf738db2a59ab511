/*
 * Runs short property lists through the plist parser and then through ParticleConfig::fromPlist,
 * checking the values read, the defaults for absent keys and the input that is refused. The shared
 * helper requires the XML itself to parse, so a refusal comes from the particle rules and not from
 * broken markup. Embedded images are covered both as bad data and as a full round trip.
 */
#include "stage/particles/ParticleConfig.h"

#include <gtest/gtest.h>

#include "stage/formats/PlistParser.h"
#include "stage/testing/RenderFixtures.h"

namespace stage {
namespace {

// Wraps the keys in a document and a root dictionary, so each case lists only what it is about.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

// Returns the config even when it was refused, so callers that expect success must check ok first.
// Both pointers may be left out; the error text then goes to a local string.
ParticleConfig parsed(const std::string& body, bool* ok = nullptr, std::string* error = nullptr) {
    PlistValue root;
    std::string scratch;
    EXPECT_TRUE(PlistParser::parse(plist(body), &root, &scratch)) << scratch;
    ParticleConfig c;
    bool result = ParticleConfig::fromPlist(root, &c, error ? error : &scratch);
    if (ok) *ok = result;
    return c;
}

TEST(ParticleConfig, ReadsGravityModeWithSloppyTypes) {
    bool ok = false;
    // Whole numbers arrive as reals, a number as a string and a flag as an integer; each must
    // convert to its field's type.
    ParticleConfig c = parsed(
        "<key>maxParticles</key><real>50.000000</real>"
        "<key>emitterType</key><real>0</real>"
        "<key>duration</key><real>-1.000000</real>"
        "<key>particleLifeSpan</key><real>2</real>"
        "<key>gravityy</key><string>-3000</string>"
        "<key>startParticleSize</key><real>128</real><key>startParticleSizeVariance</key><real>32</real>"
        "<key>finishParticleSize</key><real>-1</real>"
        "<key>startColorRed</key><real>1</real><key>startColorAlpha</key><real>0.5</real>"
        "<key>sourcePositionVariancex</key><real>1920</real>"
        "<key>blendFuncSource</key><real>770</real><key>blendFuncDestination</key><integer>1</integer>"
        "<key>rotationIsDir</key><integer>1</integer>"
        "<key>textureFileName</key><string>coin.png</string>",
        &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(c.mode, ParticleConfig::Mode::Gravity);
    EXPECT_EQ(c.maxParticles, 50);
    EXPECT_FLOAT_EQ(c.duration, -1);
    EXPECT_FLOAT_EQ(c.life, 2);  // the capital-S spelling is the same key
    // 50 particles over a life of 2 seconds.
    EXPECT_FLOAT_EQ(c.emissionRate(), 25);
    EXPECT_FLOAT_EQ(c.gravity.y, -3000);
    EXPECT_FLOAT_EQ(c.startSizeVar, 32);
    EXPECT_FLOAT_EQ(c.endSize, -1);
    EXPECT_FLOAT_EQ(c.startColor.a, 0.5f);
    EXPECT_FLOAT_EQ(c.posVar.x, 1920);
    EXPECT_EQ(c.blendSrc, 770);
    EXPECT_EQ(c.blendDst, 1);
    EXPECT_TRUE(c.rotationIsDir);
    EXPECT_FLOAT_EQ(c.yCoordFlipped, 1);  // absent means no change
    EXPECT_EQ(c.textureFileName, "coin.png");
}

TEST(ParticleConfig, MissingKeysReadAsZeroAndNothingIsEmitted) {
    bool ok = false;
    ParticleConfig c = parsed("<key>emitterType</key><integer>1</integer>", &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(c.mode, ParticleConfig::Mode::Radius);
    EXPECT_EQ(c.maxParticles, 0);
    EXPECT_FLOAT_EQ(c.life, 0);
    // Both capacity and life are zero here, and the rate must come out as 0, not as the undefined
    // result of 0 / 0.
    EXPECT_FLOAT_EQ(c.emissionRate(), 0);  // no capacity, nothing to emit
    // Not every absent key reads as zero: the duration is -1 and the blend factors are 770 and
    // 771.
    EXPECT_FLOAT_EQ(c.duration, -1);
    EXPECT_EQ(c.blendSrc, 770);
    EXPECT_EQ(c.blendDst, 771);
    EXPECT_TRUE(c.textureFileName.empty());
}

TEST(ParticleConfig, RefusesBadEmitterTypesCapacitiesAndEmbeddedImages) {
    // The image cases carry a valid capacity of 1, so only the image can be the cause of the
    // refusal. The last case has neither an emitter type nor a capacity, just the keys of a sprite
    // sheet.
    struct Case {
        const char* name;
        std::string body;
    } cases[] = {
        {"emitter type 2", "<key>emitterType</key><integer>2</integer>"},
        {"negative capacity", "<key>maxParticles</key><integer>-5</integer>"},
        {"huge capacity", "<key>maxParticles</key><integer>999999999</integer>"},
        {"image not base64",
         "<key>maxParticles</key><integer>1</integer><key>textureImageData</key><string>!!!!</string>"},
        {"image not gzip",
         "<key>maxParticles</key><integer>1</integer><key>textureImageData</key><string>SGVsbG8=</string>"},
        {"no emitter key", "<key>frames</key><dict/><key>metadata</key><dict/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as true, so the check below passes only if the refusal was really written.
        bool ok = true;
        std::string error;
        parsed(c.body, &ok, &error);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(error.empty());
    }
    PlistValue notDict = PlistValue::array({});
    ParticleConfig c;
    // A root that is not a dictionary is refused too, and the caller may pass no place for the
    // error text.
    EXPECT_FALSE(ParticleConfig::fromPlist(notDict, &c, nullptr));
}

TEST(ParticleConfig, InflatesAnEmbeddedGzipImage) {
    std::vector<uint8_t> png = fixtures::pngBytes(4, 4, 0xffffffff);
    std::string data = fixtures::base64(fixtures::gzip(png));
    bool ok = false;
    ParticleConfig c = parsed(
        "<key>maxParticles</key><integer>1</integer><key>textureImageData</key><string>" + data + "</string>",
        &ok);
    ASSERT_TRUE(ok);
    // The field holds the unzipped PNG file byte for byte, not decoded pixels.
    EXPECT_EQ(c.textureImageData, png);
}

}  // namespace
}  // namespace stage
