#pragma once

#include <cstdint>
#include <string>

struct sqlite3_stmt;

// One prepared statement on the open store, for one use; finalised when it goes out of scope. A
// statement that could not be prepared (no store open, bad SQL) is logged and does nothing.
class StoreStatement {
  public:
    explicit StoreStatement(const char* sql);
    ~StoreStatement();
    StoreStatement(const StoreStatement&) = delete;
    StoreStatement& operator=(const StoreStatement&) = delete;

    bool ok() const { return _stmt != nullptr; }
    StoreStatement& text(int index, const std::string& value);
    StoreStatement& integer(int index, int64_t value);
    // Runs a statement that returns no rows.
    bool done();
    bool row();
    int64_t columnInt(int index);
    std::string columnText(int index);

  private:
    sqlite3_stmt* _stmt = nullptr;
};
