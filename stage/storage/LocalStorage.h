#pragma once

#include <string>
#include <utility>
#include <vector>

namespace stage {

// Local storage: one encrypted SQLite database per process holding the table data(key, value), all
// values as text. Opened and used from the main thread only.
//
// The database runs in write-ahead-log mode with synchronous=NORMAL: a commit is one append to the
// log, and a process killed at any moment leaves the last complete commit on disk (an interrupted one
// is ignored on the next open). Only a power cut can lose the most recent commits, never tear one.
//
// A file that cannot be read with the key (another key, not a database, corrupt, truncated) is never
// deleted: it is renamed to "<path>.unreadable-<why>-<UTC date and time>", logged, and a new database
// is started in its place.

using LocalStorageItems = std::vector<std::pair<std::string, std::string>>;

// Opens the database at fullPath (":memory:" when empty) if none is open yet.
void localStorageInit(const std::string& fullPath);
// Closes the database if one is open; localStorageInit may open one again afterwards.
void localStorageFree();
bool localStorageIsOpen();

// The text stored under key; false when there is none (or the store is closed).
bool localStorageGetItem(const std::string& key, std::string* outItem);
void localStorageSetItem(const std::string& key, const std::string& value);
// Writes every pair in one transaction: afterwards either all of them are stored or none is.
bool localStorageSetItems(const LocalStorageItems& items);
void localStorageRemoveItem(const std::string& key);
void localStorageClear();

// Where the last localStorageInit moved an unreadable file, "" when it moved none.
std::string localStorageLastMovedAside();

}  // namespace stage
