#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace stage {

class LogCheckpointer;

// Local storage: one encrypted SQLite database per process holding the table data(key, value), all
// values as text. Opened and used from the main thread only.
//
// The database runs in write-ahead-log mode with synchronous=NORMAL: a commit is one append to the
// log (folded back into the file on a thread of its own, never inside a commit), and a process killed at any
// moment leaves the last complete commit on disk (an interrupted one is ignored on the next open). Only a
// power cut can lose the most recent commits, never tear one. A second process on the same file is waited for
// (the busy time-out) before a write gives up.
//
// A file that cannot be read with the key (another key, not a database, corrupt, truncated) is never
// deleted: it is renamed to "<path>.unreadable-<why>-<UTC date and time>", logged, and a new database
// is started in its place.

using LocalStorageItems = std::vector<std::pair<std::string, std::string>>;

// Another table of the same file, created by every open from now on (and at once on an open store).
// Its statement must be "CREATE TABLE IF NOT EXISTS ..." or "CREATE INDEX IF NOT EXISTS ...".
void localStorageAddTable(const std::string& createSql);

// Opens the database at fullPath (":memory:" when empty) if none is open yet, encrypted with the
// application's key (its log checkpoints use the same key).
void localStorageInit(const std::string& fullPath, const std::string& key);
// Opens an existing database for reading only: nothing is created, moved aside or written. False
// (nothing open) when there is no file, it cannot be read with the key or it holds no data table.
bool localStorageInitReadOnly(const std::string& fullPath, const std::string& key);
// Closes the database if one is open; localStorageInit may open one again afterwards.
void localStorageFree();
bool localStorageIsOpen();

// The text stored under key; false when there is none (or the store is closed).
bool localStorageGetItem(const std::string& key, std::string* outItem);
void localStorageSetItem(const std::string& key, const std::string& value);
// Writes every pair in one transaction: afterwards either all of them are stored or none is.
bool localStorageSetItems(const LocalStorageItems& items);
// Runs body in one write transaction, committed when body returns true and rolled back otherwise.
// Inside it, localStorageWriteItems adds the key-value pairs and localStorageHandle serves statements
// of other tables in the same file. False when nothing was committed (logged).
bool localStorageTransaction(const std::function<bool()>& body);
bool localStorageWriteItems(const LocalStorageItems& items);
// The open database, nullptr when none is; it changes with every open.
sqlite3* localStorageHandle();
// How long a write waits for another process to let go of the file (default 5000 ms); applied to the
// open database and to every later open.
void localStorageSetBusyTimeout(int milliseconds);
void localStorageRemoveItem(const std::string& key);
void localStorageClear();

// The thread that folds the log into the file of the open database (see LogCheckpointer); nullptr
// for an in-memory or read-only one, or when nothing is open.
LogCheckpointer* localStorageCheckpointer();
// Pages the commits of the open file database appended to its log since it was opened.
long localStorageLogPagesWritten();
// Pages the log holds after the latest commit (it starts again from 0 once all are folded in).
int localStorageLogPages();

// Where the last localStorageInit moved an unreadable file, "" when it moved none.
std::string localStorageLastMovedAside();

}  // namespace stage
