// Runs the slotsim executable as a user would.
#include <gtest/gtest.h>
#include <json/json.h>
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "korvel/machine_rules.h"

namespace {

struct Outcome {
    int status = -1;
    std::string out;
};

Outcome slotsim(const std::string& args) {
    Outcome run;
    const std::string command = std::string(SLOTSIM_PATH) + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

Json::Value parse(const std::string& text) {
    Json::Value value;
    std::istringstream in(text);
    std::string errors;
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
    one_thread["threads"] = 3;
    EXPECT_EQ(one_thread, first) << "blocks do not depend on the thread count";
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
        const Outcome run = slotsim("--machine " + std::to_string(machine) + " --level 12 --exact --json");
        ASSERT_EQ(run.status, 0);
        const Json::Value json = parse(run.out);
        EXPECT_EQ(json["level"].asInt(), 12);
        if (machine == 0) {
            EXPECT_GT(json["mean_coins"].asDouble(), 0);
            continue;
        }
        const double parts = json["base_rtp"].asDouble() + json["free_spins_rtp"].asDouble() +
                             json["bonus_rtp"].asDouble() + json["puzzle_rtp"].asDouble();
        EXPECT_NEAR(json["total_rtp"].asDouble(), parts, 1e-12);
        EXPECT_GT(json["free_spin_awards_per_1000"].asDouble(), 0);
        EXPECT_EQ(json["puzzle_rtp"].asDouble() > 0, machine == 2);
    }
    const Outcome simulated = slotsim("--machine 4 --spins 20000 --json");
    EXPECT_TRUE(parse(simulated.out).isMember("z_score"));
}

TEST(SlotsimCli, BadFlagsExitWithStatusTwo) {
    const std::string pastTheLast = "--machine " + std::to_string(korvel::machine_rules::last_machine + 1);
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
