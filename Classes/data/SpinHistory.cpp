/*
 * Keeps a rolling table of settled spins in the store. Appending gathers the ledger entries behind
 * one spin, writes them with the spin as a single row and then trims the oldest rows; reading
 * turns the newest rows back into spins. Lists and the window are kept as text that HistoryCodes
 * writes and parses, so both directions have to use the same codes.
 */
#include "data/SpinHistory.h"

#include <sqlcipher/sqlite3.h>

#include "data/HistoryCodes.h"
#include "data/Ledger.h"
#include "data/StoreStatement.h"
#include "stage/base/Log.h"
#include "stage/storage/LocalStorage.h"

namespace {

// AUTOINCREMENT never hands out a number again, so seq only grows and the trim in append() can
// count back from the newest row.
const char* const kTable =
    "CREATE TABLE IF NOT EXISTS spin_history(seq INTEGER PRIMARY KEY AUTOINCREMENT, at INTEGER NOT NULL,"
    " machine INTEGER NOT NULL, bet INTEGER NOT NULL, lines INTEGER NOT NULL, booster INTEGER NOT NULL,"
    " type INTEGER NOT NULL, window TEXT NOT NULL, paid TEXT NOT NULL, win INTEGER NOT NULL,"
    " features TEXT NOT NULL, entries TEXT NOT NULL, recovered INTEGER NOT NULL);";

std::vector<int> ints(const std::vector<int64_t>& values) {
    return std::vector<int>(values.begin(), values.end());
}

std::vector<int64_t> wide(const std::vector<int>& values) {
    return std::vector<int64_t>(values.begin(), values.end());
}

}  // namespace

void SpinHistory::registerTables() {
    stage::localStorageAddTable(kTable);
}

bool SpinHistory::append(const PendingSpin& spin, int64_t win, const std::vector<LedgerEntry>& pay,
                         bool recovered) {
    // The first and last pay entries are read below, which an empty list does not have.
    if (pay.empty()) return false;
    std::vector<int64_t> entries;
    // Its charge: the latest spin entry of this machine and window (one spin is pending at a time).
    if (std::optional<int64_t> charge = Ledger::lastSeq("spin", pay.front().ref, pay.front().seq))
        entries.push_back(*charge);
    // The charge, when found, stands first: a charge 40 paid by entries 41 and 42 is kept as 40,
    // 41, 42. Without it the row holds the pay entries alone.
    for (const LedgerEntry& entry : pay) entries.push_back(entry.seq);
    StoreStatement insert(
        "INSERT INTO spin_history(at, machine, bet, lines, booster, type, window, paid, win, features,"
        " entries, recovered) VALUES (?,?,?,?,?,?,?,?,?,?,?,?);");
    insert.integer(1, pay.back().at).integer(2, spin.machine).integer(3, spin.betPerLine);
    insert.integer(4, spin.lines).integer(5, spin.booster).integer(6, spin.spinType);
    insert.text(7, HistoryCodes::window(HistoryCodes::windowFromDesc(spin.window)));
    insert.text(8, HistoryCodes::lines(spin.paidLines)).integer(9, win);
    insert.text(10, HistoryCodes::numbers(wide(spin.rules))).text(11, HistoryCodes::numbers(entries));
    insert.integer(12, recovered ? 1 : 0);
    if (!insert.done()) return false;
    // An INTEGER PRIMARY KEY is the rowid itself, so this is the new row's seq; another insert on
    // the connection before this call would change it.
    const int64_t seq = sqlite3_last_insert_rowid(stage::localStorageHandle());
    // With seq 250 the rows up to 150 go and 151 to 250 stay. Up to seq 100 the bound is 0 or less
    // and nothing matches. A failed trim also returns false, although the row was inserted.
    return StoreStatement("DELETE FROM spin_history WHERE seq <= ?;").integer(1, seq - kKept).done();
}

std::vector<HistorySpin> SpinHistory::latest(int64_t count) {
    StoreStatement rows(
        "SELECT seq, at, machine, bet, lines, booster, type, window, paid, win, features, entries, recovered"
        " FROM spin_history ORDER BY seq DESC LIMIT ?;");
    // SQLite takes a negative LIMIT as no limit at all.
    rows.integer(1, count);
    std::vector<HistorySpin> spins;
    // A statement that could not be prepared gives no row, so the result is then empty; an error
    // part way ends the list early, just as the last row does.
    while (rows.row()) {
        HistorySpin spin;
        // Columns count from 0 in the order of the SELECT, while bound parameters count from 1.
        spin.seq = rows.columnInt(0);
        spin.at = rows.columnInt(1);
        spin.machine = static_cast<int>(rows.columnInt(2));
        spin.betPerLine = rows.columnInt(3);
        spin.lines = static_cast<int>(rows.columnInt(4));
        spin.booster = static_cast<int>(rows.columnInt(5));
        spin.spinType = static_cast<int>(rows.columnInt(6));
        spin.window = HistoryCodes::window(rows.columnText(7));
        spin.paidLines = HistoryCodes::lines(rows.columnText(8));
        spin.win = rows.columnInt(9);
        spin.features = ints(HistoryCodes::numbers(rows.columnText(10)));
        spin.entries = HistoryCodes::numbers(rows.columnText(11));
        spin.recovered = rows.columnInt(12) != 0;
        spins.push_back(spin);
    }
    return spins;
}
