/*
 * Starts the game binary through a shell for each run and collects its exit code and combined
 * output. SetUp makes a fresh temporary folder that TearDown deletes, and run keeps the game's
 * data inside it unless the caller chooses another place. The free functions quote shell arguments
 * and inspect the files and logs a run leaves behind.
 */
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

namespace binarytest {

// The exit code stays -1 when the command could not be launched or did not exit normally.
struct Outcome {
    int exitCode = -1;
    std::string output;  // standard output and error
};

inline std::string quote(const std::string& arg) {
    std::string q = "'";
    // A single quote cannot be escaped inside single quotes, so it closes them, adds an escaped
    // quote and reopens them: it's becomes 'it'\''s'.
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string readFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    // Moves on by one character, so overlapping matches count: "aa" is found twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// PNG header: width and height, big-endian, at bytes 16 and 20.
inline bool pngSize(const std::string& path, unsigned* width, unsigned* height) {
    std::string data = readFile(path);
    if (data.size() < 24 || data.compare(1, 3, "PNG") != 0) return false;
    auto be = [&](size_t at) {
        unsigned v = 0;
        // The cast prevents sign extension of bytes from 0x80 up. Bytes 00 00 03 20 give 800.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(data[at + i]);
        return v;
    };
    *width = be(16);
    *height = be(20);
    return true;
}

class Binary : public ::testing::Test {
  protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/brimvale_app_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::system(("rm -rf " + quote(dir)).c_str()); }

    std::string path(const std::string& name) const { return dir + "/" + name; }

    // The data folder is the test's own unless the arguments name one.
    Outcome run(std::vector<std::string> args, const std::string& environment = "") {
        // Any environment text also suppresses the default folder, which lets a test observe where
        // the game puts its data by itself.
        bool dataGiven = !environment.empty();
        for (const std::string& a : args) dataGiven = dataGiven || a == "--data-dir";
        if (!dataGiven) {
            args.push_back("--data-dir");
            args.push_back(path("data"));
        }
        std::string command = environment + " " + quote(BRIMVALE_BINARY);
        for (const std::string& a : args) command += " " + quote(a);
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

    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // following run.
    void write(const std::string& name, const std::string& text) { std::ofstream(path(name)) << text; }

    std::string dir;
};

}  // namespace binarytest
