#include "stage/storage/LocalStorage.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

#include "stage/base/Log.h"
#include "stage/platform/FileUtils.h"
#include "stage/storage/KillAtWrite.h"
#include "stage/storage/LogCheckpointer.h"

namespace fs = std::filesystem;

namespace stage {
namespace {

constexpr const char* kMemoryPath = ":memory:";
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY,value TEXT);";

struct Database {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* replace = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* clear = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    bool open = false;
    bool inTransaction = false;
    int busyTimeoutMs = 5000;
    std::string movedAside;
    std::string key;  // the application's, given at the open
    std::vector<std::string> tables;
    std::unique_ptr<LogCheckpointer> checkpointer;  // file databases opened for writing
    int logPages = 0;                               // in the log after the last commit
    long pagesWritten = 0;                          // by commits since the open
};

Database& database() {
    static Database instance;
    return instance;
}

// Runs a statement that returns at most one row and hands back its first column as text.
int queryText(sqlite3* db, const char* sql, std::string* out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            // The text belongs to the statement and is copied before the finalize. With a NULL
            // column or no row, out keeps what it held.
            if (out && text) out->assign(reinterpret_cast<const char*>(text));
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return rc;
}

// The first statement on a keyed database is where a wrong key or a damaged file shows.
int checkReadable(sqlite3* db) {
    std::string result;
    // A sound file answers with the single row "ok". Any other first row describes damage and is
    // turned into SQLITE_CORRUPT, which lets openOrStartAgain move the file aside.
    int rc = queryText(db, "PRAGMA quick_check;", &result);
    if (rc == SQLITE_OK && result != "ok") rc = SQLITE_CORRUPT;
    return rc;
}

// A missing file and an empty one both give 0, which is why emptyBesideLog also asks whether the
// database file exists.
uintmax_t fileSize(const std::string& path) {
    std::error_code ec;
    uintmax_t size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

// An in-memory database has no log; the call does nothing there.
void keepLogAtClose(sqlite3* db, bool keep) {
    int persist = keep ? 1 : 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
}

// Opens, keys and checks the file; on failure nothing stays open. Returns the SQLite result code.
int openKeyed(const std::string& path, sqlite3** out,
              int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    // A close removes no log: a log found damaged is moved aside whole, and a clean exit folds the log
    // in and empties it itself (localStorageFree).
    if (rc == SQLITE_OK) keepLogAtClose(db, fileSize(path + "-wal") > 0);
    // Before the first read: another process may hold the file at this very moment.
    if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(db, database().busyTimeoutMs);
    if (rc == SQLITE_OK) {
        const std::string& key = database().key;
        rc = sqlite3_key(db, key.data(), static_cast<int>(key.size()));
    }
    if (rc == SQLITE_OK) rc = checkReadable(db);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        return rc;
    }
    *out = db;
    return SQLITE_OK;
}

// Not SQLite codes: an empty database file beside a log that holds commits; a database that opens
// with nothing in it (its header only) beside a non-empty log, which is what a damaged first frame of
// the log leaves (SQLite then ignores the whole log).
constexpr int kEmptyBesideLog = -1;
constexpr int kNothingBesideLog = -2;

bool isUnreadable(int rc) {
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_FORMAT || rc == kEmptyBesideLog ||
           rc == kNothingBesideLog;
}

const char* unreadableReason(int rc) {
    if (rc == kEmptyBesideLog) return "emptywithlog";
    if (rc == kNothingBesideLog) return "nothingwithlog";
    return rc == SQLITE_NOTADB ? "notadb" : "corrupt";
}

const char* unreadableText(int rc) {
    if (rc == kEmptyBesideLog) return "empty file beside a non-empty log";
    if (rc == kNothingBesideLog) return "no tables beside a non-empty log";
    return sqlite3_errstr(rc);
}

// SQLite takes a zero-length file for a new database and would discard the commits waiting in the
// log. This test therefore has to come before the open.
bool emptyBesideLog(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) && fileSize(path) == 0 && fileSize(path + "-wal") > 0;
}

// Keeps the old data for recovery as "<path>.unreadable-<reason>-<UTC stamp>", log companions beside it.
bool moveAside(const std::string& path, int rc) {
    std::string label = std::string("unreadable-") + unreadableReason(rc);
    std::string target = FileUtils::getInstance().moveAside(path, label, FileUtils::StampForm::Utc,
                                                            {"-wal", "-shm", "-journal"});
    if (target.empty()) {
        log("database %s unreadable (%s) and could not be moved aside", path.c_str(), unreadableText(rc));
        return false;
    }
    log("database %s unreadable (%s), moved aside to %s", path.c_str(), unreadableText(rc), target.c_str());
    database().movedAside = target;
    return true;
}

uint32_t bigEndian32(const unsigned char* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

// Whether the log holds a commit of its own generation: a frame with the header's salts and a
// database size (only a transaction's last frame has one). A store killed before its first commit
// leaves frames without one, which hold nothing that was ever saved; a log whose frames SQLite
// refuses (a damaged frame) still shows the commits it carried.
bool logHoldsCommits(const std::string& logPath) {
    constexpr size_t kLogHeader = 32, kFrameHeader = 24;
    std::ifstream log(logPath, std::ios::binary);
    unsigned char header[kLogHeader];
    if (!log.read(reinterpret_cast<char*>(header), kLogHeader)) return false;
    const uint32_t pageSize = bigEndian32(header + 8);
    if (pageSize < 512 || pageSize > 65536) return false;
    unsigned char frame[kFrameHeader];
    for (std::streamoff at = kLogHeader;
         log.seekg(at) && log.read(reinterpret_cast<char*>(frame), kFrameHeader);
         at += kFrameHeader + pageSize) {
        const bool sameGeneration = std::equal(frame + 8, frame + 16, header + 16);
        if (sameGeneration && bigEndian32(frame + 4) != 0) return true;
    }
    return false;
}

bool holdsNothing(sqlite3* db) {
    std::string tables;
    return queryText(db, "SELECT count(*) FROM sqlite_master;", &tables) == SQLITE_OK && tables == "0";
}

// Opens the file, refusing one whose log the database does not show.
int openChecked(const std::string& path, sqlite3** out) {
    if (emptyBesideLog(path)) return kEmptyBesideLog;
    const bool unshownCommits = logHoldsCommits(path + "-wal");
    int rc = openKeyed(path, out);
    if (rc == SQLITE_OK && unshownCommits && holdsNothing(*out)) {
        sqlite3_close_v2(*out);
        *out = nullptr;
        rc = kNothingBesideLog;
    }
    return rc;
}

int openOrStartAgain(const std::string& path, sqlite3** out) {
    if (path.empty()) return openKeyed(kMemoryPath, out);
    int rc = openChecked(path, out);
    if (isUnreadable(rc) && moveAside(path, rc)) rc = openKeyed(path, out);
    return rc;
}

// A clean close leaves the whole record in the database file and an empty log.
void foldLog(Database& d) {
    if (sqlite3_db_readonly(d.db, "main") == 1) return;
    if (queryText(d.db, "PRAGMA wal_checkpoint(TRUNCATE);", nullptr) != SQLITE_OK) {
        log("database log not folded in: %s", sqlite3_errmsg(d.db));
        return;
    }
    // Folded: the close may remove the empty log.
    keepLogAtClose(d.db, false);
}

// The checkpointer's own connection: keyed like the main one; the main open already checked the file.
sqlite3* openForCheckpoints(const std::string& path, const std::string& key, int busyTimeoutMs) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_busy_timeout(db, busyTimeoutMs);
    if (rc == SQLITE_OK) rc = sqlite3_key(db, key.data(), static_cast<int>(key.size()));
    if (rc == SQLITE_OK) rc = queryText(db, "PRAGMA journal_mode;", nullptr);
    if (rc == SQLITE_OK) return db;
    sqlite3_close_v2(db);
    return nullptr;
}

// Called by SQLite inside every commit on the main connection, with the pages the log now holds.
int noteCommit(void*, sqlite3*, const char*, int pages) {
    Database& d = database();
    // A log that starts again from its beginning holds only this commit's pages.
    d.pagesWritten += pages >= d.logPages ? pages - d.logPages : pages;
    d.logPages = pages;
    if (d.checkpointer) d.checkpointer->noteLogPages(pages);
#ifdef BRIMVALE_KILL_SWITCH
    KillAtWrite::written();  // every commit of the connection, explicit or not, once it is in the log
#endif
    return SQLITE_OK;
}

// Commits never fold the log themselves: a thread of its own does (see LogCheckpointer).
// (The pragma installs SQLite's own hook, or none: the commit hook comes after it.)
void moveCheckpointsOffTheMainThread(Database& d, const std::string& path) {
    d.logPages = 0;
    d.pagesWritten = 0;
    if (queryText(d.db, "PRAGMA wal_autocheckpoint=0;", nullptr) != SQLITE_OK)
        log("Error in wal_autocheckpoint");
    const int timeout = d.busyTimeoutMs;
    d.checkpointer = std::make_unique<LogCheckpointer>(
        [path, key = d.key, timeout] { return openForCheckpoints(path, key, timeout); });
    sqlite3_wal_hook(d.db, &noteCommit, nullptr);
}

// Failures are only logged, because the store also works in another journal mode. A database in
// memory, for instance, cannot use a write-ahead log.
void configureJournal(sqlite3* db) {
    // See the header: atomic commits that survive the process being killed, without an fsync per save.
    std::string mode;
    if (queryText(db, "PRAGMA journal_mode=WAL;", &mode) != SQLITE_OK) log("Error in journal mode");
    if (queryText(db, "PRAGMA synchronous=NORMAL;", nullptr) != SQLITE_OK) log("Error in synchronous mode");
}

// The data table must exist already, or preparing fails. The loop goes on after an error so that
// each bad statement is logged; its slot stays null, which finalizeAll accepts.
bool prepareAll(Database& d) {
    struct Entry {
        const char* sql;
        sqlite3_stmt** stmt;
    } entries[] = {
        {"SELECT value FROM data WHERE key=?;", &d.select},
        {"REPLACE INTO data (key, value) VALUES (?,?);", &d.replace},
        {"DELETE FROM data WHERE key=?;", &d.remove},
        {"DELETE FROM data;", &d.clear},
        {"BEGIN IMMEDIATE;", &d.begin},
        {"COMMIT;", &d.commit},
        {"ROLLBACK;", &d.rollback},
    };
    bool ok = true;
    for (const Entry& entry : entries) {
        if (sqlite3_prepare_v2(d.db, entry.sql, -1, entry.stmt, nullptr) != SQLITE_OK) {
            log("Error in prepare: %s", entry.sql);
            ok = false;
        }
    }
    return ok;
}

// Must run before the close: sqlite3_close_v2 keeps a connection alive until its last statement is
// finalized.
void finalizeAll(Database& d) {
    for (sqlite3_stmt** stmt :
         {&d.select, &d.replace, &d.remove, &d.clear, &d.begin, &d.commit, &d.rollback}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
}

void closeDatabase(Database& d) {
    // Its connection goes first: the main one, closing last, folds in the rest of the log.
    d.checkpointer.reset();
    finalizeAll(d);
    sqlite3_close_v2(d.db);
    d.db = nullptr;
    d.open = false;
}

// Steps a statement once and resets it for the next use; returns the step's result code.
int run(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    // The reset ends the statement's hold on the file. The bindings are cleared because they point
    // into the caller's strings.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

// SQLITE_STATIC means that SQLite does not copy the text, so the string must live until the
// statement has been stepped. Parameter indexes start at 1.
void bind(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

bool replaceItem(Database& d, const std::string& key, const std::string& value) {
    bind(d.replace, 1, key);
    bind(d.replace, 2, value);
    return run(d.replace) == SQLITE_DONE;
}

}  // namespace

void localStorageInit(const std::string& fullPath, const std::string& key) {
    Database& d = database();
    if (d.open) return;
    d.movedAside.clear();
    d.key = key;
    if (openOrStartAgain(fullPath, &d.db) != SQLITE_OK) {
        d.db = nullptr;
        log("Error initializing DB");
        return;
    }
    log("Success initializing DB");
    configureJournal(d.db);
    if (!fullPath.empty()) moveCheckpointsOffTheMainThread(d, fullPath);
    if (sqlite3_exec(d.db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        log("Error in CREATE TABLE");
        closeDatabase(d);
        return;
    }
    log("Success in CREATE TABLE");
    for (const std::string& table : d.tables) {
        if (sqlite3_exec(d.db, table.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            log("Error in CREATE TABLE: %s", sqlite3_errmsg(d.db));
        }
    }
    if (!prepareAll(d)) {
        closeDatabase(d);
        return;
    }
    d.open = true;
}

LogCheckpointer* localStorageCheckpointer() {
    return database().checkpointer.get();
}

long localStorageLogPagesWritten() {
    return database().pagesWritten;
}

int localStorageLogPages() {
    return database().logPages;
}

bool localStorageInitReadOnly(const std::string& fullPath, const std::string& key) {
    Database& d = database();
    if (d.open) return false;
    d.movedAside.clear();
    d.key = key;
    std::error_code ec;
    if (fullPath.empty() || !fs::is_regular_file(fullPath, ec) || emptyBesideLog(fullPath)) return false;
    if (openKeyed(fullPath, &d.db, SQLITE_OPEN_READONLY) != SQLITE_OK) {
        d.db = nullptr;
        return false;
    }
    // The select of the data table is where a store without one shows.
    if (!prepareAll(d)) {
        closeDatabase(d);
        return false;
    }
    d.open = true;
    return true;
}

void localStorageAddTable(const std::string& createSql) {
    Database& d = database();
    for (const std::string& known : d.tables) {
        if (known == createSql) return;
    }
    // Recorded before it is run, so localStorageInit tries the statement again on later opens even
    // if it fails now. Duplicates are recognised by their exact text.
    d.tables.push_back(createSql);
    if (d.open && sqlite3_exec(d.db, createSql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        log("Error in CREATE TABLE: %s", sqlite3_errmsg(d.db));
    }
}

void localStorageFree() {
    Database& d = database();
    if (!d.open) return;
    if (d.checkpointer) log("database closed: %ld log pages written since it was opened", d.pagesWritten);
    d.checkpointer.reset();  // its connection goes before the fold, which must find the log unheld
    foldLog(d);
    closeDatabase(d);
}

bool localStorageIsOpen() {
    return database().open;
}

bool localStorageGetItem(const std::string& key, std::string* outItem) {
    Database& d = database();
    if (!d.open) return false;
    bind(d.select, 1, key);
    int rc = sqlite3_step(d.select);
    bool found = false;
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        // No row and a NULL value are treated alike: the result is false and outItem stays as it
        // was.
        const unsigned char* text = rc == SQLITE_ROW ? sqlite3_column_text(d.select, 0) : nullptr;
        if (text) {
            outItem->assign(reinterpret_cast<const char*>(text),
                            static_cast<size_t>(sqlite3_column_bytes(d.select, 0)));
            found = true;
        } else {
            log("Error in localStorage.getItem(), text is null");
        }
    } else {
        log("Error in localStorage.getItem()");
    }
    // Reset only after the copy, as the text pointer ends here. A select left unreset would keep
    // its read snapshot of the database.
    sqlite3_reset(d.select);
    sqlite3_clear_bindings(d.select);
    return found;
}

void localStorageSetItem(const std::string& key, const std::string& value) {
    Database& d = database();
    if (!d.open || !replaceItem(d, key, value)) log("Error in localStorage.setItem()");
}

bool localStorageSetItems(const LocalStorageItems& items) {
    bool ok = localStorageTransaction([&items] { return localStorageWriteItems(items); });
    if (!ok) log("Error in localStorage.setItems()");
    return ok;
}

bool localStorageTransaction(const std::function<bool()>& body) {
    Database& d = database();
    // A nested call returns false without touching the outer transaction.
    if (!d.open || d.inTransaction) return false;
    // BEGIN IMMEDIATE takes the write lock now, so waiting for another process happens before body
    // has done any work.
    int rc = run(d.begin);
    if (rc != SQLITE_DONE) {
        log("database transaction not started: %s", sqlite3_errstr(rc));
        return false;
    }
    d.inTransaction = true;
    bool ok = body();
    if (ok) {
        rc = run(d.commit);
        ok = rc == SQLITE_DONE;
        if (!ok) log("database commit failed: %s", sqlite3_errstr(rc));
    }
    // Covers a body that returned false and a failed commit, which can leave the transaction open.
    if (!ok) run(d.rollback);
    d.inTransaction = false;
    return ok;
}

// Stops at the first failure with the earlier pairs already written; the surrounding transaction
// undoes them. If a key occurs twice, the later value stays.
bool localStorageWriteItems(const LocalStorageItems& items) {
    Database& d = database();
    if (!d.open) return false;
    for (const auto& [key, value] : items) {
        if (!replaceItem(d, key, value)) return false;
    }
    return true;
}

sqlite3* localStorageHandle() {
    Database& d = database();
    return d.open ? d.db : nullptr;
}

void localStorageSetBusyTimeout(int milliseconds) {
    Database& d = database();
    d.busyTimeoutMs = milliseconds;
    // The connection exists only after an open; before that, openKeyed picks up the stored value.
    if (d.db) sqlite3_busy_timeout(d.db, milliseconds);
}

void localStorageRemoveItem(const std::string& key) {
    Database& d = database();
    // Bound only when open, as the statement is null otherwise. Deleting an unknown key also ends
    // in SQLITE_DONE and is no error.
    if (d.open) bind(d.remove, 1, key);
    if (!d.open || run(d.remove) != SQLITE_DONE) log("Error in localStorage.removeItem()");
}

void localStorageClear() {
    Database& d = database();
    if (!d.open || run(d.clear) != SQLITE_DONE) log("Error in localStorage.clear()");
}

// Each new open attempt empties this first, a read-only one included.
std::string localStorageLastMovedAside() {
    return database().movedAside;
}

}  // namespace stage
