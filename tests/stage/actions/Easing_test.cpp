/*
 * Checks the easing curves first as plain functions and then through the actions that wrap them.
 * The curves are compared with reference values at five times and sampled finely for their
 * overshoot. The wrappers are run on a node moving by 100, so its x is the eased time times 100.
 * The last cases cover reversing, calls inside an eased sequence and stopping, where the wrapper
 * has to pass things on to its inner action correctly.
 */
#include "stage/actions/Easing.h"

#include <functional>

#include "tests/stage/actions/ActionFixture.h"

namespace {

using namespace stage;

// One curve with its expected values; at[i] belongs to the i-th time in ts, so both must keep the
// same order and length.
struct CurveCase {
    const char* name;
    std::function<float(float)> curve;
    float at[5];  // t = 0, 0.25, 0.5, 0.75, 1
};

TEST(Easing, CurvesMatchTheReferenceValues) {
    // An In curve and its Out partner mirror each other, out(t) = 1 - in(1 - t): SineIn gives
    // 0.6173 at 0.75 and SineOut gives 1 - 0.6173 = 0.3827 at 0.25. The end is listed for each
    // curve because ExponentialIn stops at 0.999 and not at 1.
    const CurveCase cases[] = {
        {"In(2)", [](float t) { return easing::rateIn(t, 2); }, {0, 0.0625f, 0.25f, 0.5625f, 1}},
        {"Out(2)", [](float t) { return easing::rateOut(t, 2); }, {0, 0.5f, 0.7071f, 0.8660f, 1}},
        {"InOut(2)", [](float t) { return easing::rateInOut(t, 2); }, {0, 0.125f, 0.5f, 0.875f, 1}},
        {"SineIn", easing::sineIn, {0, 0.0761f, 0.2929f, 0.6173f, 1}},
        {"SineOut", easing::sineOut, {0, 0.3827f, 0.7071f, 0.9239f, 1}},
        {"SineInOut", easing::sineInOut, {0, 0.1464f, 0.5f, 0.8536f, 1}},
        {"BackIn", easing::backIn, {0, -0.0641f, -0.0877f, 0.1826f, 1}},
        {"BackOut", easing::backOut, {0, 0.8174f, 1.0877f, 1.0641f, 1}},
        {"BackInOut", easing::backInOut, {0, -0.0997f, 0.5f, 1.0997f, 1}},
        {"BounceIn", easing::bounceIn, {0, 0.0273f, 0.2344f, 0.5273f, 1}},
        {"BounceOut", easing::bounceOut, {0, 0.4727f, 0.7656f, 0.9727f, 1}},
        {"BounceInOut", easing::bounceInOut, {0, 0.1172f, 0.5f, 0.8828f, 1}},
        {"ElasticIn",
         [](float t) { return easing::elasticIn(t, 0.3f); },
         {0, -0.0055f, -0.0156f, 0.0884f, 1}},
        {"ElasticOut",
         [](float t) { return easing::elasticOut(t, 0.3f); },
         {0, 0.9116f, 1.0156f, 1.0055f, 1}},
        {"ElasticInOut",
         [](float t) { return easing::elasticInOut(t, 0.3f); },
         {0, -0.0078f, 0.5f, 1.0078f, 1}},
        {"ExponentialIn", easing::exponentialIn, {0, 0.004524f, 0.03025f, 0.1758f, 0.999f}},
        {"ExponentialOut", easing::exponentialOut, {0, 0.8232f, 0.96875f, 0.9945f, 1}},
        {"ExponentialInOut", easing::exponentialInOut, {0, 0.015625f, 0.5f, 0.984375f, 1}},
        {"QuadraticIn", easing::quadraticIn, {0, 0.0625f, 0.25f, 0.5625f, 1}},
        {"QuadraticOut", easing::quadraticOut, {0, 0.4375f, 0.75f, 0.9375f, 1}},
        {"QuadraticInOut", easing::quadraticInOut, {0, 0.125f, 0.5f, 0.875f, 1}},
        {"CubicIn", easing::cubicIn, {0, 0.015625f, 0.125f, 0.421875f, 1}},
        {"CubicOut", easing::cubicOut, {0, 0.578125f, 0.875f, 0.984375f, 1}},
        {"CubicInOut", easing::cubicInOut, {0, 0.0625f, 0.5f, 0.9375f, 1}},
    };
    const float ts[] = {0, 0.25f, 0.5f, 0.75f, 1};
    for (const auto& c : cases)
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(c.curve(ts[i]), c.at[i], 1e-4f) << c.name << " at " << ts[i];
}

TEST(Easing, BackPeaksNearOneTenthPastItsEnds) {
    float lowest = 0, highest = 0;
    // The five times of the table miss the extremes; its lowest BackIn value is -0.0877. Steps of
    // 0.001 come close enough to find -0.1 and 1.1.
    for (int i = 0; i <= 1000; ++i) {
        lowest = std::min(lowest, easing::backIn(i / 1000.0f));
        highest = std::max(highest, easing::backOut(i / 1000.0f));
    }
    EXPECT_NEAR(lowest, -0.1f, 1e-3f);
    EXPECT_NEAR(highest, 1.1f, 1e-3f);
}

using EaseTest = stagetest::ActionFixture;

TEST_F(EaseTest, WrappersFeedTheEasedTimeToTheirActionAndKeepItsDuration) {
    struct Case {
        const char* name;
        ActionInterval* eased;
        float halfway;  // x after 0.5 s of a 1 s move by 100
    };
    auto move = [] { return MoveBy::create(1, Vec2(100, 0)); };
    // The actions are all created before the first one runs, and frames are stepped in between, so
    // keep() holds them until the fixture is destroyed. Elastic out is listed with and without a
    // period of 0.3, and both must give the same result.
    const Case cases[] = {
        {"sine in", keep(EaseSineIn::create(move())), 29.29f},
        {"sine out", keep(EaseSineOut::create(move())), 70.71f},
        {"back in", keep(EaseBackIn::create(move())), -8.77f},
        {"in 2", keep(EaseIn::create(move(), 2)), 25},
        {"elastic out", keep(EaseElasticOut::create(move())), 101.56f},
        {"elastic out 0.3", keep(EaseElasticOut::create(move(), 0.3f)), 101.56f},
        {"bounce out", keep(EaseBounceOut::create(move())), 76.56f},
        {"cubic in", keep(EaseCubicActionIn::create(move())), 12.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.eased->getDuration(), 1);
        node->setPosition(0, 0);
        node->runAction(c.eased);
        // The first step is at time 0, so 31 steps make 30 / 60 = 0.5 s. The other half then takes
        // exactly 30 more, which shows that easing leaves the duration at one second.
        frames(31);
        EXPECT_NEAR(node->getPositionX(), c.halfway, 0.02f);
        EXPECT_EQ(framesUntilDone(), 30u);
        EXPECT_NEAR(node->getPositionX(), 100, 1e-3f);
    }
}

TEST_F(EaseTest, AReversedEasePassesBackThroughTheSameStates) {
    node->setPosition(0, 0);
    // Kept because reverse() is called on it after it has finished and the manager has let go of
    // it.
    auto* forward = keep(EaseSineIn::create(MoveBy::create(1, Vec2(100, 0))));
    node->runAction(forward);
    // 16 steps reach 15 / 60 = 0.25 s. On the way back 46 steps reach 0.75 s, leaving the same
    // 0.25 s of the path.
    frames(16);
    float quarter = node->getPositionX();  // at 0.25 s
    framesUntilDone();
    node->runAction(forward->reverse());
    frames(46);  // 0.75 s into the way back = 0.25 s of the way out
    EXPECT_NEAR(node->getPositionX(), quarter, 1e-3f);
    framesUntilDone();
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3f);
}

// Back curves push a sequence's time past its ends for many frames; its calls still fire once.
TEST_F(EaseTest, CallsInAnEasedSequenceFireOnceWhenTimeOvershoots) {
    int calls = 0;
    auto call = [&] { return CallFunc::create([&] { ++calls; }); };
    // The call sits at the end of the sequence, where the back-out curve passes 1 and then comes
    // down to it again. Crossing the end twice must not call twice.
    node->runAction(EaseBackOut::create(Sequence::create(DelayTime::create(0.5f), call(), nullptr)));
    framesUntilDone();
    EXPECT_EQ(calls, 1);
    calls = 0;
    // The mirrored case: the call sits at the start, and the back-in curve dips below 0 before it
    // rises through it again.
    node->runAction(EaseBackIn::create(Sequence::create(call(), DelayTime::create(0.5f), nullptr)));
    framesUntilDone();
    EXPECT_EQ(calls, 1);
}

TEST_F(EaseTest, StoppingAnEaseStopsItsAction) {
    node->setPosition(0, 0);
    auto* eased = EaseSineOut::create(Shake::create(1, 10, 0.001f));
    node->runAction(eased);
    frames(5);
    // Stops in the middle of the shake, when the node may be displaced. The wrapper has to pass
    // the stop on to the shake for the node to be back at its starting point, (0, 0).
    node->stopAction(eased);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
}

}  // namespace
