// Any stored text either reads as a pending spin, free-spin series or pending bonus or is refused; a
// record that reads is written back to a text that reads to the same record; and a start that finds it
// stored pays nothing out of range: the recovery pays the spin within the caps, a free spin plays the
// series one spin shorter, the ledger adds up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "MoneyFuzzStore.h"
#include "bridge/HostEnvelope.h"
#include "data/DataCenter.h"
#include "data/Ledger.h"
#include "data/SpinRecords.h"
#include "korvel/wwSpinConf.h"

namespace {

template <typename Record, typename Read>
void roundTrip(const Json::Value& value, Read read) {
    std::optional<Record> record = read(value);
    if (!record) return;
    const std::string written = HostEnvelope::compact(SpinRecords::toJson(*record));
    std::optional<Record> again = read(HostEnvelope::parse(written));
    if (!again || HostEnvelope::compact(SpinRecords::toJson(*again)) != written) std::abort();
}

void startWith(const std::string& text) {
    DataCenter& dc = moneyfuzz::freshPlayer();
    Ledger::setState("pending_spin", text);
    Ledger::setState("free_spins", text);
    Ledger::setState("pending_bonus", text);
    dc._read();
    moneyfuzz::checkAmounts(dc);
    // A spin that reads is paid at the load (an unreadable one is left, logged).
    const bool readable = SpinRecords::pendingSpin(HostEnvelope::parse(text)).has_value();
    if (dc.pendingSpin() || (readable && Ledger::state("pending_spin"))) std::abort();
    std::optional<FreeSpinSeries> before = dc.freeSpinSeries();
    PendingSpin free;
    free.machine = before ? before->machine : 1;
    free.betPerLine = 10;
    free.lines = 5;
    free.spinType = korvel::free_spin;
    free.payout = 40;
    free.window = "fuzz";
    if (!dc.chargeSpin(free) || !dc.settleSpin()) std::abort();
    std::optional<FreeSpinSeries> after = dc.freeSpinSeries();
    if (before && before->left > 0 && (!after || after->left != before->left - 1)) std::abort();
    moneyfuzz::checkAmounts(dc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Json::Value value = HostEnvelope::parse(text);
    roundTrip<PendingSpin>(value, [](const Json::Value& v) { return SpinRecords::pendingSpin(v); });
    roundTrip<FreeSpinSeries>(value, [](const Json::Value& v) { return SpinRecords::freeSpinSeries(v); });
    roundTrip<PendingBonus>(value, [](const Json::Value& v) { return SpinRecords::pendingBonus(v); });
    startWith(text);
    return 0;
}
