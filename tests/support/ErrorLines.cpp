/*
 * Turns engine errors that a test did not declare into gtest failures. One shared sink collects
 * error lines and declared texts; a listener empties it as a test starts and compares the two when
 * it ends. Matching waits until then, or until a test asks, so a declaration may come before or
 * after its line.
 */
#include "tests/support/ErrorLines.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

#include "stage/base/Log.h"

namespace testsupport {
namespace {

// Collects the error lines of the running test and the texts it declared.
class ErrorLineSink : public stage::LogSink {
  public:
    // A line without a level cannot be told to be an error, so it is dropped.
    void write(const std::string&) override {}
    void writeWithLevel(stage::LogLevel level, const std::string& line) override {
        if (level != stage::LogLevel::Error) return;
        std::lock_guard<std::mutex> lock(_mutex);
        _lines.push_back(line);
    }
    void expect(const std::string& text) {
        std::lock_guard<std::mutex> lock(_mutex);
        _expected.push_back(text);
    }
    void clear() {
        std::lock_guard<std::mutex> lock(_mutex);
        _lines.clear();
        _expected.clear();
    }
    std::vector<std::string> undeclared() const {
        std::lock_guard<std::mutex> lock(_mutex);
        std::vector<std::string> out;
        for (const std::string& line : _lines) {
            bool declared = false;
            for (const std::string& text : _expected)
                declared = declared || line.find(text) != std::string::npos;
            if (!declared) out.push_back(line);
        }
        return out;
    }

  private:
    // Guards both lists, because lines can be logged from other threads than the test's.
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
    std::vector<std::string> _expected;
};

std::shared_ptr<ErrorLineSink>& sink() {
    // Allocated once and not freed, so code that logs during program exit still finds a live sink.
    static auto* instance = new std::shared_ptr<ErrorLineSink>(std::make_shared<ErrorLineSink>());
    return *instance;
}

class ErrorLineCheck : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { sink()->clear(); }
    // Runs before the result printer, so the failure is reported with the test that caused it.
    void OnTestEnd(const ::testing::TestInfo&) override {
        for (const std::string& line : sink()->undeclared())
            ADD_FAILURE() << "unexpected error line: \"" << line
                          << "\" (declare it with testsupport::expectErrorLine if the test provokes it)";
        sink()->clear();
    }
};

}  // namespace

void expectErrorLine(const std::string& text) {
    sink()->expect(text);
}

std::vector<std::string> undeclaredErrorLines() {
    return sink()->undeclared();
}

// gtest calls OnTestEnd in reverse order of registration, so appending puts this listener ahead of
// the printer. gtest takes ownership of it.
void installErrorLineCheck() {
    stage::Log::addSink(sink());
    ::testing::UnitTest::GetInstance()->listeners().Append(new ErrorLineCheck);
}

}  // namespace testsupport
