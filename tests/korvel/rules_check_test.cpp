/*
 * Checks that a set of machine rules is validated before an engine uses it. Each bad case starts
 * from the working rules of machine 1, spoils one aspect and expects a refusal whose message names
 * the list and the position. The remaining tests make sure that a refused set leaves an already
 * configured engine as it was, and that unusual but valid input passes.
 */
#include "korvel/rules_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "korvel/machine_config.h"

namespace {

// spoil edits a fresh copy of valid rules, so the refusal can only come from that edit. message is
// the start of the expected text, not all of it.
struct BadRulesCase {
    const char* what;
    std::function<void(korvel::machine_rules&)> spoil;
    const char* message;
};

}  // namespace

TEST(RulesCheck, RefusesWhatTheEngineCouldNotRunAndSaysWhere) {
    // Positions count from 0, so the x in "30,30,x" is at position 2. When lists differ in length,
    // the position is the first one without a partner: 12 types against 13 codes are missing
    // position 12, and a 14th weight is one too many at position 13.
    const BadRulesCase cases[] = {
        {"a piece that is not a number",
         [](korvel::machine_rules& r) { r.weights = "30,30,x,30,30,30,30,30,30,30,10,03,03"; },
         "weights, position 2: \"x\" is not a number"},
        {"an empty piece", [](korvel::machine_rules& r) { r.codes = "01,,03,04,05,06,07,08,09,10,11,12,13"; },
         "codes, position 1: \"\" is not a number"},
        {"trailing text after a number", [](korvel::machine_rules& r) { r.paylines[3] = "2,2,2a,2,2"; },
         "payline 3, position 2: \"2a\" is not a number"},
        {"a bad count of a pay rule", [](korvel::machine_rules& r) { r.combs[4].counts = "3,four,5"; },
         "pay rule counts of code 5, position 1: \"four\" is not a number"},
        {"a bad chance", [](korvel::machine_rules& r) { r.specials[1].chances = "9O"; },
         "chances of specials call 1, position 0: \"9O\" is not a number"},
        {"a short type list",
         [](korvel::machine_rules& r) { r.types = "01,01,01,01,01,01,01,01,01,02,03,03"; },
         "types, position 12: missing (codes has 13 entries, types has 12)"},
        {"a long weight list", [](korvel::machine_rules& r) { r.weights += ",5"; },
         "weights, position 13: one entry too many (codes has 13 entries, weights has 14)"},
        {"a payline shorter than the reels", [](korvel::machine_rules& r) { r.paylines[49] = "3,2,1,0"; },
         "payline 49, position 4: missing (the reel count has 5 entries, payline 49 has 4)"},
        {"multiples without their counts", [](korvel::machine_rules& r) { r.wicombs[0].multiples = "1"; },
         "special rule multiples of code 11, position 1: missing"},
        {"limits shorter than the codes", [](korvel::machine_rules& r) { r.specials[0].limits = ""; },
         "limits of specials call 0, position 0: missing"},
        {"no ordinary symbol with weight",
         [](korvel::machine_rules& r) { r.weights = "0,0,0,0,0,0,0,0,0,0,10,03,03"; },
         "weights: no ordinary or wild symbol has a weight above 0"},
        {"only specials",
         [](korvel::machine_rules& r) { r.types = "03,03,03,03,03,03,03,03,03,03,03,03,03"; },
         "weights: no ordinary or wild symbol has a weight above 0"},
        {"no one-cell ordinary symbol",
         [](korvel::machine_rules& r) { r.heights = "03,03,03,03,03,03,03,03,03,03,01,01,01"; },
         "heights: no ordinary or wild symbol with a weight above 0 is one cell high"},
        {"one-cell symbols of weight 0 only",
         [](korvel::machine_rules& r) {
             // Among the ordinary and wild symbols only the first is one cell high, and the next
             // line takes its weight away. The three one-cell symbols at the end are specials and
             // do not count, so this is refused although one-cell symbols with weight exist.
             r.heights = "01,02,02,02,02,02,02,02,02,02,01,01,01";
             r.weights = "00,30,30,30,30,30,30,30,30,30,10,03,03";
         },
         "heights: no ordinary or wild symbol with a weight above 0 is one cell high"},
        {"a symbol taller than the rows",
         [](korvel::machine_rules& r) { r.heights = "01,01,01,01,01,01,01,05,01,01,01,01,01"; },
         "heights, position 7: a symbol 5 cells high is taller than the 4 rows"},
    };
    for (const BadRulesCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, otherwise the faults of earlier cases would add up and the
        // first one found would hide the rest.
        korvel::machine_rules rules = korvel::machine_rules::for_machine(1, 1);
        c.spoil(rules);
        const korvel::config_status status = korvel::rules_check::check(rules);
        ASSERT_FALSE(status.ok());
        // rfind with start 0 can match only at the very beginning, which makes this a prefix test.
        // The full message is printed when it fails.
        EXPECT_EQ(status.message().rfind(c.message, 0), 0u) << status.message();
    }
}

TEST(RulesCheck, RefusedRulesLeaveTheEngineAlone) {
    korvel::engine e;
    // The engine needs a working configuration first, or there would be nothing for the refused
    // rules to damage.
    ASSERT_TRUE(korvel::machine_config::configure(e, 3, 1).ok());
    korvel::machine_rules rules = korvel::machine_rules::for_machine(1, 1);
    // A single height against thirteen codes, so apply has to refuse the set.
    rules.heights = "9";
    EXPECT_FALSE(korvel::machine_config::apply(e, rules).ok());
    // Both values belong to machine 3 and are read after the refusal, to show that apply checks
    // the rules before it touches the engine.
    EXPECT_EQ(e.spinner.weights.at(10), 15);
    EXPECT_EQ(e.parser.combs.back().multiple, 200);
}

TEST(RulesCheck, AcceptsWhatTheFormatAllows) {
    korvel::machine_rules rules = korvel::machine_rules::for_machine(0, 1);
    // The last comma does not start an eleventh entry, while an empty piece between two commas is
    // refused, as in "01,,03".
    rules.codes = " 0, 1, 2, 3, 4, 5, 6, 7, 8, 9,";  // spaces and a trailing separator
    EXPECT_TRUE(korvel::rules_check::check(rules).ok());
    rules = korvel::machine_rules::for_machine(6, 1);
    // The limit is inclusive: four cells on four rows pass, five are refused. The one-cell symbols
    // further on are still needed for the set to be accepted.
    rules.heights = "04,02,01,01,01,01,01,01,01,01,01,01,01";  // as tall as the rows is fine
    EXPECT_TRUE(korvel::rules_check::check(rules).ok());
}
