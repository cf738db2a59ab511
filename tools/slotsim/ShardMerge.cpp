/*
 * Puts the JSON reports of a sharded run back together into one report. add checks each report
 * against the first one and keeps its tally; json then requires every share from 1 to N, adds the
 * tallies up and lets Report work out the figures afresh from the sum. _first holds the first
 * report and stands for the settings of the run, so options and json need at least one share added
 * before them.
 */
#include "ShardMerge.h"

#include <json/reader.h>
#include <json/writer.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "Report.h"
#include "TallyJson.h"

namespace slotsim {

namespace {

// What makes two shards parts of the same run.
const char* const kRunKeys[] = {"machine", "level", "bet", "seed", "rng", "total_bet"};
// These sit inside the "shard" object. Its index is left out because it has to differ from share
// to share.
const char* const kShardRunKeys[] = {"count", "run_spins", "block_spins"};

// An empty indentation makes the writer put the value on one line, fit for an error message.
std::string brief(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

}  // namespace

// Called only once a share has been kept, since it compares with _first and names the front of
// _shards.
bool ShardMerge::_sameRun(const std::string& name, const Json::Value& report, std::string& error) const {
    for (const char* key : kRunKeys) {
        if (report[key] != _first[key]) {
            error = name + " is a share of another run: its \"" + key + "\" is " + brief(report[key]) +
                    ", not " + brief(_first[key]) + " as in " + _shards.front().name;
            return false;
        }
    }
    for (const char* key : kShardRunKeys) {
        if (report["shard"][key] != _first["shard"][key]) {
            error = name + " is a share of another run: its shard \"" + key + "\" differs from " +
                    _shards.front().name + "'s";
            return false;
        }
    }
    return true;
}

bool ShardMerge::add(const std::string& name, const Json::Value& report, std::string& error) {
    const Json::Value& shard = report["shard"];
    if (!report.isObject() || !shard.isObject() || !shard["index"].isInt() || !shard["count"].isInt() ||
        !report["machine"].isInt() || !report["threads"].isInt()) {
        error = name + " is not a shard's --json report (run it with --shard K/N --json)";
        return false;
    }
    // Whether this is the first report is told by _shards, not by _first. If its tally turns out
    // unreadable below, nothing is kept and the next report takes its place in _first.
    if (_shards.empty()) {
        _first = report;
    } else if (!_sameRun(name, report, error)) {
        return false;
    }
    const int index = shard["index"].asInt();
    for (const Shard& s : _shards) {
        // The same share twice would count its spins twice. Whether the index lies within the
        // count is checked later, in json.
        if (s.index == index) {
            error = name + " repeats share " + std::to_string(index) + " of " + s.name;
            return false;
        }
    }
    Shard s{name, index, Tally(), shard["seconds"].asDouble(), report["threads"].asInt()};
    std::string why;
    // The share is stored only after its tally has been read, so a refused report adds nothing to
    // the sum.
    if (!TallyJson::read(report["tally"], s.tally, why)) {
        error = name + ": " + why;
        return false;
    }
    _shards.push_back(s);
    return true;
}

// Stops at the first file that fails; the shares added before it stay.
bool ShardMerge::addFiles(const std::vector<std::string>& files, std::string& error) {
    if (files.empty()) {
        error = "merge needs the shards' reports";
        return false;
    }
    for (const std::string& file : files) {
        std::ifstream in(file);
        if (!in) {
            error = "cannot read " + file;
            return false;
        }
        Json::Value report;
        std::string why;
        if (!Json::parseFromStream(Json::CharReaderBuilder(), in, &report, &why)) {
            error = file + " is not JSON: " + why;
            return false;
        }
        if (!add(file, report, error)) return false;
    }
    return true;
}

// Rebuilds the options of the whole run, with spins from run_spins and not from one share.
// shardCount keeps its default of 0, so the merged report is not marked as a shard itself.
Options ShardMerge::options() const {
    Options options;
    options.machine = _first["machine"].asInt();
    options.level = _first["level"].asInt();
    options.bet = _first["bet"].asInt64();
    options.seed = _first["seed"].asUInt64();
    options.rng = _first["rng"].asString();
    options.spins = _first["shard"]["run_spins"].asUInt64();
    options.blockSpins = _first["shard"]["block_spins"].asUInt64();
    options.threads = 1;
    // The largest thread count of the shares, not their sum.
    for (const Shard& s : _shards) options.threads = std::max(options.threads, s.threads);
    return options;
}

bool ShardMerge::json(const ExactReturn::Figures* exact, std::string& out, std::string& error) const {
    if (_shards.empty()) {
        error = "merge needs the shards' reports";
        return false;
    }
    const int count = _first["shard"]["count"].asInt();
    // One slot per share, with share K in slot K-1: files given as 3, 1, 2 are still merged as 1,
    // 2, 3, and a slot left null shows which share is absent. The pointers stay valid because
    // _shards does not change here.
    std::vector<const Shard*> ordered(static_cast<size_t>(count), nullptr);
    for (const Shard& s : _shards) {
        // Has to come before the slot is filled, or the index would reach outside the vector.
        if (s.index < 1 || s.index > count) {
            error = s.name + " is share " + std::to_string(s.index) + " of a run of " + std::to_string(count);
            return false;
        }
        ordered[static_cast<size_t>(s.index - 1)] = &s;
    }
    Tally total;
    double seconds = 0;
    for (size_t k = 0; k < ordered.size(); ++k) {
        if (ordered[k] == nullptr) {
            error = "share " + std::to_string(k + 1) + " of " + std::to_string(count) + " is missing";
            return false;
        }
        total.merge(ordered[k]->tally);
        seconds += ordered[k]->seconds;
    }
    // The speed of the whole run as one machine would have run it: its spins over the shards' time.
    Report report(options(), total, _first["total_bet"].asInt64(), seconds);
    // With exact figures given, the z-score is worked out for the merged spins, not averaged over
    // the shares.
    if (exact != nullptr) report.compareWith(*exact);
    out = report.json();
    return true;
}

}  // namespace slotsim
