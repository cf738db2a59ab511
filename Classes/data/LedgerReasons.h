#pragma once

#include <string>
#include <vector>

// The reasons a ledger entry may give; the data centre refuses a change with any other.
class LedgerReasons {
  public:
    static const std::vector<std::string>& all();
    static bool known(const std::string& reason);

  private:
    LedgerReasons() = delete;
};
