/*
 * Turns pending spins, free-spin series and pending bonuses into JSON objects and back. Writing is
 * direct; reading goes through a Reader that remembers the first failure, so a function can ask
 * for all its members in a row and test ok() once before it trusts any of them. Members that older
 * records may lack are looked for separately, and only on a value known to be an object. The key
 * names are the stored format: a key renamed on one side alone makes existing records unreadable.
 */
#include "data/SpinRecords.h"

#include <string>

#include "data/Amounts.h"
#include "data/RecordText.h"

namespace {

Json::Value intList(const std::vector<int>& values) {
    Json::Value list(Json::arrayValue);
    for (int value : values) list.append(value);
    return list;
}

// Reads every member a record needs; false as soon as one is missing or of another type.
class Reader {
  public:
    // Keeps a reference, so the JSON value must outlive the reader. A value that is not an object
    // fails here, before isMember() is asked of it, which JsonCpp allows only on objects and null.
    explicit Reader(const Json::Value& value) : _value(value), _ok(value.isObject()) {}
    bool ok() const { return _ok; }

    int integer(const char* key) {
        const Json::Value& v = _member(key);
        // The failure sticks: after one bad member, later reads return 0, an empty text or an
        // empty list.
        if (_ok && !v.isInt()) _ok = false;
        return _ok ? v.asInt() : 0;
    }
    int64_t large(const char* key) {
        const Json::Value& v = _member(key);
        // Accepts smaller integers too, since a number that fits an int also fits 64 bits.
        if (_ok && !v.isInt64()) _ok = false;
        return _ok ? v.asInt64() : 0;
    }
    // Text that would not read back as written is no record's.
    std::string text(const char* key) {
        const Json::Value& v = _member(key);
        if (_ok && (!v.isString() || !RecordText::isUtf8(v.asString()))) _ok = false;
        return _ok ? v.asString() : std::string();
    }
    std::vector<int> list(const char* key) {
        const Json::Value& v = _member(key);
        std::vector<int> values;
        if (_ok && !v.isArray()) _ok = false;
        // Stops at the first item that is not an int. The values gathered until then are still
        // returned, so only ok() tells a whole list from a cut one.
        for (Json::ArrayIndex i = 0; _ok && i < v.size(); ++i) {
            if (!v[i].isInt()) _ok = false;
            if (_ok) values.push_back(v[i].asInt());
        }
        return values;
    }

  private:
    const Json::Value& _member(const char* key) {
        // Static, because the function returns a reference that has to stay valid after the call.
        static const Json::Value kNull;
        if (!_ok || !_value.isMember(key)) {
            _ok = false;
            return kNull;
        }
        return _value[key];
    }

    const Json::Value& _value;
    bool _ok;
};

// On false, out may already hold the lines before the bad one; the caller must drop the record.
bool paidLines(const Json::Value& list, std::vector<PaidLine>* out) {
    if (!list.isArray()) return false;
    for (const Json::Value& line : list) {
        if (!line.isArray() || line.size() != 4 || !line[0].isInt() || !line[1].isInt() ||
            !line[2].isInt64() || !line[3].isUInt())
            return false;
        PaidLine paid{line[0].asInt(), line[1].asInt(), line[2].asInt64(), line[3].asUInt()};
        if (paid.line < 0 || paid.length < 0 || paid.pay < 0 || paid.pay > Amounts::cap(Amounts::Kind::Chips))
            return false;
        out->push_back(paid);
    }
    return true;
}

}  // namespace

Json::Value SpinRecords::toJson(const PendingSpin& spin) {
    Json::Value value(Json::objectValue);
    value["machine"] = spin.machine;
    // The cast names JsonCpp's own 64-bit type, so the choice of constructor does not hang on what
    // int64_t is on the platform.
    value["betPerLine"] = Json::Int64(spin.betPerLine);
    value["lines"] = spin.lines;
    value["booster"] = spin.booster;
    value["spinType"] = spin.spinType;
    value["payout"] = Json::Int64(spin.payout);
    value["window"] = spin.window;
    value["rules"] = intList(spin.rules);
    value["expBonus"] = Json::Int64(spin.expBonus);
    value["levelupReward"] = Json::Int64(spin.levelupReward);
    value["freeSpinsLeft"] = spin.freeSpinsLeft;
    Json::Value lines(Json::arrayValue);
    for (const PaidLine& paid : spin.paidLines) {
        Json::Value line(Json::arrayValue);
        // The four numbers have no keys, so their order here must match the indexes in
        // paidLines().
        line.append(paid.line);
        line.append(paid.length);
        line.append(Json::Int64(paid.pay));
        line.append(Json::UInt(paid.color));
        lines.append(line);
    }
    value["paidLines"] = lines;
    return value;
}

std::optional<PendingSpin> SpinRecords::pendingSpin(const Json::Value& value) {
    Reader read(value);
    PendingSpin spin;
    spin.machine = read.integer("machine");
    spin.betPerLine = read.large("betPerLine");
    spin.lines = read.integer("lines");
    spin.booster = read.integer("booster");
    spin.spinType = read.integer("spinType");
    spin.payout = read.large("payout");
    spin.window = read.text("window");
    spin.rules = read.list("rules");
    spin.expBonus = read.large("expBonus");
    spin.levelupReward = read.large("levelupReward");
    spin.freeSpinsLeft = read.integer("freeSpinsLeft");
    // Has to come before isMember() below, as it also rules out a value that is not an object.
    if (!read.ok()) return std::nullopt;
    // A record of an earlier version kept no lines: the spin is paid all the same.
    if (!value.isMember("paidLines")) return spin;
    if (!paidLines(value["paidLines"], &spin.paidLines)) return std::nullopt;
    return spin;
}

Json::Value SpinRecords::toJson(const FreeSpinSeries& series) {
    Json::Value value(Json::objectValue);
    value["machine"] = series.machine;
    value["left"] = series.left;
    value["total"] = Json::Int64(series.total);
    value["betPerLine"] = Json::Int64(series.betPerLine);
    value["lines"] = series.lines;
    return value;
}

std::optional<FreeSpinSeries> SpinRecords::freeSpinSeries(const Json::Value& value) {
    Reader read(value);
    FreeSpinSeries series;
    series.machine = read.integer("machine");
    series.left = read.integer("left");
    series.total = read.large("total");
    // A record of an earlier version has no stake: it stays 0 and the reader decides.
    if (value.isObject() && value.isMember("betPerLine")) {
        // The stake is read whole or not at all: once betPerLine is there, a missing lines fails
        // the record.
        series.betPerLine = read.large("betPerLine");
        series.lines = read.integer("lines");
    }
    if (!read.ok()) return std::nullopt;
    return series;
}

Json::Value SpinRecords::toJson(const PendingBonus& bonus) {
    Json::Value value(Json::objectValue);
    value["machine"] = bonus.machine;
    value["betPerLine"] = Json::Int64(bonus.betPerLine);
    value["symbols"] = intList(bonus.symbols);
    Json::Value picks(Json::arrayValue);
    // An array keeps the picks in the order they have in the bonus, and reading appends them in
    // that same order.
    for (const PendingBonus::Pick& pick : bonus.picks) {
        Json::Value item(Json::objectValue);
        item["box"] = pick.box;
        item["prize"] = Json::Int64(pick.prize);
        picks.append(item);
    }
    value["picks"] = picks;
    return value;
}

std::optional<PendingBonus> SpinRecords::pendingBonus(const Json::Value& value) {
    Reader read(value);
    PendingBonus bonus;
    bonus.machine = read.integer("machine");
    bonus.betPerLine = read.large("betPerLine");
    bonus.symbols = read.list("symbols");
    if (!read.ok()) return std::nullopt;
    // A record of an earlier version has no picks: none were made.
    if (!value.isMember("picks")) return bonus;
    const Json::Value& picks = value["picks"];
    if (!picks.isArray()) return std::nullopt;
    for (const Json::Value& item : picks) {
        Reader pick(item);
        // Braces evaluate from left to right, and either read can fail the pick.
        PendingBonus::Pick made{pick.integer("box"), pick.large("prize")};
        // One bad pick refuses the whole bonus rather than leaving that pick out, so a bonus never
        // comes back with fewer picks than were stored.
        if (!pick.ok() || made.box < 0 || made.prize < 0 || made.prize > Amounts::cap(Amounts::Kind::Chips))
            return std::nullopt;
        bonus.picks.push_back(made);
    }
    return bonus;
}
