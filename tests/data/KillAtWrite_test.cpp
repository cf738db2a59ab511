#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <sstream>

#include "DataFixture.h"
#include "ForkedLanes.h"
#include "LedgerCheck.h"
#include "PendingRefund.h"
#include "data/DataCenter.h"
#include "data/Ledger.h"
#include "data/SpinHistory.h"
#include "games/chest/ChestOutcome.h"
#include "games/chest/ChestRules.h"
#include "korvel/machine_rules.h"
#include "korvel/wwSpinConf.h"
#include "stage/storage/KillAtWrite.h"

// Scripted sessions over every durable write: for each session the writes W are counted, then the
// session is killed right after its Nth write for every N in 1..W, started again (as the game starts:
// load, recovery, the host delivering again what it saw no acknowledgement of) and the store checked.
// BRIMVALE_LONG=1 also kills each restart at a random write of its own before a last, clean start.

namespace {

using rules = korvel::machine_rules;

constexpr int kMachine = 2;
constexpr int64_t kBet = 100;
constexpr int kLines = 20;
constexpr int kPicks = 3;
constexpr int kRefundVersion = 7;
const char* const kOrder = "GPA.kill-1";
const char* const kSku = "com.tenmoor.brimvale.cp001";
const char* const kWarRow = "war_road";

// Second kills per write point in the long form.
constexpr int kLongRounds = 8;

bool longForm() {
    const char* flag = std::getenv("BRIMVALE_LONG");
    return flag && std::string(flag) == "1";
}

PendingSpin spin(const std::string& window, int64_t payout, int type = korvel::tapped_spin) {
    PendingSpin s;
    s.machine = kMachine;
    s.betPerLine = kBet;
    s.lines = kLines;
    s.spinType = type;
    s.payout = payout;
    s.window = window;
    return s;
}

void tappedSpins(DataCenter& dc) {
    PendingSpin win = spin("tapped-1", 4000);
    win.expBonus = 60;
    if (dc.chargeSpin(win)) dc.settleSpin();
    PendingSpin levelUp = spin("tapped-2", 0);
    levelUp.levelupReward = 2500;
    if (dc.chargeSpin(levelUp)) dc.settleSpin();
}

// As the game scene plays a series: the award kept with its charge, each free spin charged (which
// lowers the count), paid, and the series' total written after it; the series cleared at its end.
void freeSpinSeries(DataCenter& dc) {
    PendingSpin award = spin("award-fs", 500);
    award.rules = {rules::scatter_code};
    award.freeSpinsLeft = rules::free_spins_per_award;
    SpinAwards awards;
    awards.series = FreeSpinSeries{kMachine, rules::free_spins_per_award, 0, kBet, kLines};
    if (!dc.chargeSpin(award, awards) || !dc.settleSpin()) return;
    int64_t total = 0;
    for (int left = rules::free_spins_per_award - 1; left >= 0; --left) {
        PendingSpin free = spin("free-" + std::to_string(left), left % 3 == 0 ? 300 : 0, korvel::free_spin);
        free.freeSpinsLeft = left;
        if (!dc.chargeSpin(free) || !dc.settleSpin()) return;
        total += free.payout;
        if (left > 0) dc.saveFreeSpinSeries(FreeSpinSeries{kMachine, left, total, kBet, kLines});
    }
    dc.clearFreeSpinSeries();
}

void bonusGame(DataCenter& dc) {
    PendingSpin award = spin("award-bonus", 0);
    award.rules = {rules::bonus_code};
    SpinAwards awards;
    awards.bonus =
        PendingBonus{kMachine, kBet, {rules::bonus_code, rules::bonus_code, rules::bonus_code}, {}};
    if (!dc.chargeSpin(award, awards) || !dc.settleSpin()) return;
    PendingBonus left = *awards.bonus;
    for (int pick = 0; pick < kPicks; ++pick) {
        left.picks.push_back({pick, 1000 * (pick + 1)});
        const bool last = pick + 1 == kPicks;
        if (dc.payBonusPick(1000 * (pick + 1), last ? std::nullopt : std::optional<PendingBonus>(left)) !=
            ChangeStatus::Applied)
            return;
    }
}

// The double-up pays its prize keyed to the spin it doubles, as the double-up game does.
void doubleUp(DataCenter& dc) {
    if (!dc.chargeSpin(spin("double", 900)) || !dc.settleSpin()) return;
    LedgerChange change;
    change.reason = "doubleup";
    change.chips = 1800;
    change.key = "doubleup:spin " + std::to_string(dc.lastChargeSeq());
    dc.applyChange(change);
}

void deliverPurchase(DataCenter& dc) {
    PurchaseMessage purchase;
    purchase.sku = kSku;
    purchase.orderId = kOrder;
    dc.creditPurchase(purchase);
}

void refundAtStart() {
    PendingRefund::Record record;
    record.version = kRefundVersion;
    record.amounts.coins = 5000;
    record.amounts.boosters = 3;
    if (PendingRefund::save(record)) PendingRefund::credit(&record);
}

// A one-time gift and what it buys in the defaults file, whose write counts too.
void giftWithFlag(DataCenter& dc) {
    LedgerChange gift;
    gift.reason = "gift";
    gift.key = "gift:level25";
    gift.chips = 25000;
    gift.defaults = {{"level25_gift", "true"}};
    dc.applyChange(gift);
    LedgerChange grant;
    grant.reason = "console";
    grant.gems = 40;
    dc.applyChange(grant);
}

void boostedSpin(DataCenter& dc) {
    PendingSpin boosted = spin("boosted", 1200);
    boosted.booster = 3;
    if (dc.chargeSpin(boosted)) dc.settleSpin();
}

// The chest as its rules price it (its counters bought in the defaults), the puzzle's seventh piece.
void chestAndPuzzle(DataCenter& dc) {
    ChestOutcome outcome;
    outcome.type = ChestOutcome::kCoins;
    outcome.amount = 3000;
    outcome.starsBefore = 2;
    outcome.starsAfter = 3;
    outcome.triesAfter = 1;
    dc.applyChange(ChestRules::change(outcome, 4));
    LedgerChange piece;
    piece.reason = "puzzle";
    piece.key = "puzzle:7";
    piece.chips = 20000;
    piece.defaults = {{"puzzle_pieces", "0"}};
    dc.applyChange(piece);
}

// A war-road reward with the road's record in its transaction.
void warReward(DataCenter& dc) {
    LedgerChange reward;
    reward.reason = "war";
    reward.chips = 7000;
    dc.applyChange(reward, {{kWarRow, "defeated 3"}});
}

// The hourly mini machine (its next hour bought), its speed-up, the video and invite rewards.
void miniAndRewards(DataCenter& dc) {
    LedgerChange mini;
    mini.reason = "mini";
    mini.chips = 1500;
    mini.defaults = {{"mini_spin_timer", "1767430000"}};
    dc.applyChange(mini);
    LedgerChange speedup;
    speedup.reason = "speedup";
    speedup.key = "speedup:1767430000";
    speedup.gems = -2;
    speedup.defaults = {{"mini_spin_timer", "0"}};
    dc.applyChange(speedup);
    LedgerChange video;
    video.reason = "video";
    video.chips = 300;
    dc.applyChange(video);
    LedgerChange invite;
    invite.reason = "gift";
    invite.key = "gift:invite";
    invite.chips = 5000;
    invite.defaults = {{"fb_invited", "true"}};
    dc.applyChange(invite);
}

struct Session {
    const char* name;
    std::function<void(DataCenter&)> play;
    // What a start does again after a kill (beyond the load and its recovery).
    std::function<void(DataCenter&)> again;
};

const Session kSessions[] = {
    {"tapped spins, a win and a level-up", tappedSpins, nullptr},
    {"free-spin award and its series", freeSpinSeries, nullptr},
    {"bonus game and its picks", bonusGame, nullptr},
    {"double-up taken", doubleUp, nullptr},
    {"purchase and its acknowledgement", deliverPurchase, deliverPurchase},
    {"refund at start-up", [](DataCenter&) { refundAtStart(); },
     [](DataCenter&) { PendingRefund::credit(nullptr); }},
    {"level-25 gift and a console grant", giftWithFlag, nullptr},
    {"boosted spin", boostedSpin, nullptr},
    {"chest and the puzzle's seventh piece", chestAndPuzzle, nullptr},
    {"war-road reward", warReward, nullptr},
    {"mini machine, speed-up, video and invite", miniAndRewards, nullptr},
};

// ---- the checks ----

int count(const std::vector<LedgerEntry>& entries, const std::function<bool(const LedgerEntry&)>& match) {
    int n = 0;
    for (const LedgerEntry& entry : entries) n += match(entry) ? 1 : 0;
    return n;
}

bool windowStarts(const LedgerEntry& entry, const char* prefix) {
    return entry.ref.find(std::string(" window ") + prefix) != std::string::npos;
}

// What a charged spin awarded is kept or was played: free spins charged + the series' count = the
// award, the bonus picks paid = the picks the pending bonus records (or all of them once it is gone).
std::string awardsProblem(DataCenter& dc, const std::vector<LedgerEntry>& entries) {
    auto charged = [&](const char* prefix) {
        return count(entries,
                     [&](const LedgerEntry& e) { return e.reason == "spin" && windowStarts(e, prefix); });
    };
    const int freeCharged = charged("free-");
    std::optional<FreeSpinSeries> series = dc.freeSpinSeries();
    const int kept = series ? series->left : 0;
    if (charged("award-fs") == 1 && freeCharged + kept != rules::free_spins_per_award &&
        (series || freeCharged != rules::free_spins_per_award))
        return std::to_string(freeCharged) + " free spins charged, " + std::to_string(kept) + " kept";
    if (charged("award-fs") == 0 && (freeCharged > 0 || series)) return "free spins without their award";
    const int picksPaid = count(entries, [](const LedgerEntry& e) { return e.reason == "bonus"; });
    std::optional<PendingBonus> bonus = dc.pendingBonus();
    if (charged("award-bonus") == 1) {
        if (bonus && static_cast<int>(bonus->picks.size()) != picksPaid)
            return std::to_string(picksPaid) + " picks paid, the bonus records " +
                   std::to_string(bonus->picks.size());
        if (!bonus && picksPaid != kPicks)
            return "bonus game lost after " + std::to_string(picksPaid) + " picks";
    } else if (bonus || picksPaid > 0) {
        return "bonus without its spin";
    }
    return "";
}

// Each pay of a spin has its one history row and each row its pay: the settle writes both in one commit.
std::string historyProblem(const std::vector<LedgerEntry>& entries) {
    const std::vector<HistorySpin> rows = SpinHistory::latest();
    std::map<int64_t, int> rowsOf;
    for (const HistorySpin& row : rows) {
        for (int64_t seq : row.entries) ++rowsOf[seq];
    }
    size_t pays = 0;
    for (const LedgerEntry& entry : entries) {
        if (entry.reason != "win" && entry.reason != "recovery") continue;
        ++pays;
        if (rowsOf[entry.seq] != 1)
            return entry.ref + " paid with " + std::to_string(rowsOf[entry.seq]) + " history rows";
    }
    if (rows.size() != pays)
        return std::to_string(rows.size()) + " history rows for " + std::to_string(pays) + " pays";
    return "";
}

std::string storeProblem(DataCenter& dc) {
    std::vector<LedgerEntry> entries = datatest::wholeLedger();
    std::string chips, gems, exp;
    stage::localStorageGetItem("chips", &chips);
    stage::localStorageGetItem("gems", &gems);
    stage::localStorageGetItem("exp", &exp);
    if (chips.empty()) return "no player record";
    if (!stage::localStorageLastMovedAside().empty()) return "store was set aside";
    std::string problem =
        datatest::ledgerProblem(entries, std::stoll(chips), std::stoll(gems), std::stoll(exp));
    if (!problem.empty()) return problem;
    if (std::to_string(dc.getChips()) != chips || std::to_string(dc.getGems()) != gems ||
        std::to_string(dc.getXp()) != exp)
        return "shown amounts are not the record";
    if (dc.pendingSpin() || Ledger::state("pending_spin")) return "a spin still pending after the load";
    std::map<std::string, int> charged, paid, keyed;
    for (const LedgerEntry& entry : entries) {
        if (entry.chipsAfter < 0 || entry.gemsAfter < 0 || entry.expAfter < 0) return "negative amount";
        if (entry.reason == "spin") ++charged[entry.ref];
        if (entry.reason == "win" || entry.reason == "recovery") ++paid[entry.ref];
        const bool spinEntry = entry.reason == "spin" || entry.reason == "win" ||
                               entry.reason == "recovery" || entry.reason == "levelup" ||
                               entry.reason == "bonus";
        if (!spinEntry && !entry.ref.empty()) ++keyed[entry.ref];
    }
    for (const auto& [ref, times] : charged) {
        if (times != 1 || paid[ref] != 1)
            return ref + " charged " + std::to_string(times) + ", paid " + std::to_string(paid[ref]);
    }
    for (const auto& [ref, times] : keyed) {
        if (times > 1) return ref + " credited " + std::to_string(times) + " times";
    }
    // What changes bought is in the defaults once the load has run.
    for (const Ledger::Bought& bought : Ledger::bought()) {
        if (stage::UserDefault::getInstance()->getStringForKey(bought.key, "<absent>") != bought.value)
            return "defaults " + bought.key + " not what its change bought";
    }
    std::string warRow;
    const bool warPaid = count(entries, [](const LedgerEntry& e) { return e.reason == "war"; }) > 0;
    if (warPaid != stage::localStorageGetItem(kWarRow, &warRow)) return "the war reward without its record";
    problem = historyProblem(entries);
    if (!problem.empty()) return problem;
    return awardsProblem(dc, entries);
}

// ---- the runs ----

struct Run {
    bool killed = false;
    std::string report;
};

// body in a process of its own, its report read through a pipe; killed when it ends by SIGKILL.
Run inChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return {false, "pipe failed"};
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string report = body();
        ssize_t written = write(fds[1], report.data(), report.size());
        _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    close(fds[1]);
    Run run;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        run.report.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (!run.killed && (!WIFEXITED(status) || WEXITSTATUS(status) != 0))
        run.report = "crashed: " + run.report;
    return run;
}

void openFolder(const std::string& folder) {
    stage::Log::setStderrEnabled(false);
    Dispather::setTransport(nullptr);
    stage::FileUtils::getInstance().setWritablePath(folder + "/");
    stage::UserDefault::reset();
    UserDefaultSQL::getInstance()->open();
}

// The session from a fresh player; its durable writes when it is not killed.
std::string playSession(const std::string& folder, const Session& session, long killAt) {
    stage::KillAtWrite::arm(killAt);
    openFolder(folder);
    // The shared one, as the refund credits through it; each run is a process of its own.
    DataCenter& dc = *DataCenter::sharedCenter();
    dc._read();
    session.play(dc);
    const long writes = stage::KillAtWrite::count();
    UserDefaultSQL::getInstance()->close();
    return std::to_string(writes);
}

// A start after a kill: the load (with its recovery), what the session's start does again, the
// checks. Reports "<writes> <problem or ok>".
std::string restart(const std::string& folder, const Session& session, long killAt) {
    stage::KillAtWrite::arm(killAt);
    openFolder(folder);
    DataCenter& dc = *DataCenter::sharedCenter();
    dc._read();
    if (session.again) session.again(dc);
    const long writes = stage::KillAtWrite::count();
    std::string problem = storeProblem(dc);
    UserDefaultSQL::getInstance()->close();
    return std::to_string(writes) + " " + (problem.empty() ? "ok" : problem);
}

struct Figures {
    long writePoints = 0;
    long restarts = 0;
    long secondKills = 0;
    std::string problems;
};

// Every write point of one session. Reports "<W> <restarts> <second kills> <problems, or ok>".
std::string walkSession(const std::string& base, const Session& session, unsigned seed) {
    const std::string counting = base + "/count";
    std::filesystem::create_directories(counting);
    Run clean = inChild([&] { return playSession(counting, session, 0); });
    if (clean.killed || clean.report.empty()) return "0 0 0 the clean session failed: " + clean.report;
    const long total = std::stol(clean.report);
    std::mt19937 random(seed);
    Figures figures;
    figures.writePoints = total;
    for (long n = 1; n <= total; ++n) {
        const std::string folder = base + "/kill" + std::to_string(n);
        std::filesystem::create_directories(folder);
        Run first = inChild([&] { return playSession(folder, session, n); });
        if (!first.killed) {
            figures.problems += " write " + std::to_string(n) + ": not killed (" + first.report + ")";
            continue;
        }
        Run again = inChild([&] { return restart(folder, session, 0); });
        ++figures.restarts;
        std::istringstream fields(again.report);
        long restartWrites = 0;
        std::string verdict;
        fields >> restartWrites;
        std::getline(fields >> std::ws, verdict);
        if (verdict != "ok") figures.problems += " write " + std::to_string(n) + ": " + again.report;
        if (!longForm() || restartWrites == 0 || verdict != "ok") continue;
        // The same kill again, then a second one at a random write of the restart's own, a few times.
        for (int round = 0; round < kLongRounds; ++round) {
            const std::string twice = base + "/twice" + std::to_string(n) + "-" + std::to_string(round);
            std::filesystem::create_directories(twice);
            inChild([&] { return playSession(twice, session, n); });
            const long m = 1 + static_cast<long>(random() % static_cast<unsigned long>(restartWrites));
            Run second = inChild([&] { return restart(twice, session, m); });
            figures.secondKills += second.killed ? 1 : 0;
            Run last = inChild([&] { return restart(twice, session, 0); });
            if (last.report.find(" ok") == std::string::npos)
                figures.problems +=
                    " write " + std::to_string(n) + " then " + std::to_string(m) + ": " + last.report;
            std::filesystem::remove_all(twice);
        }
    }
    return std::to_string(figures.writePoints) + " " + std::to_string(figures.restarts) + " " +
           std::to_string(figures.secondKills) + " " + (figures.problems.empty() ? "ok" : figures.problems);
}

using KillAtWriteTest = datatest::DataFixture;

TEST_F(KillAtWriteTest, EverySessionKeepsTheMoneyRightAtEveryWrite) {
    if (!stage::KillAtWrite::compiledIn()) GTEST_SKIP() << "built without BRIMVALE_KILL_SWITCH";
    stage::localStorageFree();
    dir.stopLogCapture();
    stage::Log::setStderrEnabled(false);
    const int sessions = static_cast<int>(std::size(kSessions));
    auto reports = datatest::runForkedLanes(sessions, [this](int lane) {
        return walkSession(dir.path("session" + std::to_string(lane)), kSessions[lane],
                           20270103u + static_cast<unsigned>(lane));
    });
    stage::Log::setStderrEnabled(true);
    ASSERT_EQ(reports.size(), static_cast<size_t>(sessions));
    for (int i = 0; i < sessions; ++i) {
        std::istringstream fields(reports[static_cast<size_t>(i)]);
        long writes = 0, restarts = 0, second = 0;
        std::string verdict;
        fields >> writes >> restarts >> second;
        std::getline(fields >> std::ws, verdict);
        EXPECT_EQ(verdict, "ok") << kSessions[i].name << ": " << reports[static_cast<size_t>(i)];
        EXPECT_GT(writes, 0) << kSessions[i].name;
        EXPECT_EQ(restarts, writes) << kSessions[i].name;
        std::printf("kill at every write: %s: %ld write points, %ld restarts, %ld second kills\n",
                    kSessions[i].name, writes, restarts, second);
    }
}

}  // namespace
