// The value types: construction, copies and moves, ordering and the debug descriptions.
#include <gtest/gtest.h>

#include "korvel/combination.h"
#include "korvel/outcome.h"
#include "korvel/reel.h"
#include "korvel/result.h"
#include "korvel/symbol.h"
#include "korvel/window.h"

namespace {

// Row, col and pc_indexs are left as the constructor sets them, so the symbol stands in no reel
// until one takes it in.
korvel::symbol make_symbol(int code, int type, int pc) {
    korvel::symbol s;
    s.code = code;
    s.type = type;
    s.pc = pc;
    return s;
}

// The symbols go in from row 0 downwards, so the first one given is the top one. Each add must
// report added: a list taller than the capacity fails the test here, though the reel is still
// returned because EXPECT does not stop.
korvel::reel make_reel(int index, int capacity, std::initializer_list<korvel::symbol> symbols) {
    korvel::reel r;
    r.index = index;
    r.capacity = capacity;
    for (const korvel::symbol& s : symbols) EXPECT_EQ(r.add(s, true), korvel::reel::added);
    return r;
}

}  // namespace

TEST(Symbol, CodesRepeatTypeAndCodeOncePerCell) {
    // A usymbol is written type first, then code, the reverse of make_symbol. With pc 2 the pair
    // {1, 8} comes twice; zero and negative pc give an empty list.
    EXPECT_EQ(make_symbol(8, 1, 2).codes(), (std::vector<korvel::usymbol>{{1, 8}, {1, 8}}));
    EXPECT_TRUE(make_symbol(8, 1, 0).codes().empty());
    EXPECT_TRUE(make_symbol(8, 1, -1).codes().empty());
}

TEST(Symbol, NewSymbolStandsNowhere) {
    const korvel::symbol s;
    EXPECT_EQ(s.row, -1);
    EXPECT_EQ(s.col, -1);
    EXPECT_TRUE(s.pc_indexs.empty());
}

TEST(Symbol, Descriptions) {
    korvel::symbol s = make_symbol(12, 3, 1);
    // The list description ends every number with a comma, the last one included, so two indexes
    // read "0,1,".
    s.pc_indexs = {0, 1};
    EXPECT_EQ(s.get_desc(), "symbol, code:12 type:3 pc:1 row:-1 col:-1");
    EXPECT_EQ(s.get_pc_indexs_desc(), "0,1,");
}

TEST(Symbol, MoveLeavesTheSourceEmpty) {
    korvel::symbol s = make_symbol(1, 1, 1);
    s.pc_indexs = {0};
    korvel::symbol moved(std::move(s));
    // Both sides are checked: the vector must arrive in the new object and be gone from the old
    // one, which a copy would not satisfy.
    EXPECT_EQ(moved.pc_indexs, std::vector<int>{0});
    EXPECT_TRUE(s.pc_indexs.empty());  // NOLINT(bugprone-use-after-move)
}

TEST(Reel, TwoCellSymbolOnTopOfAFullReel) {
    // The heights 2 + 1 + 1 use up the capacity of 4 exactly. The first symbol takes cells 0 and
    // 1, which pushes the next two to cells 2 and 3, and pc_indexs records those positions.
    const korvel::reel r =
        make_reel(0, 4, {make_symbol(2, 1, 2), make_symbol(3, 1, 1), make_symbol(4, 1, 1)});
    EXPECT_EQ(r.codes, (std::vector<korvel::usymbol>{{1, 2}, {1, 2}, {1, 3}, {1, 4}}));
    EXPECT_EQ(r.symbols[0].pc_indexs, (std::vector<int>{0, 1}));
    EXPECT_EQ(r.symbols[1].pc_indexs, std::vector<int>{2});
    EXPECT_EQ(r.symbols[2].pc_indexs, std::vector<int>{3});
}

TEST(Reel, CopyKeepsIndexAndCapacity) {
    const korvel::reel r = make_reel(3, 4, {make_symbol(1, 1, 1)});
    const korvel::reel copy = r;
    EXPECT_EQ(copy.index, 3);
    EXPECT_EQ(copy.capacity, 4);
    EXPECT_EQ(copy.codes, r.codes);
}

TEST(Reel, Description) {
    // Each symbol gets its own line with the reel's index in front. Row and col still read -1, so
    // adding a symbol to a reel does not set them.
    const korvel::reel r = make_reel(1, 4, {make_symbol(5, 1, 1), make_symbol(6, 1, 1)});
    EXPECT_EQ(r.get_desc(),
              "reel 1 :symbol, code:5 type:1 pc:1 row:-1 col:-1\nreel 1 :symbol, code:6 type:1 pc:1 row:-1 "
              "col:-1\n");
}

TEST(Combination, OrderedByMultipleOnly) {
    korvel::combination low, high, same;
    // The codes run against the multiples (code 9 pays 5, code 1 pays 25), so a comparison that
    // looked at the code would give the opposite answer. Low and same differ in code but tie on 5,
    // and neither may come before the other.
    low.code = 9;
    low.multiple = 5;
    high.code = 1;
    high.multiple = 25;
    same.code = 4;
    same.multiple = 5;
    EXPECT_TRUE(low < high);
    EXPECT_TRUE(high > low);
    EXPECT_FALSE(high < low);
    EXPECT_FALSE(low < same);
    EXPECT_FALSE(same < low);
    EXPECT_FALSE(low > same);
}

TEST(Combination, Description) {
    korvel::combination c;
    c.type = 1;
    c.code = 4;
    c.numb = 3;
    c.multiple = 10;
    EXPECT_EQ(c.get_desc(), "combination, symbol code:4 symbol type:1 comb numb:3 comb multiple:10");
}

TEST(Outcome, LosingLineDescription) {
    korvel::outcome o;
    o.payline = {0, 1, 2, 1, 0};
    // The description prints only the code of each pair, so {2, 10} appears as 10 and its type is
    // lost.
    o.codeline = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 10}};
    o.reset_looks(5);
    EXPECT_EQ(o.get_desc(),
              "outcome,  payout:0 is win:0 payline:0,1,2,1,0 codeline:1,2,3,4,10, lookline:0,0,0,0,0");
}

TEST(Outcome, FiveOfKindNeedsEveryColumn) {
    korvel::outcome o;
    // With no columns there is no zero to find, so the answer is true until reset_looks gives the
    // lookline its size.
    EXPECT_TRUE(o.is_five_of_kind());  // an empty lookline
    o.reset_looks(3);
    EXPECT_EQ(o.lookline, (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(o.is_five_of_kind());
    o.lookline = {1, 1, 1};
    EXPECT_TRUE(o.is_five_of_kind());
    // A single zero is enough to turn the answer to false, wherever the other columns stand.
    o.lookline = {1, 1, 0};
    EXPECT_FALSE(o.is_five_of_kind());
}

TEST(Window, DescriptionWithoutNewReelsShowsTheGridOnly) {
    korvel::window w;
    // Each reel is a column, so a printed row takes one cell from each of them: row 0 reads 1 from
    // the first and 3 from the second.
    w.reels = {make_reel(0, 2, {make_symbol(1, 1, 1), make_symbol(2, 1, 1)}),
               make_reel(1, 2, {make_symbol(3, 1, 1), make_symbol(4, 1, 1)})};
    EXPECT_EQ(w.get_desc(), "window,\nrow 0:1,3,\nrow 1:2,4,\n");
}

TEST(Window, DescriptionCountsTheNewSymbolsOfEachColumn) {
    korvel::window w;
    // Code 3 is two cells high and therefore shows in both rows of column 1. The counts below the
    // grid come from new_reels alone, where column 1 received nothing and still gets its line with
    // 0.
    w.reels = {make_reel(0, 2, {make_symbol(1, 1, 1), make_symbol(2, 1, 1)}),
               make_reel(1, 2, {make_symbol(3, 1, 2)})};
    w.new_reels = {make_reel(0, 2, {make_symbol(1, 1, 1)}), make_reel(1, 2, {})};
    EXPECT_EQ(w.get_desc(),
              "window,\nrow 0:1,3,\nrow 1:2,3,\nnew symobls size in each col,\n"
              "col 0 contain new symbols count:1,\ncol 1 contain new symbols count:0,\n");
}

TEST(Window, ShortColumnShowsItsMissingCells) {
    korvel::window w;
    // The second reel has room for two cells but holds one; the cell without a symbol prints as -1
    // instead of shortening the row.
    w.reels = {make_reel(0, 2, {make_symbol(1, 1, 1), make_symbol(2, 1, 1)}),
               make_reel(1, 2, {make_symbol(3, 1, 1)})};
    EXPECT_EQ(w.get_desc(), "window,\nrow 0:1,3,\nrow 1:2,-1,\n");
}

TEST(Window, ViewsAndReset) {
    korvel::window w;
    w.reels = {make_reel(0, 1, {make_symbol(7, 1, 1)}), make_reel(1, 1, {make_symbol(8, 1, 1)})};
    w.new_reels = w.reels;
    w.clipping[0] = {0};
    EXPECT_EQ(w.get_window_usymobls(), (std::vector<std::vector<korvel::usymbol>>{{{1, 7}}, {{1, 8}}}));
    // The size is asserted first because the next line indexes column 1.
    ASSERT_EQ(w.get_window_symbols().size(), 2u);
    EXPECT_EQ(w.get_window_symbols()[1][0].code, 8);
    w.reset();
    EXPECT_TRUE(w.reels.empty());
    EXPECT_TRUE(w.new_reels.empty());
    EXPECT_TRUE(w.clipping.empty());
}

TEST(Result, StartsEmptyAndResetsToEmpty) {
    korvel::result r;
    EXPECT_EQ(r.payout, 0);
    EXPECT_FALSE(r.five_of_kind);
    r.payout = 50;
    r.five_of_kind = true;
    r.outcomes.emplace_back();
    r.wicombinations.emplace_back();
    r.window.reels.emplace_back();
    // Only the payout and the window are described. The outcome, the rule and the flag set above
    // leave no trace in the text, and a default reel adds no rows.
    EXPECT_EQ(r.get_desc(), "result,\npayout:50\nwindow,\n");
    r.reset();
    EXPECT_EQ(r.payout, 0);
    EXPECT_FALSE(r.five_of_kind);
    EXPECT_TRUE(r.outcomes.empty());
    EXPECT_TRUE(r.wicombinations.empty());
    EXPECT_TRUE(r.window.reels.empty());
}
