/*
 * Keeps chips, gems and experience between 0 and the cap of their kind. Values from outside are
 * refused when malformed or too large, whereas stored values are clamped so that the record
 * survives. add() and times() stop at the cap instead of wrapping.
 */
#include "data/Amounts.h"

#include <limits>

#include "stage/base/Log.h"
#include "utils/Util.h"

int64_t Amounts::cap(Kind kind) {
    switch (kind) {
        case Kind::Chips:
            return kMaxChips;
        case Kind::Gems:
            return kMaxGems;
        case Kind::Exp:
            return kMaxExp;
    }
    // Reached only by a value outside the enum; a cap of 0 then lets no positive amount through.
    return 0;
}

const char* Amounts::name(Kind kind) {
    switch (kind) {
        case Kind::Chips:
            return "chips";
        case Kind::Gems:
            return "gems";
        case Kind::Exp:
            return "exp";
    }
    return "amount";
}

// Takes plain digits only: a sign, space or decimal point fails, while leading zeros pass, so
// "007" gives 7.
bool Amounts::_digits(const std::string& text, int64_t* out) {
    // 18 digits never overflow int64, and every cap has fewer.
    if (text.empty() || text.size() > 18) return false;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    *out = value;
    return true;
}

bool Amounts::fromOutside(const std::string& text, Kind kind, const char* source, int64_t* out) {
    int64_t value = 0;
    // A refusal leaves *out as it was, so callers must test the result or preset a default.
    if (!_digits(text, &value) || value > cap(kind)) {
        stage::log("%s from %s out of range, ignored: \"%s\"", name(kind), source, text.c_str());
        return false;
    }
    *out = value;
    return true;
}

bool Amounts::fromOutside(const Json::Value& value, Kind kind, const char* source, int64_t* out) {
    if (value.isString()) return fromOutside(value.asString(), kind, source, out);
    if (value.type() == Json::intValue || value.type() == Json::uintValue) {
        // A negative number becomes "-", which _digits() refuses, so it is logged like other bad
        // amounts.
        std::string text = value.isUInt64() ? std::to_string(value.asUInt64()) : "-";
        return fromOutside(text, kind, source, out);
    }
    stage::log("%s from %s is not an amount, ignored", name(kind), source);
    return false;
}

int64_t Amounts::fromStore(const std::string& text, Kind kind) {
    int64_t value = Util::atollEx(text);
    int64_t kept = value < 0 ? 0 : value > cap(kind) ? cap(kind) : value;
    if (kept != value) {
        // The record is kept: ignoring it would start a new player.
        stage::log("stored %s out of range, clamped: %s -> %s", name(kind), text.c_str(),
                   Util::int2Str(kept).c_str());
    }
    return kept;
}

bool Amounts::add(int64_t amount, int64_t delta, Kind kind, int64_t* out) {
    // Amounts and deltas are both far inside int64 (caps checked before), so the sum cannot wrap;
    // the guard keeps it so for any input.
    int64_t sum = 0;
    // On overflow the sign of delta gives the direction: upward becomes the cap, downward becomes
    // -1, which the next line refuses.
    if (__builtin_add_overflow(amount, delta, &sum)) sum = delta > 0 ? cap(kind) : -1;
    // Overspending fails and leaves *out unchanged: 100 plus -150 is refused, not cut to 0.
    if (sum < 0) return false;
    *out = sum > cap(kind) ? cap(kind) : sum;
    return true;
}

// A zero or negative factor gives 0, and a product too large for int64 gives the cap.
int64_t Amounts::times(int64_t a, int64_t b, Kind kind) {
    if (a <= 0 || b <= 0) return 0;
    int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product) || product > cap(kind)) return cap(kind);
    return product;
}
