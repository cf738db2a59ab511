/*
 * Checks how log calls become lines and reach the registered sinks. A capture sink is added, the
 * calls are made, and the sink is removed before its lines are compared, so that output from
 * elsewhere stays out. Severity shows up both as a prefix in the text and as a filter on the
 * captured lines.
 */
#include "stage/base/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/ErrorLines.h"
#include "tests/support/TempDir.h"

namespace {

TEST(Log, FormatsLinesAndFansThemOutToSinks) {
    auto capture = std::make_shared<stage::CaptureLogSink>();
    stage::Log::addSink(capture);
    stage::log("spin %d of %s", 3, "machine");
    stage::log("trailing newline dropped\n");
    // Removal takes effect at once, so the next call must leave no trace in the capture.
    stage::Log::removeSink(capture);
    stage::log("not captured");
    EXPECT_EQ(capture->lines(), (std::vector<std::string>{"spin 3 of machine", "trailing newline dropped"}));
    EXPECT_EQ(capture->count("spin"), 1u);
    EXPECT_FALSE(capture->contains("not captured"));
}

TEST(Log, WarningsAndErrorsCarryTheirSeverityAndARefusalSaysWhatToDoInstead) {
    testsupport::expectErrorLine("cannot open x.png");
    testsupport::expectErrorLine("addChild of itself refused");
    auto capture = std::make_shared<stage::CaptureLogSink>();
    stage::Log::addSink(capture);
    stage::log("loaded %d", 1);
    stage::logWarning("slow frame %d ms", 40);
    stage::logError("cannot open %s", "x.png");
    // A refusal is logged as an error, with the advice joined on after a semicolon, hence two
    // error lines in total.
    stage::logRefusal("node: addChild of itself refused", "add a new node");
    stage::Log::removeSink(capture);
    EXPECT_EQ(capture->lines(),
              (std::vector<std::string>{"loaded 1", "warning: slow frame 40 ms", "error: cannot open x.png",
                                        "error: node: addChild of itself refused; add a new node"}));
    EXPECT_EQ(capture->lines(stage::LogLevel::Error).size(), 2u);
    EXPECT_EQ(capture->lines(stage::LogLevel::Warning),
              (std::vector<std::string>{"warning: slow frame 40 ms"}));
    EXPECT_EQ(capture->lines(stage::LogLevel::Info), (std::vector<std::string>{"loaded 1"}));
}

TEST(Log, LongLinesAreNotCut) {
    auto capture = std::make_shared<stage::CaptureLogSink>();
    stage::Log::addSink(capture);
    // Far longer than a typical fixed formatting buffer, so a cut would show up as a shorter line.
    std::string text(5000, 'x');
    stage::log("%s", text.c_str());
    stage::Log::removeSink(capture);
    ASSERT_EQ(capture->lines().size(), 1u);
    EXPECT_EQ(capture->lines()[0], text);
}

TEST(Log, FileSinkAppendsLines) {
    testsupport::TempDir temp{"log", testsupport::TempDir::Writable::No};
    const std::string path = temp.path("log.txt");
    ASSERT_TRUE(stage::Log::addFileSink(path));
    stage::log("to the file %d", 42);
    // The file is read while its sink is still attached, so the line must have been written out by
    // the time the log call returned.
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "to the file 42");
    EXPECT_FALSE(stage::Log::addFileSink("/nonexistent-dir/x/log.txt"));
}

}  // namespace
