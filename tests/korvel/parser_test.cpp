/*
 * Exercises korvel::parser from both ends: comma-separated lists become pay rules, special-symbol
 * rules and paylines, and a window of cells is then scored into a korvel::result. The helpers
 * build a small pay table and a one-row window, so most line tests only state five codes and the
 * payout they expect. Rules and paylines are added to the parser before scoring, and the scoring
 * calls write into the result passed to them. One test also compares the parser's choice of rule
 * with a plain loop over the rules, for 3125 different lines.
 */
#include "korvel/parser.h"

#include <gtest/gtest.h>

namespace {

constexpr int W = 10;  // the wild's code

// A usymbol is written as {type, code}. Code 10 gets type 2, codes from 11 up get type 3 and the
// rest type 1, so 12 becomes {3, 12} and 7 becomes {1, 7}.
korvel::usymbol cell(int code) {
    if (code == W) return {2, W};
    if (code >= 11) return {3, code};
    return {1, code};
}

std::vector<korvel::usymbol> line(std::initializer_list<int> codes) {
    std::vector<korvel::usymbol> cells;
    for (int code : codes) cells.push_back(cell(code));
    return cells;
}

// Codes 3, 5 and 7 of machine 1's table, and its wild.
korvel::parser pay_table() {
    korvel::parser p;
    korvel::parser::prepare_combs(p, 3, 1, "3,4,5", "05,25,100");
    korvel::parser::prepare_combs(p, 5, 1, "3,4,5", "10,40,150");
    korvel::parser::prepare_combs(p, 7, 1, "3,4,5", "15,50,150");
    korvel::parser::prepare_combs(p, W, 2, "5", "150");
    return p;
}

// One column per code of the line, so payline 0,0,0,0,0 reads exactly that line.
std::vector<std::vector<korvel::usymbol>> window_of(const std::vector<korvel::usymbol>& codeline) {
    std::vector<std::vector<korvel::usymbol>> cells;
    for (const korvel::usymbol& c : codeline) cells.push_back({c});
    return cells;
}

// The window has a single row, so only row 0 of a payline finds a cell. The caller adds the
// payline to p beforehand.
korvel::result evaluate(const korvel::parser& p, std::initializer_list<int> codes, int64_t bet) {
    korvel::result r;
    p.calc_outcomes(r, window_of(line(codes)), bet);
    return r;
}

}  // namespace

TEST(ParserPrepare, RulesFromLists) {
    korvel::parser p;
    // One call adds one rule per count, in list order, behind the rules already there: this call
    // fills combs[0] to combs[2], and the wild's rule becomes combs[3].
    korvel::parser::prepare_combs(p, 4, 1, "3,4,5", "10,40,150");
    korvel::parser::prepare_combs(p, 10, 2, "5", "150");
    korvel::parser::prepare_wicombs(p, 12, 3, "3,4,5", "3,4,5");
    ASSERT_EQ(p.combs.size(), 4u);
    EXPECT_EQ(p.combs[1].numb, 4);
    EXPECT_EQ(p.combs[1].multiple, 40);
    EXPECT_EQ(p.combs[3].type, 2);
    EXPECT_EQ(p.combs[3].numb, 5);
    ASSERT_EQ(p.wicombs.size(), 3u);
    EXPECT_TRUE(p.wicombs[0].cells.empty());
    korvel::parser::prepare_paylines(p, "0,1,2,1,0");
    korvel::parser::prepare_paylines(p, "3,3,3,3,3");
    EXPECT_EQ(p.paylines[0], (std::vector<int>{0, 1, 2, 1, 0}));
    korvel::parser::clear_paylines(p);
    EXPECT_TRUE(p.paylines.empty());
}

// payout is the rule's multiple times a bet of 10. lookline has a 1 for each column the paying
// rule covers.
struct LineCase {
    const char* what;
    std::initializer_list<int> codes;
    int64_t payout;
    std::vector<int> lookline;
};

// A run is counted from the first column, and a wild extends it. With W, W, W, 3, 4 the run is
// four 3s, worth 25 x 10 = 250. With W, W, W, 4, 4 nothing is paid: code 4 has no rule here, the
// wild's own rule needs five, and a count-3 rule does not accept three wilds without its own
// symbol.
TEST(ParserLines, WhichRulePays) {
    const LineCase cases[] = {
        {"three of five", {5, 5, 5, 7, 7}, 100, {1, 1, 1, 0, 0}},
        {"four of five", {5, 5, 5, 5, 7}, 400, {1, 1, 1, 1, 0}},
        {"five wilds pay the wild rule only", {W, W, W, W, W}, 1500, {1, 1, 1, 1, 1}},
        {"a wild stands for the symbol after it", {W, 3, 3, 4, 4}, 50, {1, 1, 1, 0, 0}},
        {"three wilds then a symbol pay its four", {W, W, W, 3, 4}, 250, {1, 1, 1, 1, 0}},
        {"wilds alone never pay an ordinary rule", {W, W, W, 4, 4}, 0, {0, 0, 0, 0, 0}},
        {"a special breaks the run", {5, 5, 12, 5, 5}, 0, {0, 0, 0, 0, 0}},
        {"runs start at the first reel", {4, 5, 5, 5, 5}, 0, {0, 0, 0, 0, 0}},
        {"wilds inside a run", {7, W, 7, W, 3}, 500, {1, 1, 1, 1, 0}},
        {"five of a kind", {7, 7, 7, 7, 7}, 1500, {1, 1, 1, 1, 1}},
    };
    const korvel::parser p = pay_table();
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Paylines accumulate in a parser, so each case gets a copy. Sharing one would leave
        // several outcomes and fail the size check below.
        korvel::parser q = p;
        korvel::parser::prepare_paylines(q, "0,0,0,0,0");
        const korvel::result r = evaluate(q, c.codes, 10);
        ASSERT_EQ(r.outcomes.size(), 1u);
        EXPECT_EQ(r.outcomes[0].payout, c.payout);
        EXPECT_EQ(r.outcomes[0].is_win, c.payout > 0);
        EXPECT_EQ(r.outcomes[0].lookline, c.lookline);
        EXPECT_EQ(r.payout, c.payout);
    }
}

// With one cell per column, rows 5 and -1 do not exist and read as {-1, -1}, which ends the run.
// The first payline is cut after two 5s and pays nothing; the second is cut after three and pays
// 10 x 1.
TEST(ParserLines, RowOutsideAReelIsAMissingCell) {
    korvel::parser p = pay_table();
    korvel::parser::prepare_paylines(p, "0,0,5,0,0");
    korvel::parser::prepare_paylines(p, "0,0,0,-1,0");
    korvel::result r;
    p.calc_outcomes(r, window_of(line({5, 5, 5, 5, 5})), 1);
    ASSERT_EQ(r.outcomes.size(), 2u);
    // Whichever comes first after sorting: one line pays three, the other nothing at all.
    const korvel::outcome& missing = r.outcomes[0].payout == 0 ? r.outcomes[0] : r.outcomes[1];
    const korvel::outcome& paying = r.outcomes[0].payout == 0 ? r.outcomes[1] : r.outcomes[0];
    EXPECT_EQ(missing.codeline[2], (korvel::usymbol{-1, -1}));
    EXPECT_FALSE(missing.is_win);
    EXPECT_EQ(paying.codeline[3], (korvel::usymbol{-1, -1}));
    EXPECT_EQ(paying.payout, 10);
}

// The codeline keeps one entry per column of the window, not per entry of the payline. The two
// columns without a row read as missing, so three 7s pay 15 even though the window holds five.
TEST(ParserLines, ShortPaylineHasNoCellsPastItsEnd) {
    korvel::parser p = pay_table();
    korvel::parser::prepare_paylines(p, "0,0,0");
    korvel::result r;
    p.calc_outcomes(r, window_of(line({7, 7, 7, 7, 7})), 1);
    EXPECT_EQ(r.outcomes[0].codeline.size(), 5u);
    EXPECT_EQ(r.outcomes[0].codeline[4], (korvel::usymbol{-1, -1}));
    EXPECT_EQ(r.outcomes[0].payout, 15);
}

// Four 7s satisfy the counts 3, 4 and 2, all worth 20. The order of the calls matters: with the
// count 2 added last, a lookline of two cells shows that the last rule won, not the first or the
// longest.
TEST(ParserLines, EqualMultipliersLetTheLaterRulePay) {
    korvel::parser p;
    korvel::parser::prepare_combs(p, 7, 1, "3", "20");
    korvel::parser::prepare_combs(p, 7, 1, "4", "20");
    korvel::parser::prepare_combs(p, 7, 1, "2", "20");
    korvel::parser::prepare_paylines(p, "0,0,0,0,0");
    const korvel::result r = evaluate(p, {7, 7, 7, 7, 1}, 1);
    EXPECT_EQ(r.outcomes[0].lookline, (std::vector<int>{1, 1, 0, 0, 0}));
}

TEST(ParserLines, RuleLongerThanTheWindowNeverMatches) {
    korvel::parser p;
    korvel::parser::prepare_combs(p, 7, 1, "6", "500");
    korvel::parser::prepare_paylines(p, "0,0,0,0,0");
    EXPECT_EQ(evaluate(p, {7, 7, 7, 7, 7}, 1).payout, 0);
}

// Both the bet and the payout, 150 x 10000000000, are beyond 32 bits, so the multiplication has to
// be done in 64 bits.
TEST(ParserLines, HugeBetDoesNotOverflow) {
    korvel::parser p = pay_table();
    korvel::parser::prepare_paylines(p, "0,0,0,0,0");
    EXPECT_EQ(evaluate(p, {7, 7, 7, 7, 7}, 10000000000LL).payout, 1500000000000LL);
}

TEST(ParserLines, SumsSortsAndFlagsFiveOfAKind) {
    korvel::parser p = pay_table();
    for (const char* l : {"1,1,1,1,1", "0,0,0,0,0", "2,2,2,2,2"}) korvel::parser::prepare_paylines(p, l);
    // Each inner list is a column read from the top. Row 0 is therefore 3, 3, 3, 1, 2, row 1 is
    // five 7s, and row 2 is five 4s, which have no rule in this table. At bet 2 that gives 5 x 2 =
    // 10, 150 x 2 = 300 and 0, with the largest payout expected first.
    const std::vector<std::vector<korvel::usymbol>> cells = {
        line({3, 7, 4}), line({3, 7, 4}), line({3, 7, 4}), line({1, 7, 4}), line({2, 7, 4})};
    korvel::result r;
    p.calc_outcomes(r, cells, 2);
    ASSERT_EQ(r.outcomes.size(), 3u);
    EXPECT_EQ(r.outcomes[0].payout, 300);  // line 1: five 7s
    EXPECT_EQ(r.outcomes[1].payout, 10);   // line 0: three 3s
    EXPECT_EQ(r.outcomes[2].payout, 0);
    EXPECT_EQ(r.outcomes[0].payline, (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(r.payout, 310);
    EXPECT_TRUE(r.five_of_kind);
}

TEST(ParserLines, NoFiveOfAKindWithoutARunOverEveryColumn) {
    korvel::parser p = pay_table();
    korvel::parser::prepare_paylines(p, "0,0,0,0,0");
    EXPECT_FALSE(evaluate(p, {7, 7, 7, 7, 1}, 1).five_of_kind);
}

TEST(ParserLines, MatchesTheRuleByRuleWalkOnEveryLine) {
    // The index that skips rules must pick what the plain walk of every rule picks.
    korvel::parser p = pay_table();
    // On W, W, W, 5, 5 this rule and the five 5s are both worth 150, so the order of the rules
    // decides which cells are marked.
    korvel::parser::prepare_combs(p, W, 2, "3", "150");  // a wild rule tying with five 5s
    korvel::parser::prepare_paylines(p, "0,0,0,0,0");
    const int codes[] = {3, 5, 7, W, 12};
    // Runs through every line of five cells over these five codes. The base-5 digits of n choose
    // the cells, lowest digit first: n = 5 has the digits 0, 1, 0, 0, 0 and gives 3, 5, 3, 3, 3.
    for (int n = 0; n < 5 * 5 * 5 * 5 * 5; ++n) {
        std::vector<korvel::usymbol> codeline;
        for (int k = n, c = 0; c < 5; ++c, k /= 5) codeline.push_back(cell(codes[k % 5]));
        const korvel::combination* walked = nullptr;
        for (const korvel::combination& rule : p.combs) {
            // The >= lets a later rule replace an equal one, the same tie rule the parser follows.
            // A plain > would keep the earlier rule and disagree on the marked cells.
            if (rule.match(codeline) && (walked == nullptr || rule.multiple >= walked->multiple))
                walked = &rule;
        }
        korvel::result r;
        p.calc_outcomes(r, window_of(codeline), 1);
        ASSERT_EQ(r.payout, walked ? walked->multiple : 0) << n;
        // Equal payouts do not prove that the same rule was chosen, because several rules share a
        // multiple. Comparing the marked cells tells rules of different length apart.
        if (walked) {
            korvel::outcome expected;
            expected.reset_looks(5);
            walked->set_looks(expected);
            ASSERT_EQ(r.outcomes[0].lookline, expected.lookline) << n;
        }
    }
}

TEST(ParserSpecials, CountsSymbolsAnywhereAndNeedsTheExactNumber) {
    korvel::parser p;
    korvel::parser::prepare_wicombs(p, 11, 3, "1,2", "1,2");
    korvel::parser::prepare_wicombs(p, 12, 3, "3,4,5", "3,4,5");
    korvel::symbol exp, plain;
    exp.code = 11;
    exp.type = 3;
    plain.code = 1;
    plain.type = 1;
    // Columns of different lengths, with code 11 at row 1 of column 0 and at row 2 of column 2.
    // Two symbols meet the rule for exactly two and not the rule for one, so a single combination
    // is reported.
    const std::vector<std::vector<korvel::symbol>> symbols = {{plain, exp}, {plain}, {plain, plain, exp}};
    korvel::result r;
    p.calc_wincombs(r, symbols);
    ASSERT_EQ(r.wicombinations.size(), 1u);
    const korvel::wicombination& met = r.wicombinations[0];
    EXPECT_EQ(met.code, 11);
    EXPECT_EQ(met.numb, 2);
    ASSERT_EQ(met.cells.size(), 2u);
    EXPECT_EQ(met.cells[0].row, 1);
    EXPECT_EQ(met.cells[0].col, 0);
    EXPECT_EQ(met.cells[1].row, 2);
    EXPECT_EQ(met.cells[1].col, 2);
    EXPECT_EQ(r.payout, 0);
    // wicombs[1] is the rule that was met. Its cells are filled in only on the entry in the
    // result, so the same parser can score the next window.
    EXPECT_TRUE(p.wicombs[1].cells.empty()) << "the configured rules stay untouched";
}
