// Scripted sessions of the game binary, killed right after each of their durable writes: a session is
// played once in a fresh folder to count its writes W (BRIMVALE_WRITE_LOG), then for each write point N
// played again with BRIMVALE_KILL_AT_WRITE=N, which must end it by SIGKILL, started again (a start that
// loads and pays what the kill left pending), and the record it leaves checked as support reads it.
// The short form walks a spaced subset of the points (see pointsToWalk); BRIMVALE_LONG=1 walks them all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <json/json.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/Ledger.h"
#include "data/UserDefaultSQL.h"
#include "korvel/machine_rules.h"
#include "korvel/wwSpinConf.h"
#include "stage/base/Log.h"
#include "stage/platform/FileUtils.h"
#include "stage/storage/KillAtWrite.h"
#include "stage/storage/LocalStorage.h"
#include "tests/support/Files.h"
#include "tests/support/TempDir.h"

namespace {

using rules = korvel::machine_rules;

// Rows of 1, 2, 3 and 4: a 9,000 win at the first bet, nothing that awards a feature.
const char* const kPayingReels = "1,2,3,4;1,2,3,4;1,2,3,4;1,2,3,4;1,2,3,4";

struct Session {
    const char* name;
    std::vector<std::string> args;  // after --headless and --data-dir
    const char* taps;               // the session's --taps script, or nullptr
    // The log line after which the session repeats its kinds of writes (the free-spin series: a
    // charge, its pay, the series' count, the defaults), or nullptr: the short form spaces its points
    // from there on.
    const char* repeatsFrom;
    // Ledger reasons the whole session must pay, so that a changed script cannot skip what it walks.
    std::vector<std::string> pays;
};

// A new player's first four spins on machine 1 are scripted: a five-of-a-kind win, experience symbols
// that reach level 2 (its reward paid with the spin), the pick-a-box bonus (its three picks tapped by
// the automatic player) and a free-spin award, whose ten free spins the seed's reels play.
// The double-up: a win, DOUBLE tapped, a right guess doubles it and the automatic player takes it.
const Session kSessions[] = {
    {"new player: a win, a level-up, the bonus and its picks, free spins and their series",
     {"--scene", "game:1", "--autospin", "4", "--seed", "5"},
     nullptr,
     "autospin: tap 4 of 4",
     {"win", "levelup", "bonus"}},
    {"double-up taken",
     {"--scene", "game:1", "--autospin", "1", "--spin", kPayingReels, "--seed", "4", "--seconds", "40"},
     "after Game1\n6 tap node btn_double.png\n7 tap node btn_tapred.png\n",
     nullptr,
     {"win", "doubleup"}},
};

bool longForm() {
    const char* flag = std::getenv("BRIMVALE_LONG");
    return flag && std::string(flag) == "1";
}

struct Exit {
    bool killed = false;  // by SIGKILL
    int code = -1;        // when it exited
};

// The binary with these arguments and environment entries, its output dropped.
Exit runBinary(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
    pid_t pid = fork();
    if (pid == 0) {
        for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
        std::vector<char*> argv{const_cast<char*>(BRIMVALE_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const int null = open("/dev/null", O_WRONLY);
        if (null < 0 || dup2(null, 1) < 0 || dup2(null, 2) < 0) _exit(126);
        execv(BRIMVALE_BINARY, argv.data());
        _exit(127);
    }
    Exit exit;
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return exit;
    exit.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status)) exit.code = WEXITSTATUS(status);
    return exit;
}

std::string recordText(const std::string& folder) {
    std::string command =
        std::string("'") + BRIMVALE_BINARY + "' --record --data-dir '" + folder + "' 2>/dev/null";
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

// What the store keeps of the awards: the series' count and the pending bonus's picks (-1: none).
struct KeptAwards {
    int seriesLeft = -1;
    int bonusPicks = -1;
};

// Read in this process once every run on the folder is over; these records are not in --record.
KeptAwards keptAwards(const std::string& folder) {
    static std::mutex one;  // the store is process-wide
    std::lock_guard<std::mutex> hold(one);
    stage::FileUtils& files = stage::FileUtils::getInstance();
    const std::string saved = files.getWritablePath();
    stage::localStorageFree();
    files.setWritablePath(folder + "/");
    UserDefaultSQL::getInstance()->open();
    KeptAwards kept;
    Json::Value value;
    std::optional<std::string> series = Ledger::state("free_spins");
    if (series && !series->empty() && Json::Reader().parse(*series, value))
        kept.seriesLeft = value["left"].asInt();
    std::optional<std::string> bonus = Ledger::state("pending_bonus");
    if (bonus && !bonus->empty() && Json::Reader().parse(*bonus, value))
        kept.bonusPicks = static_cast<int>(value["picks"].size());
    stage::localStorageFree();
    files.setWritablePath(saved);
    return kept;
}

bool hasFeature(const Json::Value& row, int code) {
    for (const Json::Value& feature : row["features"])
        if (feature.asInt() == code) return true;
    return false;
}

// The checks on the record a restart left; "" when it holds.
std::string recordProblem(const Json::Value& record, const KeptAwards& kept) {
    if (!record.isObject()) return "no record";
    if (!record["pending_spin"].isNull()) return "a spin still pending after the restart";
    const Json::Value& ledger = record["ledger"];
    if (ledger.empty()) return "an empty ledger";
    std::set<std::string> keys;
    std::string openCharge;  // the ref of the charge waiting for its pay
    bool charging = false;
    for (Json::ArrayIndex i = 0; i < ledger.size(); ++i) {
        const Json::Value& e = ledger[i];
        const std::string at = " at entry " + e["seq"].asString();
        for (const char* amount : {"chips", "gems", "exp"}) {
            const std::string after = std::string(amount) + "_after";
            if (e[after].asInt64() < 0) return std::string("negative ") + amount + at;
            if (i > 0 && e[after].asInt64() != ledger[i - 1][after].asInt64() + e[amount].asInt64())
                return std::string("the ledger does not add up in ") + amount + at;
        }
        const std::string reason = e["reason"].asString(), ref = e["ref"].asString();
        if (reason == "spin") {
            if (charging) return "charge " + openCharge + " never paid" + at;
            charging = true;
            openCharge = ref;
        } else if (reason == "win" || reason == "recovery") {
            if (!charging || ref != openCharge) return "a pay for no charge: " + ref + at;
            charging = false;
        } else if (!ref.empty() && !keys.insert(ref).second) {
            return "keyed credit " + ref + " twice" + at;
        }
    }
    if (charging) return "charge " + openCharge + " never paid";
    const Json::Value& last = ledger[ledger.size() - 1];
    for (const char* amount : {"chips", "gems", "exp"})
        if (last[std::string(amount) + "_after"].asInt64() != record[amount].asInt64())
            return std::string("the record's ") + amount + " is not the ledger's";

    // What the latest award gave is kept or was played (history is newest first).
    const Json::Value& history = record["history"];
    int freeAfterAward = 0, bonusAwards = 0;
    bool awarded = false;
    for (const Json::Value& row : history) {
        bonusAwards += hasFeature(row, rules::bonus_code) && row["spin_type"].asInt() != korvel::free_spin;
        if (awarded) continue;
        if (row["spin_type"].asInt() == korvel::free_spin) {
            ++freeAfterAward;
        } else if (hasFeature(row, rules::scatter_code)) {
            awarded = true;
        }
    }
    const int left = std::max(kept.seriesLeft, 0);
    if (awarded && freeAfterAward + left != rules::free_spins_per_award)
        return std::to_string(freeAfterAward) + " free spins charged, " + std::to_string(left) + " kept";
    if (!awarded && (freeAfterAward > 0 || kept.seriesLeft >= 0)) return "free spins without their award";
    int picksPaid = 0;
    for (const Json::Value& e : ledger) picksPaid += e["reason"].asString() == "bonus";
    if (bonusAwards == 0 && (picksPaid > 0 || kept.bonusPicks >= 0)) return "a bonus without its spin";
    // Each bonus played before the latest had its three picks.
    const int picksBefore = 3 * (bonusAwards - 1);
    if (kept.bonusPicks >= 0 && picksBefore + kept.bonusPicks != picksPaid)
        return std::to_string(picksPaid) + " picks paid, the bonus records " +
               std::to_string(kept.bonusPicks);
    if (bonusAwards > 0 && kept.bonusPicks < 0 && picksPaid != 3 * bonusAwards)
        return "a bonus lost: " + std::to_string(picksPaid) + " picks for " + std::to_string(bonusAwards);
    return "";
}

class KillWalk : public ::testing::Test {
  protected:
    void SetUp() override { stage::Log::setStderrEnabled(false); }
    void TearDown() override { stage::Log::setStderrEnabled(true); }

    std::vector<std::string> sessionArgs(const Session& session, const std::string& folder) {
        std::vector<std::string> args{"--headless", "--data-dir", folder};
        args.insert(args.end(), session.args.begin(), session.args.end());
        if (session.taps) {
            const std::string taps = folder + ".taps";
            std::ofstream(taps) << session.taps;
            args.push_back("--taps");
            args.push_back(taps);
        }
        return args;
    }

    struct Count {
        long writes = 0;
        long repeatsAfter = 0;  // the writes before the session's repeatsFrom line
    };

    // The session's writes, played whole once.
    Count countWrites(const Session& session, const std::string& folder) {
        const std::string writes = folder + ".writes", log = folder + ".log";
        std::vector<std::string> args = sessionArgs(session, folder);
        args.insert(args.end(), {"--log", log});
        Exit exit = runBinary(args, {"BRIMVALE_WRITE_LOG=" + writes});
        EXPECT_EQ(exit.code, 0) << session.name << ": the whole session did not end as asked";
        Json::Value record;
        EXPECT_TRUE(Json::Reader().parse(recordText(folder), record)) << session.name;
        for (const std::string& reason : session.pays) {
            bool paid = false;
            for (const Json::Value& entry : record["ledger"])
                paid = paid || entry["reason"].asString() == reason;
            EXPECT_TRUE(paid) << session.name << ": the whole session paid no " << reason;
        }
        EXPECT_EQ(recordProblem(record, keptAwards(folder)), "") << session.name << ", played whole";
        Count count;
        std::istringstream lines(testsupport::readFile(writes));
        for (long n; lines >> n;) count.writes = n;
        count.repeatsAfter = count.writes;
        if (!session.repeatsFrom) return count;
        const std::string text = testsupport::readFile(log);
        const size_t from = text.find(session.repeatsFrom);
        EXPECT_NE(from, std::string::npos)
            << session.name << ": no \"" << session.repeatsFrom << "\" in the log";
        const std::string mark = "kill switch: durable write ";
        const size_t before = text.rfind(mark, from);
        count.repeatsAfter = before == std::string::npos ? 0 : std::stol(text.substr(before + mark.size()));
        return count;
    }

    // A start that loads the record and pays the spin a kill left pending; no spin is tapped. Killed at
    // its own write killAt when that is not 0; its writes counted into writes when that is not empty.
    Exit restart(const std::string& folder, long killAt, const std::string& writes = "") {
        std::vector<std::string> environment;
        if (killAt > 0) environment.push_back("BRIMVALE_KILL_AT_WRITE=" + std::to_string(killAt));
        if (!writes.empty()) environment.push_back("BRIMVALE_WRITE_LOG=" + writes);
        return runBinary({"--headless", "--data-dir", folder, "--scene", "game:1", "--frames", "5"},
                         environment);
    }

    std::string checked(const std::string& folder) {
        Json::Value record;
        if (!Json::Reader().parse(recordText(folder), record)) return "no record after the restart";
        return recordProblem(record, keptAwards(folder));
    }

    static long lastWrite(const std::string& writes) {
        std::istringstream lines(testsupport::readFile(writes));
        long last = 0;
        for (long w; lines >> w;) last = w;
        std::filesystem::remove(writes);
        return last;
    }

    // The session killed at its write n. A session's writes can vary by one with a reply that comes in
    // real time (the start's): a run that ends whole with fewer than n writes had no write n, and its
    // record is checked as a kill's would be.
    bool killedAt(const Session& session, const std::string& folder, long n) {
        const std::string writes = folder + ".writes";
        const Exit exit =
            runBinary(sessionArgs(session, folder),
                      {"BRIMVALE_KILL_AT_WRITE=" + std::to_string(n), "BRIMVALE_WRITE_LOG=" + writes});
        const long made = lastWrite(writes);
        if (exit.killed) return made == n;
        beyondTheEnd += exit.code == 0 && made < n ? 1 : 0;
        return exit.code == 0 && made < n;
    }

    // The machine opened again plays what the kill kept (the rest of a series, a bonus's picks left) and
    // one tapped spin with what it brings: after it nothing is kept and the record still holds.
    std::string resumed(const std::string& folder) {
        const Exit exit = runBinary(
            {"--headless", "--data-dir", folder, "--scene", "game:1", "--autospin", "1", "--seed", "9"}, {});
        if (exit.code != 0) return "the machine opened after the kill did not play on";
        const KeptAwards kept = keptAwards(folder);
        // A series whose last free spin was charged keeps its record at 0 left until the next award
        // writes over it (the series' end, which clears it, is not reached again after such a kill).
        if (kept.seriesLeft > 0 || kept.bonusPicks >= 0)
            return "still kept after the machine played on: " + std::to_string(kept.seriesLeft) +
                   " free spins, a bonus of " + std::to_string(kept.bonusPicks) + " picks";
        const std::string problem = checked(folder);
        return problem.empty() ? "" : "after the machine played on: " + problem;
    }

    // "" when the kill at write n and the restart keep the money right. The long form kills the restart
    // too, when it writes, at one of its own writes, before a last clean start.
    std::string walkPoint(const Session& session, const std::string& folder, long n) {
        if (!killedAt(session, folder, n)) return "not killed";
        const std::string writes = folder + ".restart";
        if (restart(folder, 0, writes).code != 0) return "the restart failed";
        std::string problem = checked(folder);
        const long restartWrites = lastWrite(writes);
        if (problem.empty()) problem = resumed(folder);
        if (!problem.empty() || !longForm() || restartWrites == 0) return problem;
        const std::string twice = folder + "-twice";
        const long m = 1 + (n * 7919) % restartWrites;
        if (!killedAt(session, twice, n)) return "not killed the second time";
        // A restart's writes can vary by a reply that comes in real time: one that ends before write m
        // is no second kill, and its record is checked all the same.
        const Exit second = restart(twice, m);
        if (!second.killed && second.code != 0) return "the restart killed at its write m failed";
        secondKills += second.killed ? 1 : 0;
        if (restart(twice, 0).code != 0) return "the start after two kills failed";
        problem = checked(twice);
        std::filesystem::remove_all(twice);
        return problem.empty() ? ""
                               : "then the restart killed at its write " + std::to_string(m) + ": " + problem;
    }

    std::atomic<long> secondKills{0};
    std::atomic<long> beyondTheEnd{0};
    testsupport::TempDir temp{"killwalk", testsupport::TempDir::Writable::No};
    const std::string dir = temp.root().string();
};

// Every point in the long form. The short form: every point up to where the session starts repeating
// its kinds of writes, then one point in three, the offset turning with each group of three so that a
// cycle of writes (a free spin's four) is hit at each of its places; and the last write.
std::vector<long> pointsToWalk(long writes, long repeatsAfter) {
    std::vector<long> points;
    for (long n = 1; n <= writes; ++n) {
        const long k = n - repeatsAfter - 1;
        const bool spaced = k % 3 == (k / 3) % 3;
        if (longForm() || n <= repeatsAfter || spaced || n == writes) points.push_back(n);
    }
    return points;
}

TEST_F(KillWalk, EveryChargedSpinAndWhatItAwardedSurviveAKillAtEachWrite) {
    if (!stage::KillAtWrite::compiledIn()) GTEST_SKIP() << "built without BRIMVALE_KILL_SWITCH";
    const unsigned lanes = std::max(2u, std::min(6u, std::thread::hardware_concurrency()));
    for (size_t s = 0; s < std::size(kSessions); ++s) {
        const Session& session = kSessions[s];
        const auto began = std::chrono::steady_clock::now();
        const std::string base = dir + "/session" + std::to_string(s);
        std::filesystem::create_directories(base);
        const Count count = countWrites(session, base + "/count");
        const long writes = count.writes;
        ASSERT_GT(writes, 0) << session.name;
        const std::vector<long> points = pointsToWalk(writes, count.repeatsAfter);
        std::vector<std::string> problems(points.size());
        std::atomic<size_t> next{0};
        std::vector<std::thread> running;
        for (unsigned lane = 0; lane < lanes; ++lane) {
            running.emplace_back([&] {
                for (size_t i; (i = next++) < points.size();) {
                    const std::string folder = base + "/kill" + std::to_string(points[i]);
                    problems[i] = walkPoint(session, folder, points[i]);
                    std::filesystem::remove_all(folder);
                }
            });
        }
        for (std::thread& lane : running) lane.join();
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(problems[i], "") << session.name << ": kill at write " << points[i] << " of " << writes;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::printf(
            "kill walk: %s: %ld writes (%ld before it repeats), %zu points walked, %ld second kills, "
            "%ld runs with fewer writes, in %.1f s\n",
            session.name, writes, count.repeatsAfter, points.size(), secondKills.exchange(0),
            beyondTheEnd.exchange(0), seconds);
    }
}

}  // namespace
