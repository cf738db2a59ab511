/*
 * Pins down the text format of tap scripts: short scripts held in strings go through the parser,
 * and the events, start scene or error text that come out are compared with what is expected.
 * Accepted scripts are checked field by field, refused ones by a piece of their error message.
 * Each test parses into a fresh script, so the tests share no state and can run in any order. Only
 * the last test goes through a file path, and it needs that path not to exist.
 */
#include "TapScript.h"

#include <gtest/gtest.h>

namespace {

TEST(TapScript, ReadsTapsHoldsAndKeysInTimeOrder) {
    TapScript script;
    std::string error;
    // The times are written as 2.5, 0.5, 2.5, 0 so that the parser has to sort them; the comment
    // line and the blank one must yield no event, which leaves four from six lines.
    ASSERT_TRUE(
        TapScript::parse("# spin, then hold\n"
                         "2.5 hold 1785.5 172.5 1.2\n"
                         "\n"
                         "0.5 tap 100 200   # first\n"
                         "2.5 key back\n"
                         "0 tap -4 1e2\n",
                         &script, &error))
        << error;
    ASSERT_EQ(script.events().size(), 4u);
    const auto& e = script.events();
    EXPECT_EQ(e[0].kind, TapScript::Kind::TAP);
    EXPECT_EQ(e[0].time, 0.0);
    // A coordinate may be negative, unlike a time, and may use an exponent: 1e2 reads as 100.
    EXPECT_EQ(e[0].x, -4.f);
    EXPECT_EQ(e[0].y, 100.f);
    EXPECT_EQ(e[1].time, 0.5);
    EXPECT_EQ(e[1].x, 100.f);
    EXPECT_EQ(e[1].y, 200.f);
    // Same time: the file's order stays.
    EXPECT_EQ(e[2].kind, TapScript::Kind::HOLD);
    EXPECT_DOUBLE_EQ(e[2].hold, 1.2);
    EXPECT_EQ(e[3].kind, TapScript::Kind::KEY_BACK);
    EXPECT_EQ(script.startScene(), "") << "times count from the start of the run";
}

TEST(TapScript, AfterNamesTheSceneTheTimesCountFrom) {
    TapScript script;
    std::string error;
    ASSERT_TRUE(TapScript::parse("# once the machine is up\nafter Game1  # its first frame\n0.5 tap 1 2\n",
                                 &script, &error))
        << error;
    EXPECT_EQ(script.startScene(), "Game1");
    ASSERT_EQ(script.events().size(), 1u);
    // The time stays 0.5 as written, and the "after" line adds no event of its own.
    EXPECT_EQ(script.events()[0].time, 0.5);
}

struct BadScript {
    std::string text;
    // A fragment looked for inside the message, so a case pins the line number only where its text
    // starts with one, as in "2: expected a time".
    std::string error;
};

class TapScriptRefuses : public ::testing::TestWithParam<BadScript> {};

TEST_P(TapScriptRefuses, NamingTheLine) {
    TapScript script;
    std::string error;
    EXPECT_FALSE(TapScript::parse(GetParam().text, &script, &error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Lines count from 1. The "after" that follows a tap is refused though it is the only one: it must
// also precede the events.
INSTANTIATE_TEST_SUITE_P(
    Cases, TapScriptRefuses,
    ::testing::Values(
        BadScript{"tap 1 2", "1: expected a time"}, BadScript{"1 tap 1 2\n-1 tap 1 2", "2: expected a time"},
        BadScript{"1 tap 1", "1: expected X Y"}, BadScript{"1 tap 1 2 3", "unexpected '3'"},
        BadScript{"1 tap node", "expected a node's name"},
        BadScript{"1 tap node play1 0", "node's number from 1"},
        BadScript{"1 tap node play1 1.5", "node's number from 1"},
        BadScript{"1 tap node play1 2 3", "unexpected '3'"}, BadScript{"1 hold node spin", "seconds to hold"},
        BadScript{"1 hold 1 2", "seconds to hold"}, BadScript{"1 hold 1 2 0", "seconds to hold"},
        BadScript{"1 key home", "unknown key 'home'"}, BadScript{"1 swipe 1 2", "unknown event 'swipe'"},
        BadScript{"1x tap 1 2", "expected a time"}, BadScript{"after", "1: expected one scene name"},
        BadScript{"after Game1 Game2", "expected one scene name"},
        BadScript{"1 tap 1 2\nafter Game1", "2: 'after' comes once"},
        BadScript{"after Game1\nafter Lobby1", "2: 'after' comes once"}));

TEST(TapScript, ATapOrHoldCanNameItsNodeAndWhichOfThem) {
    TapScript script;
    std::string error;
    ASSERT_TRUE(
        TapScript::parse("1 tap node play1\n2 tap node bonus1_box.png 3\n3 hold node btn_spin_nor.png 1.5\n"
                         "4 tap 10 20\n",
                         &script, &error))
        << error;
    const std::vector<TapScript::Event>& events = script.events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].node, "play1");
    // With no number after the name the index is 1, the first.
    EXPECT_EQ(events[0].nodeIndex, 1);
    EXPECT_EQ(events[0].kind, TapScript::Kind::TAP);
    EXPECT_EQ(events[1].node, "bonus1_box.png");
    EXPECT_EQ(events[1].nodeIndex, 3);
    EXPECT_EQ(events[2].node, "btn_spin_nor.png");
    EXPECT_EQ(events[2].kind, TapScript::Kind::HOLD);
    // After a held node's name, 1.5 is the seconds to hold, where a tap would take an index.
    EXPECT_DOUBLE_EQ(events[2].hold, 1.5);
    EXPECT_EQ(events[3].node, "") << "points as before";
    EXPECT_FLOAT_EQ(events[3].x, 10);
}

TEST(TapScript, AMissingFileIsAnError) {
    TapScript script;
    std::string error;
    EXPECT_FALSE(TapScript::load("/nonexistent/taps.txt", &script, &error));
    EXPECT_NE(error.find("/nonexistent/taps.txt: cannot be read"), std::string::npos) << error;
}

}  // namespace
