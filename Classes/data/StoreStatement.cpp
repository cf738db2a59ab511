/*
 * Wraps one SQLite statement: bind the values, then call done() once for a write, or row() until
 * it is false for a query, reading columns only after a true row(). When preparing fails the
 * handle stays null, which turns binding into nothing and makes both steps return false.
 */
#include "data/StoreStatement.h"

#include <sqlcipher/sqlite3.h>

#include "stage/base/Log.h"
#include "stage/storage/LocalStorage.h"

StoreStatement::StoreStatement(const char* sql) {
    sqlite3* db = stage::localStorageHandle();
    if (db && sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK) {
        stage::log("ledger statement failed: %s", sqlite3_errmsg(db));
        sqlite3_finalize(_stmt);
        _stmt = nullptr;
    }
}

StoreStatement::~StoreStatement() {
    sqlite3_finalize(_stmt);
}

StoreStatement& StoreStatement::text(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so a caller may pass a temporary.
    if (_stmt)
        sqlite3_bind_text(_stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
}

StoreStatement& StoreStatement::integer(int index, int64_t value) {
    if (_stmt) sqlite3_bind_int64(_stmt, index, value);
    return *this;
}

bool StoreStatement::done() {
    if (!_stmt) return false;
    int rc = sqlite3_step(_stmt);
    if (rc != SQLITE_DONE) stage::log("ledger write failed: %s", sqlite3_errstr(rc));
    return rc == SQLITE_DONE;
}

bool StoreStatement::row() {
    // False means the end of the rows or an error alike; errors are not logged here.
    return _stmt && sqlite3_step(_stmt) == SQLITE_ROW;
}

int64_t StoreStatement::columnInt(int index) {
    return sqlite3_column_int64(_stmt, index);
}

std::string StoreStatement::columnText(int index) {
    const unsigned char* value = sqlite3_column_text(_stmt, index);
    // The byte count is asked after the text, so it measures the UTF-8 form; NULL reads as empty.
    return value ? std::string(reinterpret_cast<const char*>(value),
                               static_cast<size_t>(sqlite3_column_bytes(_stmt, index)))
                 : std::string();
}
