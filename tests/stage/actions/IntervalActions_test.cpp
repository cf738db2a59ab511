/*
 * Checks actions that last for some time by stepping the fixture's node to a known fraction of the
 * duration and comparing the value there and at the end. The first step of an action counts no
 * time, so after n frames (n - 1)/60 s have passed and a one-second action takes 61 steps. Tables
 * hold cases with one shape of check, while blinking, orbiting and reversing have tests of their
 * own. In the tables the start value is written just before the action runs, because the action
 * works from what it finds on the node.
 */
#include <cmath>

#include "tests/stage/actions/ActionFixture.h"

namespace {

using namespace stage;
using IntervalActions = stagetest::ActionFixture;

TEST_F(IntervalActions, MovesJumpsAndCurvesFollowTheirPaths) {
    struct Case {
        const char* name;
        Vec2 start;
        ActionInterval* action;
        Vec2 quarter, half, end;
    };
    // Two control points, then the end point. The absolute curve is the relative one moved by (10,
    // 10), so its expected points are moved alike: 15.625 becomes 25.625 at the quarter.
    BezierConfig relative{Vec2(0, 100), Vec2(100, 100), Vec2(100, 0)};
    BezierConfig absolute{Vec2(10, 110), Vec2(110, 110), Vec2(110, 10)};
    // The actions are built before the first case steps a frame, so they go through keep() to last
    // until their turn. In "jump by", two jumps in one second put the quarter at the top of the
    // first, y = 50, and the half at its landing, y = 0. In "jump to", the quarter adds 22.5 of
    // the arc to 5 of the climb, giving 27.5.
    const Case cases[] = {
        {"move by", Vec2(10, 10), keep(MoveBy::create(1, Vec2(100, -40))), Vec2(35, 0), Vec2(60, -10),
         Vec2(110, -30)},
        {"move to", Vec2(10, 10), keep(MoveTo::create(1, Vec2(50, 50))), Vec2(20, 20), Vec2(30, 30),
         Vec2(50, 50)},
        {"jump by", Vec2(0, 0), keep(JumpBy::create(1, Vec2(100, 0), 50, 2)), Vec2(25, 50), Vec2(50, 0),
         Vec2(100, 0)},
        {"jump to", Vec2(0, 0), keep(JumpTo::create(1, Vec2(40, 20), 30, 1)), Vec2(10, 27.5f), Vec2(20, 40),
         Vec2(40, 20)},
        {"bezier by", Vec2(0, 0), keep(BezierBy::create(1, relative)), Vec2(15.625f, 56.25f), Vec2(50, 75),
         Vec2(100, 0)},
        {"bezier to", Vec2(10, 10), keep(BezierTo::create(1, absolute)), Vec2(25.625f, 66.25f), Vec2(60, 85),
         Vec2(110, 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        node->setPosition(c.start);
        node->runAction(c.action);
        // 16 frames are 15 frames of time, 0.25 s; 15 more reach 0.5 s, which leaves 30 of the 61
        // steps.
        frames(16);
        EXPECT_TRUE(node->getPosition().fuzzyEquals(c.quarter, 1e-3f))
            << node->getPositionX() << ", " << node->getPositionY();
        frames(15);
        EXPECT_TRUE(node->getPosition().fuzzyEquals(c.half, 1e-3f))
            << node->getPositionX() << ", " << node->getPositionY();
        EXPECT_EQ(framesUntilDone(), 30u);
        EXPECT_TRUE(node->getPosition().fuzzyEquals(c.end, 1e-3f))
            << node->getPositionX() << ", " << node->getPositionY();
    }
}

TEST_F(IntervalActions, ScalesGoToOrByTheirFactorsPerAxis) {
    struct Case {
        const char* name;
        float startX, startY;
        ActionInterval* action;
        float endX, endY;
    };
    // ScaleTo ends at its factors whatever the start, while ScaleBy multiplies: a start of 2 with
    // factors 0.5 and 2 ends at 1 and 4.
    const Case cases[] = {
        {"to uniform", 1, 2, keep(ScaleTo::create(0.5f, 3)), 3, 3},
        {"to per axis", 1, 1, keep(ScaleTo::create(0.5f, 1, 0)), 1, 0},
        {"by uniform", 2, 4, keep(ScaleBy::create(0.5f, 1.5f)), 3, 6},
        {"by per axis", 2, 2, keep(ScaleBy::create(0.5f, 0.5f, 2)), 1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        node->setScaleX(c.startX);
        node->setScaleY(c.startY);
        node->runAction(c.action);
        // 0.25 s is half of these 0.5 s actions, so the scale must be the mean of start and end.
        frames(16);
        EXPECT_NEAR(node->getScaleX(), (c.startX + c.endX) / 2, 1e-4f);
        EXPECT_NEAR(node->getScaleY(), (c.startY + c.endY) / 2, 1e-4f);
        framesUntilDone();
        EXPECT_FLOAT_EQ(node->getScaleX(), c.endX);
        EXPECT_FLOAT_EQ(node->getScaleY(), c.endY);
    }
}

TEST_F(IntervalActions, RotateToTakesTheShortWayRound) {
    struct Case {
        float start, target, half, end;
    };
    // The start is first brought within one turn and the end is not wrapped afterwards. From 350
    // to 10 the difference of -340 becomes +20, so the node ends at 370. From 750 the start
    // becomes 30, so half way to 0 is 15. A difference of exactly 180 keeps its sign.
    const Case cases[] =
        {
            {0, 90, 45, 90},    {350, 10, 360, 370},   {10, 350, 0, -10}, {0, 270, -45, -90},
            {750, 0, 15, 0},    {-350, 0, -355, -360}, {0, 180, 90, 180}, {0, -180, -90, -180},
            {0, 720, 180, 360},  // a target of 720 still turns a full circle
        };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " -> " << c.target);
        node->setRotation(c.start);
        node->runAction(RotateTo::create(0.5f, c.target));
        frames(16);
        EXPECT_NEAR(node->getRotation(), c.half, 1e-3f);
        framesUntilDone();
        EXPECT_NEAR(node->getRotation(), c.end, 1e-3f);
    }
}

TEST_F(IntervalActions, RotateByAddsWithoutWrapping) {
    node->setRotation(300);
    node->runAction(RotateBy::create(1, 720));
    // 300 + 720 = 1020: the full turns stay in the value.
    framesUntilDone();
    EXPECT_FLOAT_EQ(node->getRotation(), 1020);
}

// Records every opacity written, so a test sees that fades go through an overridden setOpacity.
class OpacityProbe : public Node {
  public:
    static OpacityProbe* create() {
        // The new probe goes to the autorelease pool, so it needs an owner to outlive it; the test
        // gives it one with addChild.
        auto* probe = new OpacityProbe();
        probe->init();
        probe->autorelease();
        return probe;
    }
    void setOpacity(uint8_t opacity) override {
        written.push_back(opacity);
        // The base class still has to store the value, because the test reads it back through
        // getOpacity.
        Node::setOpacity(opacity);
    }
    std::vector<uint8_t> written;
};

TEST_F(IntervalActions, FadesStartFromTheCurrentOpacityAndTruncate) {
    struct Case {
        const char* name;
        uint8_t start;
        ActionInterval* action;
        uint8_t half, end;
    };
    // Half values are cut, not rounded: 127.5 is expected as 127. FadeIn starts from the opacity
    // it finds, so an opaque node stays at 255 throughout.
    const Case cases[] = {
        {"fade in from 0", 0, keep(FadeIn::create(1)), 127, 255},
        {"fade in when opaque shows nothing", 255, keep(FadeIn::create(1)), 255, 255},
        {"fade out from 100", 100, keep(FadeOut::create(1)), 49, 0},  // 49.99999 at t = 0.5 + epsilon
        {"fade to 0 from 255", 255, keep(FadeTo::create(1, 0)), 127, 0},
        {"fade to 160 from 0", 0, keep(FadeTo::create(1, 160)), 80, 160},
    };
    auto* probe = OpacityProbe::create();
    scene->addChild(probe);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        probe->setOpacity(c.start);
        // Drops the write made by the setup above, so that only the action's own writes are
        // counted.
        probe->written.clear();
        probe->runAction(c.action);
        frames(31);
        EXPECT_EQ(probe->getOpacity(), c.half);
        framesUntilDone(probe);
        EXPECT_EQ(probe->getOpacity(), c.end);
        EXPECT_EQ(probe->written.size(), 61u);  // one write per step, through the override
    }
}

TEST_F(IntervalActions, EasedFadesBeyondTheirEndsStayInsideTheByteRange) {
    node->setOpacity(0);
    node->runAction(EaseBackIn::create(FadeTo::create(1, 255)));
    frames(16);
    // The eased value is below zero here and must be held at 0, since an unsigned byte would wrap
    // round to a high opacity.
    EXPECT_EQ(node->getOpacity(), 0);  // back-in dips below the start
    node->setColor(Color3B(250, 250, 250));
    node->runAction(EaseBackOut::create(TintTo::create(1, 255, 255, 255)));
    frames(31);
    EXPECT_EQ(node->getColor(), Color3B(255, 255, 255));  // back-out overshoots the end
}

TEST_F(IntervalActions, TintsGoToOrByTheirColours) {
    node->setColor(Color3B(255, 255, 255));
    node->runAction(TintTo::create(1, 0, 100, 200));
    frames(31);
    // Half way from 255 the channels stand at 127.5, 177.5 and 227.5, and the fractions are cut.
    EXPECT_EQ(node->getColor(), Color3B(127, 177, 227));
    framesUntilDone();
    EXPECT_EQ(node->getColor(), Color3B(0, 100, 200));

    node->setColor(Color3B(200, 100, 0));
    node->runAction(TintBy::create(1, -100, 50, 100));
    framesUntilDone();
    EXPECT_EQ(node->getColor(), Color3B(100, 150, 100));
    // From (100, 150, 100) the plain sums would be 300, -50 and 100, so the first two channels
    // meet the limits.
    node->runAction(TintBy::create(1, 200, -200, 0));
    framesUntilDone();
    EXPECT_EQ(node->getColor(), Color3B(255, 0, 100));  // held inside 0...255
}

TEST_F(IntervalActions, BlinkTogglesAndRestoresTheVisibilityItFound) {
    for (bool visibleBefore : {true, false}) {
        SCOPED_TRACE(visibleBefore);
        node->setVisible(visibleBefore);
        node->runAction(Blink::create(1, 5));  // slices of 0.2 s, shown in their second half
        std::vector<bool> seen;
        // seen[i] is the state at i/60 s. The loop ends one step before the action does, so the
        // last step is left for the check of the restored visibility.
        for (int frame = 1; frame <= 60; ++frame) {
            frames(1);
            seen.push_back(node->isVisible());
        }
        EXPECT_FALSE(seen[3]);   // 0.05 s
        EXPECT_TRUE(seen[9]);    // 0.15 s
        EXPECT_FALSE(seen[15]);  // 0.25 s
        EXPECT_TRUE(seen[21]);   // 0.35 s
        framesUntilDone();
        EXPECT_EQ(node->isVisible(), visibleBefore);
    }
    node->setVisible(true);
    auto* blink = Blink::create(1, 5);
    node->runAction(blink);
    // Stops at 0.05 s, in a hidden half, so the node would stay invisible if stopping did not put
    // the old state back.
    frames(4);
    EXPECT_FALSE(node->isVisible());
    node->stopAction(blink);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(IntervalActions, OrbitCameraFlipsACardAboutItsVerticalAxis) {
    node->setScaleX(2);
    node->setScaleY(3);
    float edgeOnScale = 1;
    // The first turn narrows the card to nothing at 90 degrees. The second starts at 270, where
    // the width is also zero, and opens it to 360, so the cosine never goes negative and the card
    // is not mirrored.
    node->runAction(Sequence::create(OrbitCamera::create(0.3f, 1, 0, 0, 90, 0, 0),
                                     CallFunc::create([&] { edgeOnScale = node->getScaleX(); }),
                                     OrbitCamera::create(0.3f, 1, 0, 270, 90, 0, 0), nullptr));
    frames(10);  // half of the first turn: 45 degrees
    EXPECT_NEAR(node->getScaleX(), 2 * std::cos(3.14159265f / 4), 1e-4f);
    framesUntilDone();
    EXPECT_NEAR(edgeOnScale, 0, 1e-4f);
    EXPECT_NEAR(node->getScaleX(), 2, 1e-4f);  // back to full width, not mirrored
    EXPECT_FLOAT_EQ(node->getScaleY(), 3);

    // The two halves run one after another as separate actions; the second still knows the width.
    node->runAction(OrbitCamera::create(0.3f, 1, 0, 0, 90, 0, 0));
    framesUntilDone();
    node->runAction(OrbitCamera::create(0.3f, 1, 0, 270, 90, 0, 0));
    // 0.15 s is half of the second turn: 270 + 45 = 315 degrees, or 7/4 of pi.
    frames(10);
    EXPECT_NEAR(node->getScaleX(), 2 * std::cos(3.14159265f * 7 / 4), 1e-4f);
    framesUntilDone();
    EXPECT_NEAR(node->getScaleX(), 2, 1e-4f);
}

TEST_F(IntervalActions, OrbitCameraShowsTheBackMirroredAndTurnsAboutXAt90) {
    node->setScale(1);
    node->runAction(OrbitCamera::create(1, 1, 0, 0, 360, 0, 0));
    frames(31);
    EXPECT_NEAR(node->getScaleX(), -1, 1e-4f);  // halfway: the back, mirrored
    framesUntilDone();
    EXPECT_NEAR(node->getScaleX(), 1, 1e-4f);

    // With the axis turned by 90 degrees the 60-degree turn acts on the height: cos 60 = 0.5 on y,
    // and x keeps its width.
    node->runAction(OrbitCamera::create(1, 1, 0, 0, 60, 90, 0));
    framesUntilDone();
    EXPECT_NEAR(node->getScaleX(), 1, 1e-4f);
    EXPECT_NEAR(node->getScaleY(), 0.5f, 1e-4f);

    // Rescaled by someone else after a turn: the new scale is the base of the next turn.
    node->setScale(4);
    // A turn of no degrees writes the base scale back unchanged, so it shows which base was taken:
    // 4, not the earlier 1.
    node->runAction(OrbitCamera::create(1, 1, 0, 0, 0, 0, 0));
    framesUntilDone();
    EXPECT_FLOAT_EQ(node->getScaleY(), 4);
}

TEST_F(IntervalActions, ReverseOfRelativeActionsUndoesThem) {
    node->setPosition(0, 0);
    node->setScale(2);
    node->setRotation(10);
    // Three children move the same node at once, so their offsets must add up, to (85, 40) at the
    // turning point, rather than overwrite one another. Scale goes from 2 to 6 and rotation from
    // 10 to 100 before the reverse brings them back.
    auto* there =
        keep(Spawn::create(MoveBy::create(0.5f, Vec2(30, 40)), JumpBy::create(0.5f, Vec2(5, 0), 20, 2),
                           BezierBy::create(0.5f, {Vec2(0, 50), Vec2(50, 50), Vec2(50, 0)}),
                           ScaleBy::create(0.5f, 3), RotateBy::create(0.5f, 90), nullptr));
    node->runAction(Sequence::create(there, there->reverse(), nullptr));
    framesUntilDone();
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(0, 0), 1e-3f));
    EXPECT_NEAR(node->getScale(), 2, 1e-4f);
    EXPECT_NEAR(node->getRotation(), 10, 1e-4f);
}

TEST_F(IntervalActions, AbsoluteActionsHaveNoReverse) {
    // An absolute action knows only where it ends, so before it runs there is no start to go back
    // to. The last two rows show that a Sequence or Repeat holding such an action gives null as
    // well, so callers must check the result of reverse().
    const Action* absolute[] = {
        MoveTo::create(1, Vec2()),
        JumpTo::create(1, Vec2(), 1, 1),
        BezierTo::create(1, {}),
        ScaleTo::create(1, 2),
        RotateTo::create(1, 5),
        FadeTo::create(1, 5),
        TintTo::create(1, 1, 2, 3),
        Sequence::create(DelayTime::create(1), MoveTo::create(1, Vec2()), nullptr),
        Repeat::create(MoveTo::create(1, Vec2()), 2),
    };
    for (const Action* action : absolute) EXPECT_EQ(action->reverse(), nullptr);
    EXPECT_NE(dynamic_cast<FadeOut*>(FadeIn::create(1)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<FadeIn*>(FadeOut::create(1)->reverse()), nullptr);
}

}  // namespace
