#pragma once

// Runs of the real game binary and what they leave in their data folder.

#include <json/json.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/Ledger.h"
#include "data/UserDefaultSQL.h"
#include "stage/platform/FileUtils.h"
#include "stage/storage/LocalStorage.h"

namespace gametest {

inline std::string quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Exit code of the binary run with these arguments (output dropped); -1 when it did not exit.
inline int runBinary(const std::vector<std::string>& args) {
    std::string command = quoted(BRIMVALE_BINARY);
    for (const std::string& a : args) command += " " + quoted(a);
    command += " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What `brimvale --record` prints for dataDir; null when it did not print a record.
inline Json::Value recordOf(const std::string& dataDir) {
    std::string command =
        quoted(BRIMVALE_BINARY) + " --record --data-dir " + quoted(dataDir) + " 2>/dev/null";
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
        pclose(pipe);
    }
    Json::Value record;
    if (!Json::Reader().parse(text, record)) return Json::Value();
    return record;
}

// The store a run left in dataDir, as the next start finds it; the test's own store is closed.
struct StoredRun {
    std::string chips, gems, exp, nbss;
    std::vector<LedgerEntry> ledger;  // oldest first
    std::string pendingSpin;          // the record of a spin charged and not paid, "" when none
};

inline StoredRun readStore(const std::string& dataDir) {
    stage::FileUtils& files = stage::FileUtils::getInstance();
    std::string saved = files.getWritablePath();
    stage::localStorageFree();
    files.setWritablePath(dataDir + "/");
    UserDefaultSQL* store = UserDefaultSQL::getInstance();
    store->open();
    StoredRun run;
    run.chips = store->getStringForKey("chips", "");
    run.gems = store->getStringForKey("gems", "");
    run.exp = store->getStringForKey("exp", "");
    run.nbss = store->getStringForKey("nbss", "");
    run.ledger = Ledger::latest(Ledger::kKept);
    run.pendingSpin = Ledger::state("pending_spin").value_or("");
    stage::localStorageFree();
    files.setWritablePath(saved);
    return run;
}

// A count from the environment (the long forms of the soak and crash tests), else the normal run's.
inline unsigned envCount(const char* name, unsigned normal) {
    const char* text = std::getenv(name);
    long n = text ? std::strtol(text, nullptr, 10) : 0;
    return n > 0 ? static_cast<unsigned>(n) : normal;
}

inline uint64_t fnv1a(const std::string& text) {
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace gametest
