#pragma once

#include <string>
#include <vector>

namespace testsupport {

// Every test fails when the engine logs an error line it did not declare. A test that provokes an
// error on purpose declares it first: expectErrorLine("part of the line"); the declaration holds until
// the test ends and covers any number of matching lines.
void expectErrorLine(const std::string& text);

// The error lines of the running test so far that no declaration covers.
std::vector<std::string> undeclaredErrorLines();

// Installs the check in the running gtest program (the shared test main does this).
void installErrorLineCheck();

}  // namespace testsupport
