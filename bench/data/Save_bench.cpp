// Measures a charged and settled spin (two transactions with their ledger entries) and DataCenter::_save
// with the encrypted store, and compares the store's journal settings with stricter ones on the same
// machine. Prints median and 99th percentile.
#include <sqlcipher/sqlite3.h>

#include <brimvale/settings.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/ScratchDir.h"
#include "bridge/Dispather.h"
#include "bridge/HostTransport.h"
#include "data/DataCenter.h"
#include "data/Ledger.h"
#include "data/PendingSpin.h"
#include "data/UserDefaultSQL.h"
#include "stage/base/Log.h"
#include "stage/platform/FileUtils.h"
#include "stage/platform/UserDefault.h"
#include "stage/storage/LocalStorage.h"
#include "stage/storage/LogCheckpointer.h"

namespace fs = std::filesystem;

namespace {

// Takes the envelope text as the host bridge would hand it over, and nothing more.
class NullHost : public HostTransport {
  public:
    bool deliver(const std::string& envelopeText) override {
        _bytes += envelopeText.size();
        return true;
    }

  private:
    size_t _bytes = 0;
};

struct Figures {
    double median;
    double p99;
    double mean;
    double max;
};

Figures measure(int rounds, const std::function<void(int)>& body) {
    for (int i = 0; i < rounds / 10; ++i) body(i);  // warm up: caches, the log's first pages
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(rounds));
    for (int i = 0; i < rounds; ++i) {
        auto start = std::chrono::steady_clock::now();
        body(i);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    double sum = 0;
    for (double m : micros) sum += m;
    std::sort(micros.begin(), micros.end());
    return {micros[micros.size() / 2], micros[micros.size() * 99 / 100],
            sum / static_cast<double>(micros.size()), micros.back()};
}

void print(const char* what, const Figures& f) {
    std::printf("%-58s median %8.1f us   p99 %8.1f us   mean %8.1f us   max %8.1f us\n", what, f.median,
                f.p99, f.mean, f.max);
}

// The same two writes as a save (the four-key record, then "ots") on a connection of its own with
// the given journal settings, to show what the store's choice saves.
Figures rawSave(const std::string& path, const char* journal, const char* synchronous, int rounds) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_key(db, brimvale::settings::kStoreKey, 12);
    sqlite3_exec(db, (std::string("PRAGMA journal_mode=") + journal + ";").c_str(), nullptr, nullptr,
                 nullptr);
    sqlite3_exec(db, (std::string("PRAGMA synchronous=") + synchronous + ";").c_str(), nullptr, nullptr,
                 nullptr);
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY,value TEXT);", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* replace = nullptr;
    sqlite3_prepare_v2(db, "REPLACE INTO data (key, value) VALUES (?,?);", -1, &replace, nullptr);
    auto put = [&](const char* key, const std::string& value) {
        sqlite3_bind_text(replace, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_text(replace, 2, value.c_str(), -1, SQLITE_STATIC);
        sqlite3_step(replace);
        sqlite3_reset(replace);
    };
    Figures f = measure(rounds, [&](int i) {
        std::string v = std::to_string(1000000 + i);
        sqlite3_exec(db, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
        for (const char* key : {"chips", "exp", "time", "gems"}) put(key, v);
        sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        put("ots", v);
    });
    sqlite3_finalize(replace);
    sqlite3_close(db);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = argc > 1 ? std::max(100, std::atoi(argv[1])) : 5000;
    const ScratchDir scratch("save-bench");
    const fs::path& root = scratch.root();
    stage::FileUtils::getInstance().setWritablePath(root.string());
    stage::UserDefault::reset();
    // Lines are still formatted as on the device; only the terminal output is left out.
    stage::Log::setStderrEnabled(false);
    Dispather::setTransport(std::make_shared<NullHost>());

    DataCenter* dc = DataCenter::sharedCenter();
    dc->_read();
    dc->_save();
    dc->applyChange({"console", "", 900000000, 0, 0, {}, false});
    PendingSpin spin;
    spin.machine = 1;
    spin.betPerLine = 100;
    spin.lines = 50;
    spin.spinType = 1;
    spin.window = "1,2,3,4;5,6,7,8;9,10,11,12;1,2,3,4;5,6,7,8";
    spin.rules = {1};
    std::printf("a spin on the encrypted store (WAL, synchronous=NORMAL), %d rounds, in %s\n", rounds,
                root.c_str());
    auto oneSpin = [&](int i) {
        spin.payout = i % 3 == 0 ? 2500 : 0;
        dc->chargeSpin(spin);
        dc->settleSpin();
    };
    // A player of some standing: the ledger is full, so each entry also drops the oldest.
    for (int i = 0; i < static_cast<int>(Ledger::kKept); ++i) oneSpin(i);
    const long pagesBefore = stage::localStorageLogPagesWritten();
    print("chargeSpin + settleSpin (two transactions, one cloud push)", measure(rounds, oneSpin));
    const double spins = rounds + rounds / 10;  // measure() warms up with a tenth more
    std::printf("  log pages written per spin: %.1f (checkpoints off the main thread: %u rounds)\n",
                static_cast<double>(stage::localStorageLogPagesWritten() - pagesBefore) / spins,
                stage::localStorageCheckpointer() ? stage::localStorageCheckpointer()->getRounds() : 0u);

    std::printf("_save on the encrypted store (WAL, synchronous=NORMAL), %d rounds, in %s\n", rounds,
                root.c_str());
    print("_save (four keys in one transaction + cloud push)", measure(rounds, [&](int) { dc->_save(); }));
    print("  of which the cloud push (record, \"ots\", envelope)",
          measure(rounds, [&](int) { dc->awsSaveUserdata(); }));
    UserDefaultSQL::getInstance()->close();

    std::printf("the same two writes on other journal settings:\n");
    print("  WAL, synchronous=NORMAL (the store's choice)",
          rawSave((root / "normal.db").string(), "WAL", "NORMAL", rounds));
    print("  WAL, synchronous=FULL (an fsync per commit)",
          rawSave((root / "full.db").string(), "WAL", "FULL", rounds / 5));
    print("  rollback journal, synchronous=FULL (SQLite's default)",
          rawSave((root / "delete.db").string(), "DELETE", "FULL", rounds / 5));
    return 0;
}
