// Runs the slotsim executable as a user would.
#include <gtest/gtest.h>
#include <json/json.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "korvel/machine_rules.h"
#include "tests/support/TempDir.h"

namespace {

// Checks the built slotsim program from outside, by its exit status, its standard output and the
// files it writes. slotsim() runs a command line and captures an Outcome, parse() turns the
// captured text into JSON, and withoutTiming() drops the measured speed so that whole reports can
// be compared for equality. A new report key that varies between equal runs would have to be
// dropped there too. The tests share no state, and those that need files work in a temporary
// directory of their own.
struct Outcome {
    // Real exit statuses lie in 0 to 255, so -1 can stand for a run that did not start or did not
    // exit normally.
    int status = -1;
    std::string out;
};

// The arguments reach a shell as they are, so callers must quote what the shell would interpret.
// Standard error is discarded, leaving only the report or nothing in the output.
Outcome slotsim(const std::string& args) {
    Outcome run;
    const std::string command = std::string(SLOTSIM_PATH) + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    // Reads to end of file before pclose, so the program can neither block on a full pipe nor lose
    // its reader. Only the n bytes just read are appended, as the last read is usually short.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code, so it has to be decoded before tests
    // compare it with 1 or 2.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

Json::Value parse(const std::string& text) {
    Json::Value value;
    std::istringstream in(text);
    std::string errors;
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed parse is
    // recorded here and the caller goes on.
    EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &value, &errors)) << errors << "\n"
                                                                                       << text;
    return value;
}

Json::Value withoutTiming(Json::Value report) {
    report.removeMember("spins_per_second");
    return report;
}

}  // namespace

TEST(SlotsimCli, WindowModeReportsTheScriptedWindow) {
    // Reels are split by semicolons and rows by commas; without the single quotes the shell would
    // end the command at the first semicolon. The top row reads 7,7,7,7,10 and counts as five of a
    // kind, so the 10 stands in for a 7.
    const Outcome run =
        slotsim("--machine 1 --window '7,1,2,3;7,4,5,6;7,8,9,1;7,2,3,4;10,12,12,12' --bet 10 --json");
    ASSERT_EQ(run.status, 0);
    const Json::Value json = parse(run.out);
    EXPECT_EQ(json["payout"].asInt64(), 1500);
    EXPECT_TRUE(json["five_of_kind"].asBool());
    ASSERT_EQ(json["outcomes"].size(), 1u);
    EXPECT_EQ(json["outcomes"][0]["index"].asInt(), 0);
    EXPECT_EQ(json["outcomes"][0]["payline"].size(), 5u);
    ASSERT_EQ(json["wicombinations"].size(), 1u);
    EXPECT_EQ(json["wicombinations"][0]["code"].asInt(), 12);
    EXPECT_EQ(json["wicombinations"][0]["numb"].asInt(), 3);
    // A cell is row, then reel, both from zero: the last reel is 10,12,12,12, so its first 12 is
    // at row 1, reel 4.
    EXPECT_EQ(json["wicombinations"][0]["cells"][0][0].asInt(), 1);
    EXPECT_EQ(json["wicombinations"][0]["cells"][0][1].asInt(), 4);
}

TEST(SlotsimCli, SameSeedSameReport) {
    // Three blocks of spins, so threads really share the work.
    const std::string args = "--machine 2 --level 5 --spins 140000 --seed 7 --json --threads ";
    const Json::Value first = withoutTiming(parse(slotsim(args + "3").out));
    const Json::Value second = withoutTiming(parse(slotsim(args + "3").out));
    EXPECT_EQ(first, second);
    Json::Value one_thread = withoutTiming(parse(slotsim(args + "1").out));
    // The report names its thread count, the one key that should differ here, so it is evened out
    // before the whole reports are compared.
    one_thread["threads"] = 3;
    EXPECT_EQ(one_thread, first) << "blocks do not depend on the thread count";
    // Without this check, a program that ignored its seed would still pass the comparisons above.
    const Json::Value seed7 = parse(slotsim("--machine 2 --spins 20000 --seed 7 --json").out);
    const Json::Value seed8 = parse(slotsim("--machine 2 --spins 20000 --seed 8 --json").out);
    EXPECT_NE(seed7["total_rtp"], seed8["total_rtp"]);
}

TEST(SlotsimCli, EveryMachineReports) {
    for (int machine = korvel::machine_rules::lobby_machine; machine <= korvel::machine_rules::last_machine;
         ++machine) {
        SCOPED_TRACE(machine);
        const Outcome run =
            slotsim("--machine " + std::to_string(machine) + " --spins 20000 --threads 2 --json");
        ASSERT_EQ(run.status, 0);
        const Json::Value json = parse(run.out);
        EXPECT_EQ(json["spins"].asInt(), 20000);
        EXPECT_TRUE(json.isMember(machine == 0 ? "mean_coins" : "total_rtp"));
    }
}

TEST(SlotsimCli, ExactReturnOfEveryMachine) {
    for (int machine = korvel::machine_rules::lobby_machine; machine <= korvel::machine_rules::last_machine;
         ++machine) {
        SCOPED_TRACE(machine);
        const Outcome run =
            slotsim("--machine " + std::to_string(machine) + " --level 12 --exact --spins 20000 --json");
        ASSERT_EQ(run.status, 0);
        const Json::Value json = parse(run.out);
        EXPECT_EQ(json["level"].asInt(), 12);
        // Where the rules give no exact count of every window, the spread is simulated, and said so.
        const Json::Value& simulated = json["simulated"];
        // Only machine 0 has its whole spread counted exactly; the others list two simulated
        // figures, hit_frequency first.
        EXPECT_EQ(simulated.size(), machine == 0 ? 0u : 2u);
        EXPECT_GT(json["hit_frequency"].asDouble(), 0);
        EXPECT_GT(json["stdev_per_spin"].asDouble(), 0);
        if (machine == 0) {
            EXPECT_GT(json["mean_coins"].asDouble(), 0);
            EXPECT_EQ(json["exact"][2].asString(), "hit_frequency");
            EXPECT_FALSE(json.isMember("simulated_spins"));
            // Machine 0 reports mean coins instead of a return, so the checks of the return's
            // parts below do not apply to it.
            continue;
        }
        EXPECT_EQ(simulated[0].asString(), "hit_frequency");
        EXPECT_EQ(json["simulated_spins"].asUInt64(), 20000u);
        const double parts = json["base_rtp"].asDouble() + json["free_spins_rtp"].asDouble() +
                             json["bonus_rtp"].asDouble() + json["puzzle_rtp"].asDouble();
        EXPECT_NEAR(json["total_rtp"].asDouble(), parts, 1e-12);
        EXPECT_GT(json["free_spin_awards_per_1000"].asDouble(), 0);
        // Compares two truth values, so it demands a puzzle return from machine 2 and also its
        // absence from the other machines.
        EXPECT_EQ(json["puzzle_rtp"].asDouble() > 0, machine == 2);
    }
    const Outcome simulated = slotsim("--machine 4 --spins 20000 --json");
    EXPECT_TRUE(parse(simulated.out).isMember("z_score"));
}

TEST(SlotsimCli, BadFlagsExitWithStatusTwo) {
    const std::string pastTheLast = "--machine " + std::to_string(korvel::machine_rules::last_machine + 1);
    // In order: no flags, a machine past the last, a flag without its value, an unknown flag, too
    // few reels, and a cell that is not a number.
    for (const std::string& args :
         {std::string(), pastTheLast, std::string("--machine 1 --spins"),
          std::string("--machine 1 --frobnicate"), std::string("--machine 1 --window '1;2'"),
          std::string("--machine 1 --window '1;2;3;4;x'")}) {
        SCOPED_TRACE(args);
        const Outcome run = slotsim(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.out.empty());
    }
    EXPECT_EQ(slotsim("--help").status, 0);
}

TEST(SlotsimCli, ExactSpreadOfTheLobbyAgreesWithItsSimulation) {
    const Json::Value exact = parse(slotsim("--machine 0 --exact --json").out);
    const Json::Value simulated = parse(slotsim("--machine 0 --spins 400000 --threads 2 --json").out);
    const double p = exact["hit_frequency"].asDouble();
    // A hit is a yes or no per spin, so the standard error is sqrt(p(1-p)/n), and five of them are
    // allowed. With p = 0.25 that is about 0.0034. The 400000 must match the --spins above.
    EXPECT_NEAR(simulated["hit_frequency"].asDouble(), p, 5 * std::sqrt(p * (1 - p) / 400000));
    EXPECT_NEAR(simulated["stdev_per_spin"].asDouble(), exact["stdev_per_spin"].asDouble(),
                0.05 * exact["stdev_per_spin"].asDouble());
}

namespace {

// Binary mode keeps the PNG bytes unchanged. A file that cannot be opened gives empty text.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(SlotsimCli, ShardFilesMergeIntoTheWholeRun) {
    testsupport::TempDir dir("slotsim");
    const std::string run = "--machine 5 --spins 200000 --seed 3 --threads 2 --json";
    const Json::Value whole = withoutTiming(parse(slotsim(run).out));
    std::string files;
    for (int k = 1; k <= 3; ++k) {
        const std::string file = dir.path("shard" + std::to_string(k) + ".json");
        // The temporary stream is closed at the end of this statement, so the share is fully on
        // disk before the merge reads it.
        std::ofstream(file) << slotsim(run + " --shard " + std::to_string(k) + "/3").out;
        files += " " + file;
    }
    const Outcome merged = slotsim("merge" + files);
    ASSERT_EQ(merged.status, 0);
    EXPECT_EQ(withoutTiming(parse(merged.out)), whole);
    // Share 2 is left out. A failed merge exits with 1, while bad flags exit with 2.
    const Outcome missing = slotsim("merge " + dir.path("shard1.json") + " " + dir.path("shard3.json"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.out.empty());
    EXPECT_EQ(slotsim("merge " + dir.path("none.json")).status, 1);
    EXPECT_EQ(slotsim("merge").status, 1);
}

TEST(SlotsimCli, StandardErrorStaysEmptyWhenNotATerminal) {
    testsupport::TempDir dir("slotsim");
    const std::string err = dir.path("stderr");
    // slotsim() throws standard error away, so this test builds its own command and sends it to a
    // file.
    const std::string command = std::string(SLOTSIM_PATH) + " --machine 1 --spins 100000 --json 2>" + err;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    while (fread(buffer, 1, sizeof buffer, pipe) > 0) {
    }
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(fileText(err), "");
}

TEST(SlotsimCli, ChartAsSvgOrPng) {
    testsupport::TempDir dir("slotsim");
    const std::string svg = dir.path("m1.svg"), png = dir.path("m1.png");
    ASSERT_EQ(slotsim("--machine 1 --spins 140000 --plot " + svg).status, 0);
    ASSERT_EQ(slotsim("--machine 1 --spins 140000 --plot " + png).status, 0);
    const std::string svgText = fileText(svg);
    EXPECT_NE(svgText.find("<svg"), std::string::npos);
    // PLplot writes each character of a text as a character reference.
    std::string title;
    for (char c : std::string("running return")) {
        char entity[16];
        // For example 'r', which is 0x72, becomes "&#x72;".
        std::snprintf(entity, sizeof entity, "&#x%x;", static_cast<unsigned>(c));
        title += entity;
    }
    EXPECT_NE(svgText.find(title), std::string::npos);
    EXPECT_EQ(fileText(png).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // A chart that cannot be written is refused before the run.
    const Outcome refused = slotsim("--machine 1 --spins 140000 --plot " + dir.path("no/such/folder/m1.svg"));
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.out.empty());
}
