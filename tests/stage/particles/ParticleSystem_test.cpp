/*
 * Steps particle emitters frame by frame and checks how many particles live, where they are and
 * when emission ends. Sixty frames make one second, so the frame counts below translate directly
 * into ages and distances. Most tests start from one endless gravity configuration and change a
 * few fields, then attach the emitter to a running scene, which is what advances it. Others load
 * emitters from files, including broken ones, and the last draws one and reads its pixels.
 */
#include "stage/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "stage/base/Log.h"
#include "stage/formats/PlistParser.h"
#include "stage/render/Texture2D.h"
#include "stage/scene/Scene.h"
#include "stage/testing/Harness.h"
#include "stage/testing/RenderFixtures.h"
#include "tests/stage/fixtures/OffscreenStage.h"
#include "tests/support/TempDir.h"

#include "tests/support/ErrorLines.h"

namespace stage {
namespace {

// The baseline emits without end: 50 particles living 2 seconds each, with no variance and no
// movement unless a test adds some.
ParticleConfig gravityConfig() {
    ParticleConfig c;
    c.maxParticles = 50;
    c.life = 2;
    c.duration = -1;
    c.startSize = 10;
    c.endSize = -1;
    c.startColor = {1, 1, 1, 1};
    c.endColor = {1, 1, 1, 1};
    return c;
}

class ParticleSystemTest : public ::testing::Test {
  protected:
    // Declared before the scene so that the harness exists when Scene::create() runs.
    testing::Harness harness{Size(400, 400)};
    Scene* scene = Scene::create();
    void SetUp() override { harness.runScene(scene); }
    // The emitter must be in the running scene, since stepFrames() advances it through there.
    ParticleSystem* add(const ParticleConfig& c) {
        ParticleSystem* p = ParticleSystem::createWithConfig(c);
        scene->addChild(p);
        return p;
    }
};

TEST_F(ParticleSystemTest, EmitsMaxParticlesOverLifeEachSecond) {
    ParticleSystem* p = add(gravityConfig());  // 50 / 2 s = 25 per second
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 25);
    harness.stepFrames(60);
    // One second at 25 per second; the last particle may fall just short of being due.
    EXPECT_GE(p->getParticleCount(), 24u);
    EXPECT_LE(p->getParticleCount(), 25u);
    harness.stepFrames(240);  // full: no more than the capacity, and no credit piles up
    // Five seconds have passed and 125 particles have come due, but each dies after 2 seconds, so
    // the pool stays close to its 50.
    EXPECT_LE(p->getParticleCount(), 50u);
    EXPECT_GE(p->getParticleCount(), 48u);
}

TEST_F(ParticleSystemTest, DurationStopsEmissionAndLivingParticlesFinish) {
    ParticleConfig c = gravityConfig();
    c.duration = 0.5f;
    ParticleSystem* p = add(c);
    // 40 frames are 0.67 s, past the duration of 0.5 s. About 25 x 0.5 = 12 particles were born by
    // then.
    harness.stepFrames(40);
    EXPECT_FALSE(p->isActive());
    size_t alive = p->getParticleCount();
    EXPECT_GT(alive, 10u);
    harness.stepFrames(30);
    EXPECT_EQ(p->getParticleCount(), alive);  // no new ones, none dead yet (life 2 s)
    // 220 frames are 3.67 s in all, while the last particle, born by 0.5 s, dies by about 2.5 s.
    harness.stepFrames(150);
    EXPECT_EQ(p->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, ADurationSetLaterIsHonouredAndResetRestarts) {
    ParticleSystem* p = add(gravityConfig());
    p->setDuration(1.0f);
    // 70 frames are 1.17 s, beyond the new duration of 1 s.
    harness.stepFrames(70);
    EXPECT_FALSE(p->isActive());
    // Resetting drops the living particles and emits again, while stopSystem() below only ends
    // emission and leaves them alive.
    p->resetSystem();
    EXPECT_TRUE(p->isActive());
    EXPECT_EQ(p->getParticleCount(), 0u);
    harness.stepFrames(10);
    EXPECT_GT(p->getParticleCount(), 0u);
    p->stopSystem();
    size_t alive = p->getParticleCount();
    // The oldest particle is about 0.33 s old by now, far from its 2 s, so an unchanged count
    // means that none were added.
    harness.stepFrames(10);
    EXPECT_EQ(p->getParticleCount(), alive);
}

TEST_F(ParticleSystemTest, AutoRemoveTakesTheEmitterAwayOnceFinished) {
    ParticleConfig c = gravityConfig();
    c.duration = 0.1f;
    c.life = 0.2f;
    ParticleSystem* p = add(c);
    p->setAutoRemoveOnFinish(true);
    // At 0.17 s emission has ended, but particles born up to 0.1 s live for another 0.2 s, so the
    // emitter has to stay.
    harness.stepFrames(10);
    EXPECT_EQ(p->getParent(), scene);
    harness.stepFrames(30);
    // Asked of the scene and not of p, since the removed emitter may no longer exist.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, RadiusModeStartsOnTheLeftAndTurnsCounterClockwise) {
    ParticleConfig r = gravityConfig();
    r.mode = ParticleConfig::Mode::Radius;
    r.maxParticles = 1;
    r.life = 10;
    r.startRadius = 50;
    // The later check shows that -1 keeps the start radius. Shrinking towards -1 over 10 s would
    // leave about 45 after one second, outside the tolerance of 4.
    r.endRadius = -1;
    r.rotatePerSecond = 90;
    r.posVar = {100, 100};  // ignored in radius mode
    ParticleSystem* p = add(r);
    // One particle over 10 s would be a rate of 0.1 per second; 60 per second gives a birth within
    // the first frames.
    p->setEmissionRate(60);
    harness.stepFrames(2);
    ASSERT_EQ(p->getParticleCount(), 1u);
    // Two frames at 90 degrees per second turn it by at most 3 degrees, about 2.6 units at radius
    // 50, which the tolerance allows.
    EXPECT_TRUE(p->getParticlePosition(0).fuzzyEquals(Vec2(-50, 0), 4.f))
        << p->getParticlePosition(0).x << "," << p->getParticlePosition(0).y;  // theta 0: left of the emitter
    harness.stepFrames(60);  // a quarter turn later: below it
    EXPECT_TRUE(p->getParticlePosition(0).fuzzyEquals(Vec2(0, -50), 4.f))
        << p->getParticlePosition(0).x << "," << p->getParticlePosition(0).y;
}

TEST_F(ParticleSystemTest, GravityAcceleratesAndPositionVarianceSpreadsTheBirthPlace) {
    ParticleConfig g = gravityConfig();
    // 100 particles over 5 s make 20 per second, so about 40 exist after 2 s and none has died
    // yet.
    g.maxParticles = 100;
    g.life = 5;
    g.gravity = {0, -100};
    // With no vertical variance, any height below zero comes from gravity alone.
    g.posVar = {100, 0};
    ParticleSystem* p = add(g);
    harness.stepFrames(120);
    ASSERT_GT(p->getParticleCount(), 30u);
    float widest = 0;
    for (size_t i = 0; i < p->getParticleCount(); ++i) {
        Vec2 pos = p->getParticlePosition(i);
        EXPECT_LE(std::fabs(pos.x), 100.f);
        widest = std::max(widest, std::fabs(pos.x));
        EXPECT_LE(pos.y, 0.f);
    }
    // With about 40 births spread evenly over -100 to 100, the chance that all of them land within
    // 60 of the centre is 0.6 to the power 40, practically none.
    EXPECT_GT(widest, 60.f);
    // The first particle has fallen about g t^2 / 2 = 200 after 2 s (explicit Euler, a little more).
    float lowest = 0;
    // The oldest particle has fallen furthest, so the minimum picks it out.
    for (size_t i = 0; i < p->getParticleCount(); ++i) lowest = std::min(lowest, p->getParticlePosition(i).y);
    EXPECT_NEAR(lowest, -200.f, 6.f);
}

TEST_F(ParticleSystemTest, TotalParticlesResizesThePool) {
    ParticleSystem* p = add(gravityConfig());
    harness.stepFrames(60);
    p->setTotalParticles(10);
    // About 25 were alive, so shrinking the pool drops the surplus at once instead of letting it
    // die off.
    EXPECT_EQ(p->getParticleCount(), 10u);
    harness.stepFrames(60);
    EXPECT_LE(p->getParticleCount(), 10u);
}

TEST_F(ParticleSystemTest, MissingOrBrokenFilesGiveNoEmitter) {
    // Set before the loads; the text belongs to the second file, whose emitter type is 7.
    testsupport::expectErrorLine("is neither 0 (gravity) nor 1 (radius)");
    EXPECT_EQ(ParticleSystem::create("no-such-particles.plist"), nullptr);
    testsupport::TempDir temp{"psx", testsupport::TempDir::Writable::No};
    std::string dir = temp.folder();
    fixtures::writeText(dir + "bad.plist",
                        "<plist><dict><key>emitterType</key><integer>7</integer></dict></plist>");
    EXPECT_EQ(ParticleSystem::create(dir + "bad.plist"), nullptr);
}

TEST_F(ParticleSystemTest, APlistThatIsNotAParticleFileIsRefusedWithAnError) {
    testsupport::expectErrorLine("not a particle file");
    auto logs = std::make_shared<CaptureLogSink>();
    Log::addSink(logs);
    testsupport::TempDir temp{"psx-sheet", testsupport::TempDir::Writable::No};
    std::string dir = temp.folder();
    // Well-formed XML with the keys of a sprite sheet and none of a particle file.
    fixtures::writeText(dir + "sheet.plist",
                        "<plist><dict><key>frames</key><dict/><key>metadata</key><dict>"
                        "<key>format</key><integer>2</integer></dict></dict></plist>");
    EXPECT_EQ(ParticleSystem::create(dir + "sheet.plist"), nullptr);
    Log::removeSink(logs);
    // The refusal is logged once and not repeated by the layers it passes through.
    ASSERT_EQ(logs->lines(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(logs->contains("not a particle file"));
}

// A burst as common particle editors save it: mean life 0, each particle living for its variance.
TEST_F(ParticleSystemTest, AZeroMeanLifeEmitsTheWholeCapacityAtOnceAndEachLivesItsVariance) {
    ParticleConfig c = gravityConfig();
    c.maxParticles = 40;
    c.life = 0;
    c.lifeVar = 0.5f;
    c.duration = 0.05f;
    ParticleSystem* p = add(c);
    // 40 particles over a life of 0 give an infinite rate, which emission has to handle without
    // converting it to a count.
    EXPECT_TRUE(std::isinf(p->getEmissionRate()));
    // Lives are drawn from -0.5 to 0.5 s, so about half of the 40 come out at or below zero and do
    // not outlast the frame.
    harness.stepFrames(1);
    EXPECT_GT(p->getParticleCount(), 5u);  // about half draw a life above one frame
    EXPECT_LE(p->getParticleCount(), 40u);
    harness.stepFrames(20);  // 1/3 s: some of the longest-lived are still there, none were added
    // 21 frames are 0.35 s, well past the duration of 0.05 s, so those still alive drew one of the
    // longer lives.
    size_t alive = p->getParticleCount();
    EXPECT_FALSE(p->isActive());
    EXPECT_GT(alive, 0u);
    harness.stepFrames(12);  // past 0.5 s, the longest life a particle can draw
    EXPECT_EQ(p->getParticleCount(), 0u);
}

// A positive lifespan so short that the particles due in a frame pass any int (a file as fuzzing made
// it) fills the pool every frame as a burst does, however long it runs, instead of going silent.
TEST_F(ParticleSystemTest, ATinyPositiveLifespanEmitsLikeABurstForAsLongAsItRuns) {
    struct Case {
        const char* lifespan;
        int frames;  // until the particles due have passed any int
    };
    // 40 / 1e-30 passes any int within one frame. 40 / 1e-6 is 40 million per second, about
    // 670,000 a frame, which fits; only their sum over 3600 frames, 2.4 billion, exceeds the int
    // limit of about 2.1 billion. The second case thus covers a backlog that builds up slowly.
    const Case cases[] = {{"1e-30", 1}, {"1e-6", 60 * 60}};
    testsupport::TempDir temp{"psx-tiny-life", testsupport::TempDir::Writable::No};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lifespan);
        const std::string file = temp.folder() + "tiny.plist";
        fixtures::writeText(file, std::string("<plist><dict><key>maxParticles</key><real>40</real>"
                                              "<key>emitterType</key><real>0</real>"
                                              "<key>particleLifespan</key><real>") +
                                      c.lifespan +
                                      "</real><key>particleLifespanVariance</key><real>0.5</real>"
                                      "<key>duration</key><real>-1</real></dict></plist>");
        ParticleSystem* p = ParticleSystem::create(file);
        ASSERT_NE(p, nullptr);
        scene->addChild(p);
        harness.stepFrames(c.frames);
        // About half of a full pool draw a life longer than one frame.
        EXPECT_GT(p->getParticleCount(), 5u);
        EXPECT_LE(p->getParticleCount(), 40u);
        // Takes the emitter out so that the next case steps its own alone.
        p->removeFromParent();
    }
}

TEST(ParticleRender, EmbeddedTextureFallsWithGravityAndAddsLight) {
    testsupport::TempDir temp{"psx-render", testsupport::TempDir::Writable::No};
    std::string dir = temp.folder();
    // The texture travels inside the plist as a gzipped PNG in base64, so no image file is
    // written.
    std::string data = fixtures::base64(fixtures::gzip(fixtures::pngBytes(8, 8, 0xFFFFFFFF)));
    fixtures::writeText(
        dir + "rain.plist",
        "<plist><dict><key>maxParticles</key><real>60</real><key>emitterType</key><real>0</real>"
        "<key>particleLifespan</key><real>1</real><key>duration</key><real>-1</real>"
        "<key>gravityy</key><real>-400</real><key>startParticleSize</key><real>8</real>"
        "<key>finishParticleSize</key><real>-1</real><key>startColorRed</key><real>1</real>"
        "<key>startColorAlpha</key><real>1</real><key>finishColorRed</key><real>1</real>"
        "<key>finishColorAlpha</key><real>1</real><key>blendFuncSource</key><integer>770</integer>"
        "<key>blendFuncDestination</key><integer>1</integer><key>sourcePositionx</key><real>50</real>"
        "<key>sourcePositiony</key><real>90</real><key>textureImageData</key><string>" +
            data + "</string></dict></plist>");
    fixtures::OffscreenStage stage(100, 100);
    ASSERT_TRUE(stage.ok());
    ParticleSystem* p = ParticleSystem::create(dir + "rain.plist");
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->getTexture(), nullptr);
    EXPECT_TRUE(p->getTexture()->hasPremultipliedAlpha());
    EXPECT_EQ(p->getPosition(), Vec2(50, 90));  // the file's source position moves the emitter
    EXPECT_EQ(p->getBlendFunc(), BlendFunc::ADDITIVE);
    stage.scene->addChild(p);
    // 40 frames are 0.67 s, in which the oldest particle falls about 400 x 0.67 x 0.67 / 2 = 89
    // units, so the trail covers nearly the whole column below the emitter.
    stage.frame(40);
    // Particles fall from y 90 along x 50: red light below the emitter, nothing beside it.
    int lit = 0;
    // Adds one for each height at which the red channel exceeds 100.
    for (int y = 10; y < 90; ++y) lit += fixtures::channel(stage.at(50, float(y)), 0) > 100;
    EXPECT_GT(lit, 10);
    // The particles are 8 wide and do not spread sideways, so x 10 lies well clear of the column
    // at x 50.
    EXPECT_EQ(fixtures::channel(stage.at(10, 50), 0), 0);
}

}  // namespace
}  // namespace stage
