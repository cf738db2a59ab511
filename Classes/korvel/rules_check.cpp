/*
 * Validates machine rules in three stages, each relying on the one before: the lists must hold
 * ints, parallel lists must agree in length, and the symbols must be able to fill a reel. The
 * first refusal ends the check, and its text names the list at fault, mostly with a zero-based
 * position. Texts are cut by the same utils2 functions that the spinner reads them with, so both
 * see the same entries.
 */
#include "rules_check.h"

#include <map>

#include "utils2.h"

namespace korvel {

namespace {

// Symbols of this type go to the special pool and do not help to fill a reel. The spinner has its
// own constant with the same value, and the two must agree.
constexpr int kSpecial = 3;

std::string at(const std::string& name, size_t position) {
    return name + ", position " + std::to_string(position);
}

std::string rule_name(const char* what, const char* list, int code) {
    return std::string(what) + " " + list + " of code " + std::to_string(code);
}

// Used after _numbers has accepted the lists, so no piece is clamped or read as 0 for want of
// digits.
std::vector<int> numbers(const std::string& text) {
    return utils2::str_2_vint(text, ",");
}

}  // namespace

config_status rules_check::check(const machine_rules& rules) {
    config_status status = _numbers(rules);
    // The order matters: _fillable indexes types, heights and weights by positions in codes, which
    // is in range only once _lengths has accepted them.
    if (status.ok()) status = _lengths(rules);
    if (status.ok()) status = _fillable(rules);
    return status;
}

// An empty text has no pieces and is accepted. "1,,2" is refused at position 1 because the piece
// there is empty, while "1,2," passes because a trailing comma adds no piece.
config_status rules_check::_list_of_numbers(const std::string& name, const std::string& text) {
    const std::vector<std::string> pieces = utils2::split(text, ",");
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (!utils2::is_int(pieces[i])) {
            return config_status::refused(at(name, i) + ": \"" + pieces[i] + "\" is not a number");
        }
    }
    return config_status::accepted();
}

config_status rules_check::_same_length(const std::string& name, const std::string& text,
                                        const std::string& lead_name, size_t lead_size) {
    const size_t size = utils2::split(text, ",").size();
    if (size == lead_size) return config_status::accepted();
    const std::string what = size < lead_size ? ": missing" : ": one entry too many";
    // The position is the first one without a partner: 3 entries against a lead of 5 report
    // position 3 as missing, and 6 against 5 report position 5 as surplus.
    return config_status::refused(at(name, std::min(size, lead_size)) + what + " (" + lead_name + " has " +
                                  std::to_string(lead_size) + " entries, " + name + " has " +
                                  std::to_string(size) + ")");
}

config_status rules_check::_numbers(const machine_rules& rules) {
    // Each text is paired with the name used in its refusal. The pointers refer into rules, which
    // outlives this local list, so no text is copied.
    std::vector<std::pair<std::string, const std::string*>> lists = {{"codes", &rules.codes},
                                                                     {"types", &rules.types},
                                                                     {"heights", &rules.heights},
                                                                     {"weights", &rules.weights}};
    for (size_t i = 0; i < rules.paylines.size(); ++i)
        lists.push_back({"payline " + std::to_string(i), &rules.paylines[i]});
    for (size_t i = 0; i < rules.specials.size(); ++i) {
        const std::string call = " of specials call " + std::to_string(i);
        lists.push_back({"codes" + call, &rules.specials[i].codes});
        lists.push_back({"limits" + call, &rules.specials[i].limits});
        lists.push_back({"chances" + call, &rules.specials[i].chances});
    }
    for (const auto* table : {&rules.combs, &rules.wicombs}) {
        // Both tables have the same type, so the address tells which of them is being walked.
        const char* kind = table == &rules.combs ? "pay rule" : "special rule";
        for (const machine_rules::rule_list& rule : *table) {
            lists.push_back({rule_name(kind, "counts", rule.code), &rule.counts});
            lists.push_back({rule_name(kind, "multiples", rule.code), &rule.multiples});
        }
    }
    for (const auto& list : lists) {
        config_status status = _list_of_numbers(list.first, *list.second);
        if (!status.ok()) return status;
    }
    return config_status::accepted();
}

config_status rules_check::_lengths(const machine_rules& rules) {
    const size_t symbols = utils2::split(rules.codes, ",").size();
    // The comparisons are collected first and examined below in this order, so a rule set with
    // several mismatches reports the earliest one listed here.
    std::vector<config_status> checks = {_same_length("types", rules.types, "codes", symbols),
                                         _same_length("heights", rules.heights, "codes", symbols),
                                         _same_length("weights", rules.weights, "codes", symbols)};
    for (size_t i = 0; i < rules.paylines.size(); ++i) {
        // A payline has one entry per reel, so it is measured against the column count instead of
        // another list.
        checks.push_back(_same_length("payline " + std::to_string(i), rules.paylines[i], "the reel count",
                                      static_cast<size_t>(rules.cols)));
    }
    for (size_t i = 0; i < rules.specials.size(); ++i) {
        const std::string call = " of specials call " + std::to_string(i);
        // The codes of each specials call lead its own limits and chances; they are not compared
        // with the machine's main code list.
        const size_t codes = utils2::split(rules.specials[i].codes, ",").size();
        checks.push_back(_same_length("limits" + call, rules.specials[i].limits, "codes" + call, codes));
        checks.push_back(_same_length("chances" + call, rules.specials[i].chances, "codes" + call, codes));
    }
    for (const auto* table : {&rules.combs, &rules.wicombs}) {
        const char* kind = table == &rules.combs ? "pay rule" : "special rule";
        for (const machine_rules::rule_list& rule : *table) {
            checks.push_back(_same_length(rule_name(kind, "multiples", rule.code), rule.multiples,
                                          rule_name(kind, "counts", rule.code),
                                          utils2::split(rule.counts, ",").size()));
        }
    }
    for (const config_status& status : checks) {
        if (!status.ok()) return status;
    }
    return config_status::accepted();
}

// Mirrors how the spinner builds its normal pool: specials are kept apart, and a kind is copied as
// often as its weight, so a weight of 0 or below leaves it out.
config_status rules_check::_fillable(const machine_rules& rules) {
    const std::vector<int> codes = numbers(rules.codes);
    const std::vector<int> types = numbers(rules.types);
    const std::vector<int> heights = numbers(rules.heights);
    // A later entry for the same code replaces the earlier weight, as when the pools are built.
    std::map<int, int> weight_of;
    const std::vector<int> weights = numbers(rules.weights);
    // Codes 5,5 with weights 4,0 end with weight 0 for code 5, so neither entry counts as being in
    // the pool.
    for (size_t i = 0; i < codes.size(); ++i) weight_of[codes[i]] = weights[i];

    bool any_in_pool = false;
    bool one_cell_in_pool = false;
    for (size_t i = 0; i < codes.size(); ++i) {
        // Tested before the skip below, so specials and symbols without weight must fit the rows
        // as well.
        if (heights[i] > rules.rows) {
            return config_status::refused(at("heights", i) + ": a symbol " + std::to_string(heights[i]) +
                                          " cells high is taller than the " + std::to_string(rules.rows) +
                                          " rows");
        }
        if (types[i] == kSpecial || weight_of[codes[i]] <= 0) continue;
        any_in_pool = true;
        one_cell_in_pool = one_cell_in_pool || heights[i] == 1;
    }
    if (!any_in_pool) {
        return config_status::refused(
            "weights: no ordinary or wild symbol has a weight above 0, so the reels cannot be filled");
    }
    // The last free cell of a column can be closed only by a symbol one cell high. With 3 rows and
    // nothing but two-cell symbols, the first fits and each later one is refused, so the fill loop
    // would draw forever.
    if (!one_cell_in_pool) {
        return config_status::refused(
            "heights: no ordinary or wild symbol with a weight above 0 is one cell high, so filling a reel "
            "might "
            "never end");
    }
    return config_status::accepted();
}

}  // namespace korvel
