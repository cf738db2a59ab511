/*
 * Tests the error line check from inside, by reading undeclaredErrorLines while a test runs. Under
 * the installed check each test must also declare all its error lines before it ends, or it fails
 * itself.
 */
#include "tests/support/ErrorLines.h"

#include <gtest/gtest.h>

#include <thread>

#include "stage/base/Log.h"

namespace {

using testsupport::expectErrorLine;
using testsupport::undeclaredErrorLines;

TEST(ErrorLineCheck, AnErrorLineCountsUntilATestDeclaresItAndOtherSeveritiesNever) {
    stage::log("cannot open a.png");
    stage::logWarning("cannot open b.png");
    EXPECT_TRUE(undeclaredErrorLines().empty());

    stage::logError("cannot open c.png");
    // Logged on another thread and joined, so the line has arrived before the list is read; the
    // list keeps the order of logging.
    std::thread([] { stage::logRefusal("node: addChild of itself refused", "add a new node"); }).join();
    expectErrorLine("open d.png");  // declares a different line
    EXPECT_EQ(undeclaredErrorLines(),
              (std::vector<std::string>{"error: cannot open c.png",
                                        "error: node: addChild of itself refused; add a new node"}));

    // One declaration covers every matching line, logged before or after it.
    expectErrorLine("cannot open");
    stage::logError("cannot open e.png");
    EXPECT_EQ(undeclaredErrorLines(),
              std::vector<std::string>{"error: node: addChild of itself refused; add a new node"});
    expectErrorLine("addChild of itself");
    EXPECT_TRUE(undeclaredErrorLines().empty());
}

TEST(ErrorLineCheck, EachTestStartsWithNoLinesAndNoDeclarations) {
    // The test above logged and declared "cannot open": neither carries over.
    EXPECT_TRUE(undeclaredErrorLines().empty());
    stage::logError("cannot open f.png");
    EXPECT_EQ(undeclaredErrorLines().size(), 1u);
    // Declared only after the count was read, to let the test end without an undeclared line.
    expectErrorLine("f.png");
}

}  // namespace
