#pragma once

#include <optional>
#include <string>

#include "UserInfo.h"
#include "data/LedgerChange.h"

// A refund of one configuration version between the moment it was read and its credit, kept in the
// encrypted store. It is credited under the key "refund:" + version, so exactly once, also when the
// game stopped between reading it and crediting it.
class PendingRefund {
  public:
    static constexpr const char* kStateName = "pending_refund";
    static constexpr const char* kVersionKey = "cfg_ver";

    struct Record {
        int version = 0;
        UserInfo amounts;
    };

    static std::string key(int version);
    // A version is applied when "cfg_ver" has reached it or its refund was credited.
    static bool isApplied(int version);
    // False (logged) when the store could not keep it.
    static bool save(const Record& record);
    static std::optional<Record> load();
    // The pending refund that a credit would still pay: not zero and not credited before.
    static std::optional<Record> uncredited();
    // Adds to `record` the refund of an earlier version still uncredited: the store keeps one pending
    // refund, and the earlier version is never read again once a later one is.
    static void addEarlier(Record* record);
    // Credits the pending refund (if any) and forgets it once credited or found credited before.
    // Applied, Duplicate, Failed ...; nullopt when nothing was pending.
    static std::optional<ChangeStatus> credit(Record* credited);

  private:
    PendingRefund() = default;
};
