/*
 * Checks that a shake moves its target by offsets within the given strengths, at the given
 * interval, and leaves it where it was found. The end position is tested for a shake that runs
 * out, for one that is stopped early in several ways and for rounds inside RepeatForever. The
 * offsets themselves are not predicted; the tests check only limits, the number of moves and the
 * final position.
 */
#include "stage/actions/Shake.h"

#include <cmath>
#include <vector>

#include "tests/stage/actions/ActionFixture.h"

namespace {

using namespace stage;
using ShakeTest = stagetest::ActionFixture;

TEST_F(ShakeTest, JumpsWithinItsStrengthsEveryIntervalAndEndsAtTheStart) {
    const Vec2 start(300, 200);
    node->setPosition(start);
    // Duration, strength in x, strength in y and interval; the shorter form used elsewhere has one
    // strength for both axes.
    node->runAction(Shake::create(0.6f, 10, 4, 0.03f));
    std::vector<Vec2> seen;
    while (node->getNumberOfRunningActions() > 0) {
        frames(1);
        seen.push_back(node->getPosition());
    }
    // 36 frames of time plus the first step.
    EXPECT_EQ(seen.size(), 37u);
    EXPECT_EQ(seen.back(), start);
    int moves = 0;
    // Leaves out the last position, which is the return to the start and not an offset.
    for (size_t i = 0; i + 1 < seen.size(); ++i) {
        Vec2 offset = seen[i] - start;
        EXPECT_LE(std::fabs(offset.x), 10.f);
        EXPECT_LE(std::fabs(offset.y), 4.f);
        Vec2 previous = i == 0 ? start : seen[i - 1];
        bool moved = seen[i] != previous;
        moves += moved;
        // An interval of 0.03 s is two frames of 1/60 s: a new offset on every second update.
        EXPECT_EQ(moved, i % 2 == 1) << "update " << i + 1;
    }
    // The 36 updates looked at hold 18 with an odd index.
    EXPECT_EQ(moves, 18);
}

TEST_F(ShakeTest, EqualStrengthsFormAndAnIntervalBelowAFrameMovesEveryFrame) {
    const Vec2 start(0, 0);
    node->setPosition(start);
    node->runAction(Shake::create(0.3f, 3, 0.001f));
    float largestX = 0, largestY = 0;
    int moves = 0;
    Vec2 previous = start;
    // The action takes 19 steps; 18 are watched here and the last, which restores the start, is
    // left to framesUntilDone.
    for (int frame = 0; frame < 18; ++frame) {
        frames(1);
        Vec2 at = node->getPosition();
        moves += at != previous;
        previous = at;
        largestX = std::max(largestX, std::fabs(at.x));
        largestY = std::max(largestY, std::fabs(at.y));
    }
    EXPECT_EQ(moves, 18);
    EXPECT_LE(largestX, 3.f);
    EXPECT_LE(largestY, 3.f);
    EXPECT_GT(largestY, 0.5f);  // y shakes as much as x
    framesUntilDone();
    EXPECT_EQ(node->getPosition(), start);
}

TEST_F(ShakeTest, StoppingEarlyInAnyWayPutsTheTargetBack) {
    const Vec2 start(50, 60);
    // make builds a new action for its own case, and stop gets that action although some ways of
    // stopping do not need it.
    struct Case {
        const char* name;
        std::function<Action*()> make;
        std::function<void(Action*)> stop;
    };
    auto shake = [] { return Shake::create(3, 10, 0.001f); };
    const Case cases[] = {
        {"stopAction", [&] { return shake(); }, [this](Action* a) { node->stopAction(a); }},
        {"stopAllActions", [&] { return shake(); }, [this](Action*) { node->stopAllActions(); }},
        {"stop by tag", [&] { return shake(); }, [this](Action*) { node->stopActionByTag(5); }},
        {"inside a sequence", [&] { return Sequence::create(DelayTime::create(0.05f), shake(), nullptr); },
         [this](Action* a) { node->stopAction(a); }},
        // The chest game's loop: a shake beside a call, repeated for ever.
        {"spawn in repeat forever",
         [&] { return RepeatForever::create(Spawn::create(shake(), CallFunc::create([] {}), nullptr)); },
         [this](Action*) { node->stopAllActions(); }},
        {"removed with clean-up", [&] { return shake(); }, [this](Action*) { node->removeFromParent(); }},
    };
    node->retain();  // one case removes it from the scene
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the removal case, so that the cases do not depend on their order in the table.
        if (!node->getParent()) scene->addChild(node);
        node->setPosition(start);
        Action* action = c.make();
        action->setTag(5);
        node->runAction(action);
        // Long enough for the case with a 0.05 s delay to have reached its shake.
        frames(20);
        // Makes sure the node is displaced, as otherwise the check after the stop would pass
        // without any restoring.
        EXPECT_NE(node->getPosition(), start);
        c.stop(action);
        EXPECT_EQ(node->getPosition(), start);
    }
    node->release();
}

TEST_F(ShakeTest, InsideRepeatForeverEveryRoundEndsAtTheStart) {
    const Vec2 start(5, 5);
    node->setPosition(start);
    std::vector<Vec2> atRoundEnd;
    node->runAction(RepeatForever::create(
        Sequence::create(Shake::create(0.2f, 8, 0.001f),
                         CallFunc::create([&] { atRoundEnd.push_back(node->getPosition()); }), nullptr)));
    // A round of 0.2 s is 12 frames; the extra one is the first step, which counts no time.
    frames(1 + 12 * 3);
    // Ends the test on a wrong count, since the loop below would pass on an empty list.
    ASSERT_EQ(atRoundEnd.size(), 3u);
    for (const Vec2& at : atRoundEnd) EXPECT_EQ(at, start);
}

TEST_F(ShakeTest, ItsDurationCountsInASequence) {
    int after = 0;
    node->runAction(
        Sequence::create(Shake::create(0.3f, 10, 0.03f), CallFunc::create([&] { ++after; }), nullptr));
    // 18 steps are only 17 frames of time, one short of 0.3 s; the next step ends the shake and
    // fires the call.
    frames(18);
    EXPECT_EQ(after, 0);
    frames(1);
    EXPECT_EQ(after, 1);
}

}  // namespace
