/*
 * Turns a ledger entry into one readable line and sorts reasons into spins, other play and the
 * rest. All of it rests on find, which searches one constant table; describe joins the title found
 * there with the text amount makes for each changed amount. A reason without a row is shown under
 * its own name and counts as neither spin nor play.
 */
#include "data/LedgerWords.h"

#include <vector>

#include "utils/Util.h"

namespace {

using Kind = LedgerWords::Kind;

const LedgerWords::Words kWords[] = {
    {"new", "Welcome coins", Kind::Other, 0},
    {"cloud", "Restored from the cloud save", Kind::Other, 0},
    {"spin", "Spin", Kind::Spin, 0},
    {"win", "Spin win", Kind::Spin, 0},
    {"recovery", "Interrupted spin paid", Kind::Spin, 0},
    {"levelup", "Level-up reward", Kind::Spin, 0},
    {"bonus", "Pick-a-box bonus", Kind::Play, 0},
    {"doubleup", "Double-up", Kind::Play, 0},
    {"freespins", "Free spins", Kind::Play, 0},
    {"war", "War road reward", Kind::Play, 0},
    {"puzzle", "Puzzle reward", Kind::Play, 0},
    {"chest", "Chest", Kind::Other, 2},
    {"mini", "Hourly bonus", Kind::Other, 0},
    {"purchase", "Store purchase", Kind::Other, 0},
    {"refund", "Refund", Kind::Other, 0},
    {"gift", "Gift", Kind::Other, 0},
    {"video", "Video reward", Kind::Other, 0},
    {"console", "Support grant", Kind::Other, 0},
    {"unlock", "Machine unlocked", Kind::Other, 0},
    {"booster", "Booster", Kind::Other, 0},
    {"speedup", "Hourly bonus sped up", Kind::Other, 0},
};

const char* const kMinus = "\xE2\x88\x92";  // the minus sign, wider than a hyphen

}  // namespace

// The pointer leads into the constant table, so it stays valid and is not the caller's to free.
const LedgerWords::Words* LedgerWords::find(const std::string& reason) {
    for (const Words& words : kWords) {
        if (reason == words.reason) return &words;
    }
    return nullptr;
}

std::string LedgerWords::amount(int64_t value, const char* unit, const char* oneUnit) {
    if (value == 0) return "";
    // Negated as unsigned, because negating the smallest int64_t directly would overflow. -2 gives
    // 2.
    const uint64_t size = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const std::string digits = Util::formatMoney2(static_cast<int64_t>(size), false);
    // Exactly one, gained or lost, takes the singular: "+1 coin".
    const std::string name = size == 1 ? oneUnit : unit;
    return std::string(value < 0 ? kMinus : "+") + digits + (name.empty() ? "" : " " + name);
}

std::string LedgerWords::describe(const LedgerEntry& entry) {
    const Words* words = find(entry.reason);
    std::vector<std::string> parts;
    int64_t gems = entry.gems;
    if (words && words->gemPrice > 0) {
        // The price and the prize, as the player saw them, from their sum.
        parts.push_back(amount(-words->gemPrice, "gems", "gem"));
        // A chest entry of +3 gems is shown as a price of 2 and a prize of 5. At a net of -2 the
        // prize comes to 0, and amount's empty text drops it from the line.
        gems += words->gemPrice;
    }
    for (const std::string& part :
         {amount(entry.chips, "coins", "coin"), amount(gems, "gems", "gem"), amount(entry.exp, "XP", "XP")}) {
        if (!part.empty()) parts.push_back(part);
    }
    std::string text = words ? words->title : entry.reason;
    // A space after the title, commas between the amounts: "Spin win +200 coins, +5 XP".
    for (size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? " " : ", ") + parts[i];
    return text;
}

bool LedgerWords::isSpin(const std::string& reason) {
    const Words* words = find(reason);
    return words && words->kind == Kind::Spin;
}

bool LedgerWords::isPlay(const std::string& reason) {
    const Words* words = find(reason);
    // Tested as not Other, so a kind added to the enum would count as play.
    return words && words->kind != Kind::Other;
}
