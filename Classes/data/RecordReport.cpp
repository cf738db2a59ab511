#include "data/RecordReport.h"

#include <brimvale/settings.h>

#include "bridge/HostEnvelope.h"
#include "data/Ledger.h"
#include "data/LedgerEntry.h"
#include "data/LevelTable.h"
#include "data/SpinHistory.h"
#include "data/SpinRecords.h"
#include "stage/storage/LocalStorage.h"
#include "utils/Util.h"

namespace {

// A missing entry counts as 0, so a store without amounts still gives a full report.
int64_t storedAmount(const char* key) {
    std::string text;
    return stage::localStorageGetItem(key, &text) ? Util::atollEx(text) : 0;
}

// An empty folder stays empty, which makes the file name relative to the working directory.
std::string folderPath(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

bool RecordReport::build(const std::string& dataDir, Json::Value* report) {
    if (!stage::localStorageInitReadOnly(folderPath(dataDir) + "game.db", brimvale::settings::kStoreKey))
        return false;
    Json::Value out(Json::objectValue);
    const int64_t exp = storedAmount("exp");
    out["chips"] = Json::Int64(storedAmount("chips"));
    out["gems"] = Json::Int64(storedAmount("gems"));
    out["exp"] = Json::Int64(exp);
    out["level"] = LevelTable::levelOf(LevelTable::build(), exp);
    out["pending_spin"] = Json::Value();
    if (std::optional<std::string> text = Ledger::state("pending_spin")) {
        if (std::optional<PendingSpin> spin = SpinRecords::pendingSpin(HostEnvelope::parse(*text))) {
            out["pending_spin"] = SpinRecords::toJson(*spin);
        }
    }
    out["ledger"] = Json::Value(Json::arrayValue);
    for (const LedgerEntry& entry : Ledger::latest(kEntries)) out["ledger"].append(_entry(entry));
    out["history"] = Json::Value(Json::arrayValue);
    for (const HistorySpin& spin : SpinHistory::latest()) out["history"].append(_spin(spin));
    stage::localStorageFree();
    *report = out;
    return true;
}

int RecordReport::print(const std::string& dataDir, std::FILE* out) {
    Json::Value report;
    if (!build(dataDir, &report)) {
        std::fprintf(stderr, "brimvale: no readable store in %s\n", dataDir.c_str());
        return 1;
    }
    std::fprintf(out, "%s\n", HostEnvelope::styled(report).c_str());
    return 0;
}

Json::Value RecordReport::_entry(const LedgerEntry& entry) {
    Json::Value row(Json::objectValue);
    row["seq"] = Json::Int64(entry.seq);
    row["at"] = Json::Int64(entry.at);
    row["reason"] = entry.reason;
    row["chips"] = Json::Int64(entry.chips);
    row["gems"] = Json::Int64(entry.gems);
    row["exp"] = Json::Int64(entry.exp);
    row["chips_after"] = Json::Int64(entry.chipsAfter);
    row["gems_after"] = Json::Int64(entry.gemsAfter);
    row["exp_after"] = Json::Int64(entry.expAfter);
    row["ref"] = entry.ref;
    return row;
}

Json::Value RecordReport::_spin(const HistorySpin& spin) {
    Json::Value row(Json::objectValue);
    row["seq"] = Json::Int64(spin.seq);
    row["at"] = Json::Int64(spin.at);
    row["machine"] = spin.machine;
    row["bet_per_line"] = Json::Int64(spin.betPerLine);
    row["lines"] = spin.lines;
    row["booster"] = spin.booster;
    row["spin_type"] = spin.spinType;
    row["window"] = Json::Value(Json::arrayValue);
    for (const std::vector<int>& column : spin.window) {
        Json::Value cells(Json::arrayValue);
        for (int code : column) cells.append(code);
        row["window"].append(cells);
    }
    row["paid_lines"] = Json::Value(Json::arrayValue);
    for (const PaidLine& line : spin.paidLines) {
        Json::Value paid(Json::objectValue);
        paid["line"] = line.line;
        paid["length"] = line.length;
        paid["pay"] = Json::Int64(line.pay);
        paid["color"] = Json::UInt(line.color);
        row["paid_lines"].append(paid);
    }
    row["win"] = Json::Int64(spin.win);
    row["features"] = Json::Value(Json::arrayValue);
    for (int code : spin.features) row["features"].append(code);
    row["entries"] = Json::Value(Json::arrayValue);
    for (int64_t seq : spin.entries) row["entries"].append(Json::Int64(seq));
    row["recovered"] = spin.recovered;
    return row;
}
