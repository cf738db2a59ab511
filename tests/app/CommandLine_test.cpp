/*
 * Turns argument lists into LaunchOptions through CommandLine::parse, and checks either the fields
 * that come out or the text of the refusal. The parse helper stands in for main: it puts a program
 * name in front and passes plain C strings. The tests of accepted lines come first, some of them
 * going on to SceneName::parse for what a scene name breaks down into. The refusals follow as a
 * table of BadLine entries run through one parameterised test. No game is started here, so the
 * paths and file names are just text to be carried over.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneName.h"
#include "korvel/machine_rules.h"

namespace {

// The pointers in argv point into the strings of args, so they hold for the length of this call.
// No null pointer follows the last one, so the parser has to go by the count.
bool parse(const std::vector<std::string>& args, LaunchOptions* out, std::string* error) {
    std::vector<const char*> argv{"brimvale"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    return CommandLine::parse(static_cast<int>(argv.size()), argv.data(), out, error);
}

// Covers both ways to give a value: as the next argument, and after an equals sign as with --spin.
// --seconds is left out because a line with both it and --frames is refused.
TEST(CommandLine, ReadsEveryFlag) {
    LaunchOptions o;
    std::string error;
    // One flag and its value a line.
    // clang-format off
    ASSERT_TRUE(parse({"--headless",
                       "--frames", "90",
                       "--size", "1024x768",
                       "--data-dir", "/tmp/d",
                       "--assets", "/tmp/a",
                       "--seed", "42",
                       "--taps", "t.txt",
                       "--autospin", "3",
                       "--screenshot", "s.png",
                       "--log", "l.txt",
                       "--scene", "game:6",
                       "--spin=1,2,3,4;1,2,3,4;5,6,7,8;1,1;13"},
                      &o, &error)) << error;
    // clang-format on
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 90u);
    EXPECT_EQ(o.width, 1024);
    EXPECT_EQ(o.height, 768);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "/tmp/a");
    // Whether a seed was given is kept apart from its number, so a run without --seed can be told
    // from one that asks for the default number.
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.tapsFile, "t.txt");
    EXPECT_EQ(o.autospin, 3u);
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.logFile, "l.txt");
    EXPECT_EQ(o.scene, "game:6");
    // The value is split at semicolons alone: five reels in the order given, with their commas
    // kept. The reels may differ in length, here from four numbers down to the single 13.
    EXPECT_EQ(o.spinReels, (std::vector<std::string>{"1,2,3,4", "1,2,3,4", "5,6,7,8", "1,1", "13"}));
}

TEST(CommandLine, RecordIsAFlagWithoutValue) {
    LaunchOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--data-dir", "/tmp/d", "--record"}, &o, &error)) << error;
    EXPECT_TRUE(o.record);
    // After a refusal the return value and the message are what counts; the fields of the reused
    // options are not looked at again.
    EXPECT_FALSE(parse({"--record=yes"}, &o, &error));
    EXPECT_NE(error.find("takes no value"), std::string::npos) << error;
}

TEST(CommandLine, NoDrawIsAFlagWithoutValue) {
    LaunchOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--scene", "lobby:1", "--no-draw"}, &o, &error)) << error;
    EXPECT_TRUE(o.noDraw);
    EXPECT_FALSE(parse({"--no-draw=1"}, &o, &error));
    EXPECT_NE(error.find("takes no value"), std::string::npos) << error;
}

TEST(CommandLine, DefaultsStartTheGameAtTheBeginningInAWindow) {
    LaunchOptions o;
    std::string error;
    // An empty line is a valid one: the length of a run has to be given with --headless, not for a
    // run in a window.
    ASSERT_TRUE(parse({}, &o, &error));
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.scene, "");
    EXPECT_EQ(o.deviceId, "");
    EXPECT_EQ(o.width, 960);
    EXPECT_EQ(o.height, 640);
    EXPECT_FALSE(o.seedGiven);
    // --headless by itself is refused for want of a length; --seconds supplies it just as --frames
    // does.
    ASSERT_TRUE(parse({"--seconds", "2.5", "--headless"}, &o, &error));
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
}

// A --scene without its name is the beginning, wherever it stands; a device id is passed on as given.
TEST(CommandLine, SceneWithoutANameStartsAtTheBeginning) {
    // The name is missing in three ways: the line ends, another flag follows, or nothing stands
    // after the equals sign. In the second, --headless has to be read as a flag and not swallowed
    // as the scene's name.
    const std::vector<std::vector<std::string>> lines = {
        {"--scene"}, {"--scene", "--headless", "--frames", "3"}, {"--scene="}};
    for (const auto& line : lines) {
        LaunchOptions o;
        // Starts from a scene already set, so the check below shows that the parser writes the
        // empty name and does not merely leave a default alone.
        o.scene = "game:2";
        std::string error;
        ASSERT_TRUE(parse(line, &o, &error)) << line.size() << ": " << error;
        EXPECT_EQ(o.scene, "") << line.size();
    }
    LaunchOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--device-id", "brimvale-desktop-test-device"}, &o, &error)) << error;
    EXPECT_EQ(o.deviceId, "brimvale-desktop-test-device");
}

TEST(CommandLine, OpensAnyDialogOfTheGalleryOverTheFirstMachine) {
    LaunchOptions o;
    std::string error;
    // The dialogs' own and the games area's samples, which the binary adds to the gallery itself.
    for (const char* name : {"dialog:megawin", "dialog:levelup", "dialog:paytable", "dialog:option",
                             "dialog:chestgame", "dialog:chestbox", "dialog:bonus1", "dialog:doubleup"}) {
        // The same options go through every turn of the loop, so a flag counts as given twice
        // within one line, not across calls, and each parse has to replace the scene of the one
        // before.
        ASSERT_TRUE(parse({"--scene", name}, &o, &error)) << error;
        EXPECT_EQ(o.scene, name);
    }
    SceneName scene;
    ASSERT_TRUE(SceneName::parse("dialog:unlockworld", &scene));
    EXPECT_EQ(scene.kind, "dialog");
    EXPECT_EQ(scene.dialog, "unlockworld");
    // The name holds no machine number; the scene comes out with machine 1, the one the dialog is
    // shown over.
    EXPECT_EQ(scene.machine, 1);
}

TEST(CommandLine, OpensEitherWorldOfTheLobbyAtALevel) {
    LaunchOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--scene", "lobby:2", "--level", "25"}, &o, &error)) << error;
    // 25 lies inside the accepted range; the table of refusals below tries 0 and 1001 just outside
    // what is allowed.
    EXPECT_EQ(o.level, 25);
    for (int world : {1, 2}) {
        SceneName scene;
        ASSERT_TRUE(SceneName::parse("lobby:" + std::to_string(world), &scene));
        EXPECT_EQ(scene.kind, "lobby");
        EXPECT_EQ(scene.lobby, world);
    }
}

struct BadLine {
    std::vector<std::string> args;
    std::string mentions;  // the error names this
};

// Each table entry becomes a test of its own, so one line that is wrongly accepted does not hide
// the results of the others.
class CommandLineRefuses : public ::testing::TestWithParam<BadLine> {};

TEST_P(CommandLineRefuses, WithAMessageNamingTheProblem) {
    LaunchOptions o;
    std::string error;
    EXPECT_FALSE(parse(GetParam().args, &o, &error));
    // Looks for a part of the message, so the wording around it may change. A refusal that leaves
    // the error empty fails here too.
    EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
}

// The machine number is worked out from last_machine, so that case stays out of range when
// machines are added. For a bad lobby or dialog the expected text is a valid name, which means the
// message has to offer the choices. The value nan needs its own case because every ordering
// comparison with it is false, so a plain test for zero or less would let it through. The --spin
// cases are too few reels, a stop that is no number, a trailing comma and an empty reel.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRefuses,
    ::testing::Values(
        BadLine{{"--fast"}, "unknown flag --fast"}, BadLine{{"--frames"}, "--frames needs a value"},
        BadLine{{"--frames", "0"}, "--frames"}, BadLine{{"--frames", "-3"}, "--frames"},
        BadLine{{"--frames", "12x"}, "--frames"}, BadLine{{"--seconds", "0"}, "--seconds"},
        BadLine{{"--seconds", "nan"}, "--seconds"}, BadLine{{"--size", "800"}, "--size"},
        BadLine{{"--size", "0x600"}, "--size"}, BadLine{{"--size", "99999x600"}, "--size"},
        BadLine{{"--seed", "-1"}, "--seed"}, BadLine{{"--autospin", "0"}, "--autospin"},
        BadLine{{"--scene", "game:" + std::to_string(korvel::machine_rules::last_machine + 1)},
                "unknown scene"},
        BadLine{{"--scene", "lobby"}, "unknown scene"}, BadLine{{"--scene", "game:0"}, "unknown scene"},
        BadLine{{"--scene", "lobby:3"}, "lobby:1"}, BadLine{{"--scene", "lobby:0"}, "unknown scene"},
        BadLine{{"--level", "0"}, "--level"}, BadLine{{"--level", "1001"}, "--level"},
        BadLine{{"--scene", "dialog:nope"}, "dialog:megawin"},
        BadLine{{"--scene", "dialog:"}, "unknown scene"}, BadLine{{"--spin", "1,2,3,4;1,2,3,4"}, "--spin"},
        BadLine{{"--spin", "1,2;1,2;1,2;1,2;1,x"}, "--spin"},
        BadLine{{"--spin", "1,2;1,2;1,2;1,2;1,"}, "--spin"}, BadLine{{"--spin", "1;1;;1;1"}, "--spin"},
        BadLine{{"--headless=yes"}, "takes no value"}, BadLine{{"--device-id", ""}, "--device-id"},
        BadLine{{"--device-id"}, "--device-id needs a value"},
        BadLine{{"--frames", "5", "--frames", "6"}, "given twice"},
        BadLine{{"--frames", "5", "--seconds", "1"}, "cannot both"},
        BadLine{{"--headless"}, "--headless needs"},
        BadLine{{"--frames", "5", "--screenshot", "a.png"}, "--screenshot needs --headless"}));

}  // namespace
