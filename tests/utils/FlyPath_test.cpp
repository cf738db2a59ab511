/*
 * Checks flight paths first as chains of curve segments, then as actions that move a node. The
 * shape tests compare FlyPath with the coins drawing copied here and stretch paths between other
 * end points. The Flight tests build actions with Util and, except for the duration test, run them
 * on nodes by stepping frames. A frame is 1/60 s, and the first one after runAction starts the
 * action at time zero, which is why the frame counts include an extra 1.
 */
#include "utils/FlyPath.h"

#include <cmath>

#include "stage/actions/Sequence.h"
#include "tests/utils/UtilFixture.h"
#include "utils/Util.h"

namespace {

using stage::BezierConfig;
using stage::Node;
using stage::Vec2;

// Layout height of the drawing. Its points are measured down from the top, so y is H minus the
// drawn distance.
constexpr float H = 1280;

// The coins drawing as the art gives it: end point, first control, second control.
struct DrawnSegment {
    Vec2 end, control1, control2;
};
const DrawnSegment kCoins[] = {
    {{481, H - 520}, {934, H - 806}, {781, H - 598}}, {{115, H - 136}, {192, H - 429}, {136, H - 233}},
    {{169, H - 4}, {96, H - 50}, {108, H}},           {{231, H - 67}, {225, H - 4}, {257, H - 43}},
    {{168, H - 47}, {188, H - 111}, {161, H - 53}},
};
const Vec2 kCoinsStart(958, H - 939);
const Vec2 kCoinsEnd(168, H - 47);

void expectNear(const Vec2& actual, const Vec2& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// A cubic Bezier in closed form, to compare with the engine's action. At t = 0.5 the weights are
// 1/8, 3/8, 3/8 and 1/8, so the first coins segment is at x = (958 + 3 * 934 + 3 * 781 + 481) / 8
// = 823.
Vec2 bezier(const Vec2& p0, const BezierConfig& c, float t) {
    const float u = 1 - t;
    return p0 * (u * u * u) + c.controlPoint_1 * (3 * t * u * u) + c.controlPoint_2 * (3 * t * t * u) +
           c.endPosition * (t * t * t);
}

TEST(FlyPathShape, CoinsFromTheDrawnStartToTheDrawnEndReproduceTheDrawing) {
    const FlyPath coins = FlyPath::coins(H);
    expectNear(coins.getStart(), kCoinsStart, 0);
    expectNear(coins.getEnd(), kCoinsEnd, 0);
    const std::vector<BezierConfig> mapped = coins.mapped(kCoinsStart, kCoinsEnd);
    ASSERT_EQ(mapped.size(), 5u);
    for (size_t i = 0; i < mapped.size(); ++i) {
        SCOPED_TRACE(i + 1);
        expectNear(mapped[i].endPosition, kCoins[i].end, 0);
        expectNear(mapped[i].controlPoint_1, kCoins[i].control1, 0);
        expectNear(mapped[i].controlPoint_2, kCoins[i].control2, 0);
    }
}

TEST(FlyPathShape, EachAxisIsStretchedOnItsOwn) {
    // Half as wide (k.x = 0.5) and twice as tall (k.y = 2) as the drawing.
    const Vec2 from(1000, 100);
    // The drawing spans 168 - 958 = -790 across and 939 - 47 = 892 up; half of the first is -395,
    // twice the second is 1784. Each point's offset from the start is scaled by its axis factor: x
    // 481 becomes (481 - 958) * 0.5 + 1000 = 761.5.
    const Vec2 to(1000 - 395, 100 + 1784);
    const FlyPath coins = FlyPath::coins(H);
    const std::vector<BezierConfig> mapped = coins.mapped(from, to);
    expectNear(mapped[0].endPosition, Vec2((481 - 958) * 0.5f + 1000, ((H - 520) - (H - 939)) * 2 + 100));
    expectNear(mapped[0].controlPoint_1, Vec2((934 - 958) * 0.5f + 1000, ((H - 806) - (H - 939)) * 2 + 100));
    expectNear(mapped[2].controlPoint_2, Vec2((108 - 958) * 0.5f + 1000, (H - (H - 939)) * 2 + 100));
    expectNear(mapped.back().endPosition, to);
    expectNear(coins.map(kCoinsStart, from, to), from);
}

TEST(FlyPathShape, EveryChainJoinsFromToTo) {
    struct Case {
        const char* name;
        FlyPath path;
        size_t segments;
    };
    const Case cases[] = {
        {"coins", FlyPath::coins(H), 5},
        {"gems", FlyPath::gems(H), 5},
        {"evils", FlyPath::evils(H), 6},
        {"slots", FlyPath::slots(H), 4},
    };
    const Vec2 from(700, 250), to(1200, 1100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.path.getSegments().size(), c.segments);
        expectNear(c.path.getSegments().back().endPosition, c.path.getEnd(), 0);
        expectNear(c.path.mapped(from, to).back().endPosition, to);
        // Mapped onto its own start and end, a path has factors of 1 and comes back as drawn.
        expectNear(c.path.mapped(c.path.getStart(), c.path.getEnd()).front().endPosition,
                   c.path.getSegments().front().endPosition);
    }
    EXPECT_EQ(FlyPath::panel(H).getSegments().size(), 11u);
}

TEST(FlyPathShape, TheDrawingsAreMeasuredFromTheTopOfTheLayout) {
    const FlyPath tall = FlyPath::coins(1440);
    expectNear(tall.getStart(), Vec2(958, 1440 - 939), 0);
    // This control point lies on the top edge, so its y is the full layout height.
    expectNear(tall.getSegments()[2].controlPoint_2, Vec2(108, 1440), 0);
}

TEST(FlyPathShape, AFlightWithoutExtentOnAnAxisStaysOnThatAxis) {
    const Vec2 from(400, 200), to(400, 900);
    // With no width to cover, the x factor is 0 and every point falls on the start's x.
    for (const BezierConfig& s : FlyPath::coins(H).mapped(from, to)) {
        EXPECT_FLOAT_EQ(s.controlPoint_1.x, 400);
        EXPECT_FLOAT_EQ(s.controlPoint_2.x, 400);
        EXPECT_FLOAT_EQ(s.endPosition.x, 400);
    }
}

// The flights as actions on a node.
class Flight : public UtilFixture {
  protected:
    Node* piece(const Vec2& at) {
        Node* n = Node::create();
        n->setPosition(at);
        scene->addChild(n);
        n->retain();  // kept to look at after it removed itself
        kept.push_back(n);
        return n;
    }
    // Gives back the reference piece took on each node, before the base fixture goes down.
    void TearDown() override {
        for (Node* n : kept) n->release();
        UtilFixture::TearDown();
    }
    std::vector<Node*> kept;
};

TEST_F(Flight, DurationsFollowTheSegmentCountsAndTimes) {
    const Vec2 from(900, 300);
    const std::function<void()> none;
    struct Case {
        const char* name;
        stage::Sequence* flight;
        float duration;
    };
    // One long axis is enough for the slower slots flight: 50 by 600 takes 0.3 s segments, 400 by
    // 400 takes 0.1 s. The panel's 11 segments add up to 1.2 + 0.32 + 0.24 + 0.24 = 2 s.
    const Case cases[] = {
        {"coins", Util::flyPathCoins(from, Vec2(160, 1230), none), 5 * 0.3f},
        {"gems", Util::flyPathGems(from, Vec2(1380, 1240), none), 5 * 0.3f},
        {"evils", Util::flyPathEvils(from, Vec2(440, 1240), none), 6 * 0.3f},
        {"slots far", Util::flyPathSlots(from, Vec2(150, 220), none), 4 * 0.3f},
        {"slots far on one axis", Util::flyPathSlots(from, Vec2(950, 900), none), 4 * 0.3f},
        {"slots near", Util::flyPathSlots(from, Vec2(500, 700), none), 4 * 0.1f},
        {"panel", Util::flyPath(Vec2(130, 175), none, none), 5 * 0.24f + 2 * 0.16f + 3 * 0.08f + 0.24f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.flight->getDuration(), c.duration, 1e-5f);
    }
}

TEST_F(Flight, CoinsFollowTheDrawnChainAndVanishOnTheLastSegment) {
    Node* n = piece(kCoinsStart);
    n->runAction(Util::flyPathCoins(kCoinsStart, kCoinsEnd, [] { FAIL() << "coins never call back"; }));
    harness.stepFrames(1);
    // Halfway through the first segment, the drawn curve itself.
    harness.stepFrames(9);
    BezierConfig first{kCoins[0].control1, kCoins[0].control2, kCoins[0].end};
    expectNear(n->getPosition(), bezier(kCoinsStart, first, 0.5f), 0.05f);
    EXPECT_FLOAT_EQ(n->getScale(), 1.f);
    // Halfway through the last segment: shrinking, turning and fading together.
    harness.stepFrames(9 + 3 * 18 + 9);
    // 81 frames are 1.35 s, or 4.5 segments of 0.3 s, so scale, the 360 degree turn and opacity
    // are each half done.
    EXPECT_NEAR(n->getScale(), 0.5f, 0.01f);
    EXPECT_NEAR(n->getRotation(), 180.f, 1.f);
    EXPECT_NEAR(n->getOpacity(), 127, 2);
    harness.stepFrames(10);
    expectNear(n->getPosition(), kCoinsEnd, 0.01f);
    EXPECT_EQ(n->getParent(), nullptr) << "removed at the end";
}

TEST_F(Flight, GemsCallBackAsTheLastSegmentStartsAndDoNotFade) {
    int calls = 0;
    const Vec2 from(958, H - 916), to(1381, H - 41);
    Node* n = piece(from);
    n->runAction(Util::flyPathGems(from, to, [&calls] { ++calls; }));
    harness.stepFrames(1 + 71);  // 1.183 s: still in the fourth segment
    EXPECT_EQ(calls, 0);
    harness.stepFrames(2);  // 1.217 s: the fifth has begun
    EXPECT_EQ(calls, 1);
    harness.stepFrames(7);  // 1.333 s
    // The last segment began at 1.2 s, so 0.1333 s of its 0.3 s have passed and the scale is about
    // 0.56.
    EXPECT_NEAR(n->getScale(), 1 - 0.1333f / 0.3f, 0.02f);
    EXPECT_EQ(n->getOpacity(), 255);
    harness.stepFrames(12);
    EXPECT_EQ(n->getParent(), nullptr);
    EXPECT_FLOAT_EQ(n->getRotation(), 360.f);
    EXPECT_EQ(calls, 1);
}

TEST_F(Flight, EvilsShrinkTurnAndFadeAtTheEndWithoutCallingBack) {
    const Vec2 from(161, H - 434), to(439, H - 40);
    Node* n = piece(from);
    n->runAction(Util::flyPathEvils(from, to, [] { FAIL() << "evils never call back"; }));
    // Five whole segments of 18 frames and half of the sixth.
    harness.stepFrames(1 + 5 * 18 + 9);
    EXPECT_NEAR(n->getScale(), 0.5f, 0.01f);
    EXPECT_NEAR(n->getOpacity(), 127, 2);
    harness.stepFrames(10);
    EXPECT_EQ(n->getParent(), nullptr);
    EXPECT_EQ(n->getOpacity(), 0);
    expectNear(n->getPosition(), to, 0.01f);
}

TEST_F(Flight, SlotsCallBackAsTheLastSegmentStartsAndKeepTheirLook) {
    struct Case {
        Vec2 to;
        unsigned lastStartFrame;  // frames after the first at which the last segment begins
    };
    const Vec2 from(900, 600);
    const Case cases[] = {{{500, 300}, 18}, {{151, 221}, 54}};  // 0.1 s and 0.3 s segments
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastStartFrame);
        int calls = 0;
        Node* n = piece(from);
        n->runAction(Util::flyPathSlots(from, c.to, [&calls] { ++calls; }));
        // Stops one frame short of the last segment; the next step goes one frame into it, so the
        // callback must fall between the two. Three segments come before it, which makes a segment
        // lastStartFrame / 3 frames long, 6 or 18.
        harness.stepFrames(1 + c.lastStartFrame - 1);
        EXPECT_EQ(calls, 0);
        harness.stepFrames(2);
        EXPECT_EQ(calls, 1);
        EXPECT_FLOAT_EQ(n->getScale(), 1.f);
        EXPECT_EQ(n->getOpacity(), 255);
        harness.stepFrames(c.lastStartFrame / 3 + 1);
        EXPECT_EQ(n->getParent(), nullptr);
        expectNear(n->getPosition(), c.to, 0.01f);
    }
}

TEST_F(Flight, ACollapsedAxisMeansAStraightLine) {
    const Vec2 from(600, 200), to(600, 1000);
    Node* n = piece(from);
    n->runAction(Util::flyPathEvils(from, to, {}));
    // 120 frames outlast the flight's 6 * 18 = 108, and the loop ends sooner once the node has
    // removed itself. Checking x on each frame catches a sideways bulge that the end position
    // would not show.
    for (int frame = 0; frame < 120 && n->getParent(); ++frame) {
        harness.stepFrames(1);
        ASSERT_FLOAT_EQ(n->getPositionX(), 600.f) << "frame " << frame;
    }
    EXPECT_NEAR(n->getPositionY(), 1000.f, 0.01f);
}

TEST_F(Flight, PanelFlightStartsTowardsItsTargetCallsBothCallbacksAndEnds) {
    // flyPath is given no start point, so the pieces have to stand there already.
    const Vec2 start(1785.5f, H - 1107.5f);
    std::vector<std::string> events;
    Node* a = piece(start);
    Node* b = piece(start);
    a->runAction(Util::flyPath(
        Vec2(130, 175), [&events] { events.push_back("f1"); }, [&events] { events.push_back("f2"); }));
    b->runAction(Util::flyPath(Vec2(930, 975), {}, {}));
    harness.stepFrames(1 + 7);  // about halfway through the first 0.24 s segment
    // The target is the first control point, weighted 3t(1 - t)^2 along the way.
    const float t = (7 / 60.f) / 0.24f;
    // The two flights differ only in their target, so subtracting the positions cancels the other
    // points of the curve. At t = 0.486 the weight is about 0.385, which puts them about 308 apart
    // on each axis.
    const Vec2 apart = b->getPosition() - a->getPosition();
    expectNear(apart, Vec2(800, 800) * (3 * t * (1 - t) * (1 - t)), 0.5f);

    harness.stepFrames(95 - 7);  // 1.583 s: f1 comes at 1.6 s
    EXPECT_TRUE(events.empty());
    // f1 follows the eighth segment, at 1.2 + 0.32 + 0.08 = 1.6 s; this step reaches 97 / 60 =
    // 1.617 s.
    harness.stepFrames(2);
    EXPECT_EQ(events, std::vector<std::string>{"f1"});
    harness.stepFrames(18);  // 1.933 s: within the last segment
    EXPECT_LT(a->getScale(), 1.f);
    EXPECT_LT(a->getOpacity(), 255);
    EXPECT_EQ(events.size(), 1u);
    // Reaches 121 / 60 = 2.017 s, just past the end of the 2 s flight.
    harness.stepFrames(6);
    EXPECT_EQ(events, (std::vector<std::string>{"f1", "f2"}));
    EXPECT_EQ(a->getScale(), 0.f);
    EXPECT_EQ(a->getParent(), nullptr);
    // With H at 1280, H - 1105 is 175, so this is also the target passed in.
    expectNear(a->getPosition(), Vec2(130, H - 1105), 0.01f);
}

}  // namespace
