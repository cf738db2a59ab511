/*
 * Writes a tally as JSON and reads it back without loss. Both directions walk the same two field
 * lists, so names and order are set in one place. The squares, which need 128 bits, go through a
 * pair of decimal text converters, and the streak flag is handled by itself.
 */
#include "TallyJson.h"

#include <algorithm>
#include <type_traits>

namespace slotsim {

namespace {

// Each count by name, in the order they are written.
template <typename T, typename Visit>
void eachCount(T& t, Visit visit) {
    // A field added here is both written and required on reading, so reports without it are then
    // refused.
    visit("spins", t.spins);
    visit("base_win", t.baseWin);
    visit("free_spins_win", t.freeSpinsWin);
    visit("bonus_win", t.bonusWin);
    visit("puzzle_win", t.puzzleWin);
    visit("coins", t.coins);
    visit("gems", t.gems);
    visit("hits", t.hits);
    visit("free_spin_awards", t.freeSpinAwards);
    visit("bonus_games", t.bonusGames);
    visit("puzzle_completions", t.puzzleCompletions);
    visit("five_of_kinds", t.fiveOfKinds);
    visit("five_of_kind_pay", t.fiveOfKindPay);
    visit("exp_symbols", t.expSymbols);
    visit("win_sum", t.winSum);
    visit("max_win", t.maxWin);
    visit("streak_lead", t.streaks.lead);
    visit("streak_open", t.streaks.open);
    visit("streak_closed", t.streaks.closed);
}

template <typename T, typename Visit>
void eachList(T& t, Visit visit) {
    visit("band_spins", t.bandSpins);
    visit("band_win", t.bandWin);
    visit("streak_bands", t.streaks.closedBands);
}

// The field's own type picks the overload. A missing key arrives as a null value and fails the
// check, leaving out as it was.
bool readInt(const Json::Value& v, int64_t& out) {
    if (!v.isInt64()) return false;
    out = v.asInt64();
    return true;
}

bool readInt(const Json::Value& v, uint64_t& out) {
    // Negative numbers are refused here, as the unsigned fields cannot hold them.
    if (!v.isUInt64()) return false;
    out = v.asUInt64();
    return true;
}

}  // namespace

std::string TallyJson::wideText(Wide value) {
    std::string text;
    // Digits come out lowest first and are reversed after: 305 builds "503". The do loop runs once
    // even for 0, which gives "0".
    do {
        text += static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    } while (value != 0);
    std::reverse(text.begin(), text.end());
    return text;
}

bool TallyJson::wideValue(const std::string& text, Wide& value) {
    // The largest 128-bit value has 39 digits. Leading zeros are accepted within that length.
    if (text.empty() || text.size() > 39) return false;
    Wide n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const unsigned digit = static_cast<unsigned>(c - '0');
        // Tests for overflow before multiplying. In 8 bits, with a maximum of 255, n = 25 and
        // digit 6 would give (255 - 6) / 10 = 24, which is below 25, so 256 is refused while 255
        // passes.
        if (n > (~Wide(0) - digit) / 10) return false;
        n = n * 10 + digit;
    }
    value = n;
    return true;
}

void TallyJson::write(JsonWriter& out, const Tally& t) {
    out.key("tally").beginObject();
    eachCount(t, [&](const char* key, auto& value) {
        out.key(key);
        // The decay strips const and the reference; is_signed is false for any reference type, so
        // signed counts would otherwise take the unsigned branch.
        if constexpr (std::is_signed_v<std::decay_t<decltype(value)>>) {
            out.number(value);
        } else {
            out.unsignedNumber(value);
        }
    });
    out.key("streak_won").boolean(t.streaks.won);
    eachList(t, [&](const char* key, auto& list) {
        out.key(key).beginArray();
        for (auto v : list) {
            if constexpr (std::is_signed_v<decltype(v)>) {
                out.number(v);
            } else {
                out.unsignedNumber(v);
            }
        }
        out.endArray();
    });
    out.key("win_squares").text(wideText(t.winSquares));
    out.key("source_squares").beginArray();
    for (Wide s : t.sourceSquares) out.text(wideText(s));
    out.endArray();
    out.endObject();
}

bool TallyJson::read(const Json::Value& value, Tally& tally, std::string& error) {
    const auto bad = [&](const std::string& key) {
        error = "the tally's \"" + key + "\" is missing or not a whole count";
        return false;
    };
    // Must come first, because the lookups by key below need an object.
    if (!value.isObject()) return bad("tally");
    // Filled apart and copied at the end, so a failed read leaves the caller's tally untouched.
    // The detailed flag is not in the JSON and comes back true.
    Tally t;
    std::string failed;
    eachCount(t, [&](const char* key, auto& v) {
        // The walk cannot be stopped, so later counts are skipped once one has failed and the
        // first bad key is reported.
        if (failed.empty() && !readInt(value[key], v)) failed = key;
    });
    eachList(t, [&](const char* key, auto& list) {
        const Json::Value& items = value[key];
        if (!failed.empty()) return;
        // The lists are fixed arrays, so the length must match before they are indexed.
        if (!items.isArray() || items.size() != list.size()) {
            failed = key;
            return;
        }
        for (Json::ArrayIndex i = 0; i < items.size(); ++i) {
            if (!readInt(items[i], list[i])) failed = key;
        }
    });
    if (!failed.empty()) return bad(failed);
    if (!value["streak_won"].isBool()) return bad("streak_won");
    t.streaks.won = value["streak_won"].asBool();
    if (!value["win_squares"].isString() || !wideValue(value["win_squares"].asString(), t.winSquares))
        return bad("win_squares");
    const Json::Value& squares = value["source_squares"];
    if (!squares.isArray() || squares.size() != t.sourceSquares.size()) return bad("source_squares");
    for (Json::ArrayIndex i = 0; i < squares.size(); ++i) {
        if (!squares[i].isString() || !wideValue(squares[i].asString(), t.sourceSquares[i]))
            return bad("source_squares");
    }
    tally = t;
    return true;
}

}  // namespace slotsim
