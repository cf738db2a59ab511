// Whole runs of the game binary, headless, as a user or a script would start it.
#include <gtest/gtest.h>
#include <json/json.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "BinaryFixture.h"
#include "korvel/machine_rules.h"

using namespace binarytest;

namespace {

const char* const kPayingReels = "1,2,3,4;1,2,3,4;1,2,3,4;1,2,3,4;1,2,3,4";
// Nothing lines up on any line.
const char* const kPlainReels = "1,2,3,4;5,6,7,8;1,2,3,4;5,6,7,8;9,9,9,9";
// Five wilds across the top, and a scatter on the first reel: the last reel anticipates.
const char* const kWildReels = "10,2,3,12;10,2,3,4;10,2,3,4;10,2,3,4;10,2,3,4";

TEST_F(Binary, HeadlessFramesWriteTheScreenshotAtTheFrameSize) {
    Outcome r = run({"--headless", "--frames", "30", "--scene", "game:1", "--size", "800x600", "--screenshot",
                     path("out.png"), "--seed", "3"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    unsigned w = 0, h = 0;
    ASSERT_TRUE(pngSize(path("out.png"), &w, &h)) << r.output;
    EXPECT_EQ(w, 800u);
    EXPECT_EQ(h, 600u);
    // 800x600 is taller than the layout area: the design height grows.
    EXPECT_NE(r.output.find(">>design resolution, width:1920.0, height:1440.0"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("brimvale: ran 30 frames"), std::string::npos) << r.output;
}

TEST_F(Binary, SecondsAreFramesOfTheAnimationInterval) {
    Outcome r = run({"--headless", "--seconds", "0.5"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("brimvale: ran 30 frames"), std::string::npos) << r.output;
}

TEST_F(Binary, ABadFlagStopsTheRunWithExitCodeTwo) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--headless", "--frames", "ten"},
             {"--headless", "--frames", "5", "--scene", "game:9"},
             {"--bogus"},
             {"--headless", "--frames", "5", "--assets", path("none")},
             {"--headless", "--frames", "5", "--taps", path("none.txt")},
             {"--headless", "--frames", "5", "--log", path("no/such/log")}}) {
        Outcome r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args[0] << " " << r.output;
        EXPECT_NE(r.output.find("brimvale: "), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find(">>device resolution"), std::string::npos) << "nothing started: " << r.output;
    }
    write("bad_taps.txt", "0.5 tap 10 20\n1 poke 1 2\n");
    Outcome r = run({"--headless", "--frames", "5", "--taps", path("bad_taps.txt")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("bad_taps.txt:2: unknown event 'poke'"), std::string::npos) << r.output;
}

TEST_F(Binary, HelpListsTheFlagsAndRunsNothing) {
    Outcome r = run({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("TIME hold X Y SECONDS"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find(">>device resolution"), std::string::npos) << r.output;
}

TEST_F(Binary, AnUnwritableDataFolderIsABadFlag) {
    write("plain_file", "x");
    Outcome r = run({"--headless", "--frames", "5", "--data-dir", path("plain_file") + "/data"});
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("cannot be made"), std::string::npos) << r.output;
}

TEST_F(Binary, AutospinPlaysItsSpinsAndEndsTheRun) {
    Outcome r =
        run({"--headless", "--scene", "game:1", "--autospin", "2", "--seed", "11", "--log", path("run.log")});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::string log = readFile(path("run.log"));
    EXPECT_EQ(count(log, "autospin: tap "), 2u) << log;
    EXPECT_GE(count(log, "onSpinOver, spin type:"), 2u) << log;
    EXPECT_NE(log.find("as asked"), std::string::npos) << log;
    // Each tap waits for the spin before it: the second comes after the first spin is over.
    EXPECT_LT(log.find("onSpinOver, spin type:1"), log.find("autospin: tap 2"));
}

TEST_F(Binary, AutospinNotDoneWithinTheLimitFails) {
    // The machine opens after its loading scene (its textures load on their own thread, about 1.2 s
    // in) and is looked at for a second before the tap; its spin takes longer than the rest.
    Outcome r = run({"--headless", "--scene", "game:1", "--frames", "180", "--autospin", "1"});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("brimvale: autospin: 0 of 1 spins over; "), std::string::npos) << r.output;
}

TEST_F(Binary, AutospinCutShortSaysTheReelsWereStillRolling) {
    // Tapped a second after machine 3 has opened, the spin is at most 5 s old when the run ends; its
    // last reel lands 4.8 s after the tap (a scatter on it anticipates nothing), then settles.
    Outcome r = run({"--headless", "--scene", "game:3", "--seconds", "6", "--autospin", "1", "--spin",
                     "1,2,3,4;5,6,7,8;1,2,3,4;5,6,7,8;12,9,9,9"});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("brimvale: autospin: 0 of 1 spins over; the reels of spin 1 were still rolling "),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("not as asked"), std::string::npos) << r.output;
}

TEST_F(Binary, ScriptedTapsReachTheSpinButton) {
    // The spin button of the layout area, once the loading scene has handed over to the machine
    // (however long its textures take); the back key does nothing while the reels turn.
    write("taps.txt", "after Game1\n0.8 tap 1785.5 172.5\n0.9 key back\n");
    Outcome r = run({"--headless", "--scene", "game:1", "--frames", "600", "--taps", path("taps.txt"),
                     "--log", path("run.log")});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::string log = readFile(path("run.log"));
    EXPECT_EQ(count(log, "\nresult,"), 1u) << log;
    EXPECT_EQ(count(log, "hometimer:"), 0u) << log;
}

TEST_F(Binary, ALongPressSpinsUntilTheAutoButtonIsTapped) {
    // Timed from the machine's first frame. The auto button takes taps two seconds after the long
    // press started the series.
    write("taps.txt", "after Game1\n1 hold 1785.5 172.5 1.2\n4.8 tap 1785.5 172.5\n");
    // Fixed reels without anticipation: each spin is over 4.8 s after it started.
    Outcome r = run({"--headless", "--scene", "game:1", "--seconds", "27", "--taps", path("taps.txt"),
                     "--spin", kPlainReels, "--log", path("run.log")});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::string log = readFile(path("run.log"));
    // The tap asks to end the series while spin 1 rolls: spin 1 finishes and no other starts.
    EXPECT_NE(log.find("spin status:2"), std::string::npos) << log;
    EXPECT_EQ(count(log, "onSpinOver, spin type:2"), 1u) << log;
    EXPECT_NE(log.find("event:STOP_AUTOSPIN"), std::string::npos) << log;
    EXPECT_EQ(log.find("event:SPIN_AUTO"), std::string::npos) << log;
    EXPECT_GT(log.rfind("spin status:1"), log.rfind("onSpinOver")) << log;
}

TEST_F(Binary, LobbyWorldsOpenThroughTheirLoadingScenesWithAllTheirArt) {
    struct Case {
        const char* scene;
        const char* factorLine;  // logged by the world's scroller
    };
    for (const Case& c : {Case{"lobby:1", "bg factor:0.295585"}, Case{"lobby:2", "bg factor:0.175772"}}) {
        SCOPED_TRACE(c.scene);
        Outcome r = run({"--headless", "--seconds", "3", "--scene", c.scene, "--level", "25"});
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_NE(r.output.find(c.factorLine), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("\"score\" : \"550000\""), std::string::npos) << "level 25's experience";
        EXPECT_EQ(r.output.find("missing asset"), std::string::npos) << r.output;
    }
}

TEST_F(Binary, WithoutAFlagTheDataGoesToTheUsersFolder) {
    // Long enough for the loading scene to download machine 4's package.
    Outcome r = run({"--headless", "--frames", "60", "--scene", "game:4"},
                    "XDG_DATA_HOME=" + testsupport::shellQuote(dir));
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::ifstream db(path("brimvale/game.db"));
    EXPECT_TRUE(db.good()) << r.output;
    std::ifstream art(path("brimvale/ass-qdg-4-sd/4.plist"));
    EXPECT_TRUE(art.good()) << "machine 4's package downloaded and unpacked there: " << r.output;
}

TEST_F(Binary, TapsLeftUnplayedWhenTheRunEndsFailIt) {
    struct Case {
        const char* script;
        std::vector<const char*> lines;
    };
    for (const Case& c :
         {Case{"0.2 tap 10 10\n30 tap 10 10\n", {"1 scripted events were not played"}},
          // The machine opens; the lobby the script waits for never does.
          Case{"after Lobby1\n0 tap 10 10\n",
               {"1 scripted events were not played", "scene Lobby1, which they wait for, was not drawn"}}}) {
        SCOPED_TRACE(c.script);
        write("taps.txt", c.script);
        Outcome r = run({"--headless", "--scene", "game:1", "--frames", "60", "--taps", path("taps.txt")});
        EXPECT_EQ(r.exitCode, 1) << r.output;
        for (const char* line : c.lines) EXPECT_NE(r.output.find(line), std::string::npos) << r.output;
    }
}

TEST_F(Binary, ADebugSpinPaysItsLines) {
    Outcome r = run({"--headless", "--scene", "game:1", "--autospin", "1", "--spin", kPayingReels, "--log",
                     path("run.log")});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Rows of 1, 2, 3 and 4: lines 1 to 4 pay five in a row (100 for 1, 2 and 3, 150 for 4 at the
    // bet per line of 20); nothing else lines up.
    EXPECT_NE(readFile(path("run.log")).find("onSpinOver, spin type:1, spin bet:20, payouts:9000"),
              std::string::npos)
        << readFile(path("run.log"));
}

// Every machine's game scene, through an anticipated spin whose win shows its lines (and the wild
// label where there is one) and its celebrations, asks for no file the pack lacks.
class EveryMachine : public Binary, public ::testing::WithParamInterface<int> {};

TEST_P(EveryMachine, FindsEveryAsset) {
    std::string scene = "game:" + std::to_string(GetParam());
    Outcome r = run({"--headless", "--frames", "1500", "--autospin", "1", "--spin", kWildReels, "--scene",
                     scene, "--screenshot", path("shot.png"), "--log", path("run.log")});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::string log = readFile(path("run.log"));
    EXPECT_NE(log.find("game" + std::to_string(GetParam())), std::string::npos) << log;
    EXPECT_NE(log.find("onSpinOver"), std::string::npos) << log;
    EXPECT_EQ(log.find("missing asset"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Machines, EveryMachine,
                         ::testing::Range(korvel::machine_rules::first_machine,
                                          korvel::machine_rules::last_machine + 1));

}  // namespace

namespace {

// Machines 3 to 6 from a fresh data folder: the loading scene downloads the machine's package from
// the pack's packages folder and the machine finds all its art; a second start uses the install.
class EveryPackagedMachine : public Binary, public ::testing::WithParamInterface<int> {};

TEST_P(EveryPackagedMachine, DownloadsItsPackageOnceAndFindsEveryAsset) {
    std::string scene = "game:" + std::to_string(GetParam());
    Outcome first = run({"--headless", "--frames", "200", "--scene", scene, "--log", path("first.log")});
    EXPECT_EQ(first.exitCode, 0) << first.output;
    std::string log = readFile(path("first.log"));
    EXPECT_NE(log.find("downloading... 100%"), std::string::npos) << log;
    EXPECT_NE(log.find("downlowd success"), std::string::npos) << log;
    EXPECT_NE(log.find("\"eventId\" : \"game" + std::to_string(GetParam()) + "\""), std::string::npos) << log;
    EXPECT_EQ(log.find("missing asset"), std::string::npos) << log;

    Outcome second = run({"--headless", "--frames", "200", "--scene", scene, "--log", path("second.log")});
    EXPECT_EQ(second.exitCode, 0) << second.output;
    log = readFile(path("second.log"));
    EXPECT_NE(log.find("already download assets"), std::string::npos) << log;
    EXPECT_EQ(log.find("downloading..."), std::string::npos) << log;
    EXPECT_EQ(log.find("missing asset"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Machines, EveryPackagedMachine, ::testing::Range(3, 7));

}  // namespace

namespace {

TEST_F(Binary, ADialogSceneShowsTheDialogOverTheFirstMachine) {
    Outcome r = run({"--headless", "--frames", "40", "--scene", "dialog:levelup", "--screenshot",
                     path("dlg.png"), "--log", path("run.log")});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    unsigned w = 0, h = 0;
    EXPECT_TRUE(pngSize(path("dlg.png"), &w, &h)) << r.output;
    std::string log = readFile(path("run.log"));
    EXPECT_NE(log.find("\"eventId\" : \"game1\""), std::string::npos) << log;
    EXPECT_EQ(log.find("missing asset"), std::string::npos) << log;
}

TEST_F(Binary, TheCrownShowsOfflineWithTheAvatarTheDesktopHostServesFromThePack) {
    // The host answers on its own thread: a few seconds of frames leave it time.
    Outcome r = run({"--headless", "--frames", "300", "--scene", "dialog:crown", "--log", path("run.log")});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const std::string log = readFile(path("run.log"));
    EXPECT_NE(log.find("url:file://"), std::string::npos) << log;
    EXPECT_NE(log.find("success to save player:"), std::string::npos) << log;
    EXPECT_EQ(log.find("missing asset"), std::string::npos) << log;
    const std::string label = "avatar path:";
    const size_t at = log.find(label);
    ASSERT_NE(at, std::string::npos);
    const size_t from = at + label.size();
    const std::string avatar = log.substr(from, log.find('\n', from) - from);
    unsigned w = 0, h = 0;
    EXPECT_TRUE(pngSize(avatar, &w, &h)) << avatar;
    EXPECT_EQ(avatar.rfind(path("data/avatars/"), 0), 0u) << avatar;
}

// The lobby asks for the top player before it submits its scores; the first start has one all the same.
TEST_F(Binary, OnAFreshDataFolderTheLobbyShowsTheCrownOnTheFirstVisit) {
    Outcome r = run({"--headless", "--seconds", "5", "--scene", "lobby:1", "--log", path("run.log")});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const std::string log = readFile(path("run.log"));
    const size_t top = log.find("host -> topScores");
    ASSERT_NE(top, std::string::npos) << log;
    EXPECT_LT(top, log.find("host <- submitScore")) << "asked before the scores are submitted";
    EXPECT_NE(log.find("success to save player:"), std::string::npos)
        << "the badge fetched its avatar: " << log;
}

TEST_F(Binary, RecordPrintsTheStoreAsJsonAndExitsWithoutWriting) {
    Outcome none = run({"--record"});
    EXPECT_EQ(none.exitCode, 1) << none.output;
    EXPECT_FALSE(std::ifstream(path("data")).good()) << "the folder is not made";

    ASSERT_EQ(run({"--headless", "--frames", "3"}).exitCode, 0);
    Outcome r = run({"--record"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    Json::Value report;
    ASSERT_TRUE(Json::Reader().parse(r.output, report)) << r.output;
    for (const char* member : {"chips", "gems", "exp", "level", "pending_spin", "ledger"}) {
        EXPECT_TRUE(report.isMember(member)) << member << ": " << r.output;
    }
    EXPECT_TRUE(report["ledger"].isArray());
}

}  // namespace

namespace binarytest {
namespace {

// The new player's journey by the names of what is tapped plays the same at every phone shape.
TEST_F(Binary, TheNewPlayersJourneyByNodeNamesPlaysAtEveryShape) {
    const char* const shapes[] = {"960x640", "1024x768", "1280x720", "2400x1080"};
    std::vector<std::future<Outcome>> runs;
    for (size_t i = 0; i < 4; ++i) {
        const std::vector<std::string> args{
            "--headless",     "--seconds",  "95",
            "--size",         shapes[i],    "--taps",
            BRIMVALE_JOURNEY, "--data-dir", path("journey" + std::to_string(i))};
        // Two at a time: the suite shares the machine's cores.
        if (i >= 2) runs[i - 2].wait();
        runs.push_back(std::async(std::launch::async, [this, args] { return run(args); }));
    }
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(shapes[i]);
        const Outcome r = runs[i].get();
        EXPECT_EQ(r.exitCode, 0) << r.output.substr(r.output.size() > 3000 ? r.output.size() - 3000 : 0);
        EXPECT_EQ(count(r.output, "brimvale: tap on node bonus1_box.png"), 3u);
        EXPECT_NE(r.output.find("scene Bonus1 drawn"), std::string::npos);
        const size_t home = r.output.find("brimvale: tap on node btn_home.png");
        ASSERT_NE(home, std::string::npos);
        EXPECT_NE(r.output.find("scene Lobby1 drawn", home), std::string::npos) << "home leads to the lobby";
        EXPECT_NE(r.output.find("host <- productPrices", home), std::string::npos) << "the store opened";
    }
}

}  // namespace
}  // namespace binarytest
