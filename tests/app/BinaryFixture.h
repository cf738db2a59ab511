#pragma once

// Whole runs of the game binary (BRIMVALE_BINARY), headless, in a private folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Files.h"
#include "tests/support/Shell.h"
#include "tests/support/TempDir.h"

namespace binarytest {

struct Outcome {
    int exitCode = -1;
    std::string output;  // standard output and error
};

inline size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

using testsupport::pngSize;
using testsupport::readFile;

class Binary : public ::testing::Test {
  protected:
    std::string path(const std::string& name) const { return dir + "/" + name; }

    // The data folder is the test's own unless the arguments name one.
    Outcome run(std::vector<std::string> args, const std::string& environment = "") {
        bool dataGiven = !environment.empty();
        for (const std::string& a : args) dataGiven = dataGiven || a == "--data-dir";
        if (!dataGiven) {
            args.push_back("--data-dir");
            args.push_back(path("data"));
        }
        std::string command = environment + " " + testsupport::shellQuote(BRIMVALE_BINARY);
        for (const std::string& a : args) command += " " + testsupport::shellQuote(a);
        command += " 2>&1";
        Outcome result;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return result;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
        int status = pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }

    void write(const std::string& name, const std::string& text) { std::ofstream(path(name)) << text; }

    testsupport::TempDir temp{"app", testsupport::TempDir::Writable::No};
    const std::string dir = temp.root().string();
};

}  // namespace binarytest
