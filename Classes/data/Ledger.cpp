/*
 * Stores the money records in four tables of the encrypted store and reads them back through short
 * prepared statements. Within one change, append runs first, because the seq it fills in is what
 * markCredited and saveBought then store beside their rows. The writers answer false at the first
 * statement that fails, so the transaction around them can be given up as a whole. The readers
 * answer a missing row with an empty optional or list, not with an error.
 */
#include "data/Ledger.h"

#include <sqlcipher/sqlite3.h>

#include "data/StoreStatement.h"
#include "stage/storage/LocalStorage.h"

namespace {

// AUTOINCREMENT never gives a pruned seq out again, so comparing two numbers tells which entry is
// newer. IF NOT EXISTS leaves a table that is already there as it is: a column added to this text
// does not reach a store that has the table.
const char* const kTables[] = {
    "CREATE TABLE IF NOT EXISTS ledger(seq INTEGER PRIMARY KEY AUTOINCREMENT, at INTEGER NOT NULL,"
    " reason TEXT NOT NULL, chips INTEGER NOT NULL, gems INTEGER NOT NULL, exp INTEGER NOT NULL,"
    " chips_after INTEGER NOT NULL, gems_after INTEGER NOT NULL, exp_after INTEGER NOT NULL,"
    " ref TEXT NOT NULL, defaults TEXT NOT NULL);",
    "CREATE TABLE IF NOT EXISTS credited(key TEXT PRIMARY KEY, seq INTEGER NOT NULL);",
    "CREATE TABLE IF NOT EXISTS bought(key TEXT PRIMARY KEY, value TEXT NOT NULL, seq INTEGER NOT NULL,"
    " flushed INTEGER NOT NULL);",
    "CREATE TABLE IF NOT EXISTS spin_state(name TEXT PRIMARY KEY, value TEXT NOT NULL);",
};

// readEntry takes these columns by position, so the order here and the indexes there must change
// together.
const char* const kEntryColumns =
    "seq, at, reason, chips, gems, exp, chips_after, gems_after, exp_after, ref, defaults";

using Statement = StoreStatement;

LedgerEntry readEntry(Statement& rows) {
    LedgerEntry entry;
    entry.seq = rows.columnInt(0);
    entry.at = rows.columnInt(1);
    entry.reason = rows.columnText(2);
    entry.chips = rows.columnInt(3);
    entry.gems = rows.columnInt(4);
    entry.exp = rows.columnInt(5);
    entry.chipsAfter = rows.columnInt(6);
    entry.gemsAfter = rows.columnInt(7);
    entry.expAfter = rows.columnInt(8);
    entry.ref = rows.columnText(9);
    entry.defaults = rows.columnText(10);
    return entry;
}

}  // namespace

void Ledger::registerTables() {
    for (const char* table : kTables) stage::localStorageAddTable(table);
}

bool Ledger::append(LedgerEntry* entry) {
    Statement insert(
        "INSERT INTO ledger(at, reason, chips, gems, exp, chips_after, gems_after, exp_after, ref, defaults)"
        " VALUES (?,?,?,?,?,?,?,?,?,?);");
    // Bound positions count from 1, while the columns readEntry reads count from 0. The seq is
    // left out, so SQLite assigns it.
    insert.integer(1, entry->at).text(2, entry->reason).integer(3, entry->chips).integer(4, entry->gems);
    insert.integer(5, entry->exp).integer(6, entry->chipsAfter).integer(7, entry->gemsAfter);
    insert.integer(8, entry->expAfter).text(9, entry->ref).text(10, entry->defaults);
    if (!insert.done()) return false;
    // Read before any other insert on this connection, which would replace the number.
    entry->seq = sqlite3_last_insert_rowid(stage::localStorageHandle());
    // Keeps the newest kKept numbers: after seq 10005, rows up to 5 go and 6 to 10005 stay. Up to
    // seq 10000 the bound is 0 or less and nothing matches. A failed prune fails the append too.
    Statement prune("DELETE FROM ledger WHERE seq <= ?;");
    return prune.integer(1, entry->seq - kKept).done();
}

bool Ledger::markCredited(const std::string& key, int64_t seq) {
    // A plain INSERT, not REPLACE: a key already present breaks the primary key, and the failure
    // takes the whole change with it.
    return Statement("INSERT INTO credited(key, seq) VALUES (?,?);").text(1, key).integer(2, seq).done();
}

bool Ledger::saveBought(const std::vector<std::pair<std::string, std::string>>& entries, int64_t seq) {
    for (const auto& [key, value] : entries) {
        // One row per key, holding its latest value. Replacing it also puts flushed back to 0, so
        // the new value waits for its own confirmation.
        Statement save("REPLACE INTO bought(key, value, seq, flushed) VALUES (?,?,?,0);");
        if (!save.text(1, key).text(2, value).integer(3, seq).done()) return false;
    }
    return true;
}

bool Ledger::setState(const std::string& name, const std::string& value) {
    // Removing the row makes state answer nullopt afterwards, so a reader need not tell an empty
    // text from none.
    if (value.empty()) return Statement("DELETE FROM spin_state WHERE name=?;").text(1, name).done();
    return Statement("REPLACE INTO spin_state(name, value) VALUES (?,?);")
        .text(1, name)
        .text(2, value)
        .done();
}

void Ledger::markFlushed(const std::vector<std::pair<std::string, std::string>>& entries) {
    // Only the value written: a later change of the same key stays to be confirmed.
    for (const auto& [key, value] : entries) {
        Statement mark("UPDATE bought SET flushed=1 WHERE key=? AND value=?;");
        // The result is not needed: an entry left at 0 is looked at again by restoreBought.
        mark.text(1, key).text(2, value).done();
    }
}

bool Ledger::isCredited(const std::string& key) {
    return Statement("SELECT 1 FROM credited WHERE key=?;").text(1, key).row();
}

std::optional<std::string> Ledger::state(const std::string& name) {
    Statement read("SELECT value FROM spin_state WHERE name=?;");
    if (!read.text(1, name).row()) return std::nullopt;
    return read.columnText(0);
}

std::vector<Ledger::Bought> Ledger::bought() {
    std::vector<Bought> all;
    Statement rows("SELECT key, value, flushed FROM bought ORDER BY seq;");
    while (rows.row()) all.push_back({rows.columnText(0), rows.columnText(1), rows.columnInt(2) != 0});
    return all;
}

std::optional<LedgerEntry> Ledger::last() {
    std::vector<LedgerEntry> entries = latest(1);
    if (entries.empty()) return std::nullopt;
    return entries.back();
}

std::vector<LedgerEntry> Ledger::latest(int64_t count) {
    // The inner query picks the newest rows, the outer one turns them round. With seqs 1 to 5 and
    // a count of 2, it finds 5 and 4 and returns 4, 5.
    std::string sql = std::string("SELECT ") + kEntryColumns +
                      " FROM (SELECT * FROM ledger ORDER BY seq DESC LIMIT ?) ORDER BY seq;";
    Statement rows(sql.c_str());
    rows.integer(1, count);
    std::vector<LedgerEntry> entries;
    while (rows.row()) entries.push_back(readEntry(rows));
    return entries;
}

std::vector<LedgerEntry> Ledger::since(int64_t seq) {
    // The bound itself is excluded. Numbers start at 1, so since(0) gives every entry still kept.
    std::string sql = std::string("SELECT ") + kEntryColumns + " FROM ledger WHERE seq > ? ORDER BY seq;";
    Statement rows(sql.c_str());
    rows.integer(1, seq);
    std::vector<LedgerEntry> entries;
    while (rows.row()) entries.push_back(readEntry(rows));
    return entries;
}

std::optional<int64_t> Ledger::lastSeq(const std::string& reason, const std::string& ref, int64_t before) {
    // With matches at 4, 7 and 9, a before of 9 gives 7.
    Statement read("SELECT seq FROM ledger WHERE reason=? AND ref=? AND seq<? ORDER BY seq DESC LIMIT 1;");
    if (!read.text(1, reason).text(2, ref).integer(3, before).row()) return std::nullopt;
    return read.columnInt(0);
}
