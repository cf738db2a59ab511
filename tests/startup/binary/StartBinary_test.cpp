// The game binary started without a scene: the configuration loading scene, then the hand-over.
#include <json/json.h>

#include "BinaryFixture.h"

namespace {

using namespace binarytest;
using StartBinary = Binary;

TEST_F(StartBinary, AFreshStartReachesTheHandOverWithoutMissingAssets) {
    Outcome r = run({"--headless", "--seconds", "3", "--log", path("run.log")});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const std::string log = readFile(path("run.log"));
    EXPECT_EQ(count(log, "all jobs done"), 1u) << log;
    EXPECT_EQ(log.find("time out >>"), std::string::npos) << log;
    EXPECT_EQ(log.find("missing asset"), std::string::npos) << log;
    // The configuration loading scene, the lobby's loading scene, then the lobby.
    const size_t handOver = log.find("brimvale: scene LoadingLobby drawn");
    // ASSERT, because the next search starts at handOver + 1: npos + 1 wraps to 0 and would match
    // a scene line from the top of the log.
    ASSERT_NE(handOver, std::string::npos) << log;
    EXPECT_NE(log.find("brimvale: scene ", handOver + 1), std::string::npos) << log;
}

// Both starts must work on the same stored record: the second logs that the configuration was
// handled before. The chips confirm the single refund, since 10,000 + 50,000 = 60,000 and a second
// one would give 110,000.
TEST_F(StartBinary, TheTestDeviceGetsTheSampleRefundOnceOverTwoStarts) {
    const std::vector<std::string> args = {"--headless", "--seconds", "3", "--device-id",
                                           "brimvale-desktop-test-device"};
    ASSERT_EQ(run(args).exitCode, 0);
    Outcome second = run(args);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("no need to parser cfg, as parsered before"), std::string::npos);
    // A third run prints the record as JSON, so the checks see what was stored and not what a
    // start held in memory.
    Outcome record = run({"--record"});
    ASSERT_EQ(record.exitCode, 0) << record.output;
    Json::Value report;
    ASSERT_TRUE(Json::Reader().parse(record.output, report)) << record.output;
    int refunds = 0;
    for (const Json::Value& entry : report["ledger"]) refunds += entry["reason"].asString() == "refund";
    EXPECT_EQ(refunds, 1) << record.output;
    EXPECT_EQ(report["chips"].asInt64(), 60000) << "10,000 for a new player and 50,000 refunded";
}

}  // namespace
