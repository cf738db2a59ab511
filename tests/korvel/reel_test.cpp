/*
 * Checks adding symbols to a reel and replacing them, where a symbol may be several cells high. A
 * reel keeps two views that have to agree: symbols has one entry per symbol, codes has one entry
 * per cell. Each refused add or replace is compared with the reel's earlier state, as the result
 * code alone would not show a partial change.
 */
#include "korvel/reel.h"

#include <gtest/gtest.h>

namespace {

korvel::symbol make_symbol(int code, int pc) {
    korvel::symbol s;
    s.code = code;
    s.type = 1;
    s.pc = pc;
    return s;
}

// Codes count up from 1 in the order of the heights. The result of add is not looked at, so the
// heights must fit into the capacity.
korvel::reel reel_of(int capacity, std::initializer_list<int> heights) {
    korvel::reel r;
    r.capacity = capacity;
    int code = 1;
    for (int pc : heights) r.add(make_symbol(code++, pc), true);
    return r;
}

}  // namespace

struct AddCase {
    const char* what;
    std::initializer_list<int> heights;
    int pc;
    int result;
};

TEST(ReelAdd, ResultCodes) {
    const AddCase cases[] = {
        {"room for one cell", {1, 1, 1}, 1, korvel::reel::added},
        {"full reel", {1, 1, 1, 1}, 1, korvel::reel::reel_full},
        {"two cells into one free cell", {1, 1, 1}, 2, korvel::reel::does_not_fit},
        {"two cells into two free cells", {1, 1}, 2, korvel::reel::added},
        {"full reel checked before the height", {2, 2}, 3, korvel::reel::reel_full},
    };
    // Capacity is 4 cells. Heights {1, 1, 1} leave one free, so a two-cell symbol does not fit;
    // heights {2, 2} leave none, and the reel reports full whatever the new height is.
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.what);
        korvel::reel r = reel_of(4, c.heights);
        const korvel::reel before = r;
        EXPECT_EQ(r.add(make_symbol(9, c.pc), true), c.result);
        if (c.result == korvel::reel::added) {
            EXPECT_EQ(r.symbols.back().code, 9);
            // codes grows by the height of the symbol, symbols by one.
            EXPECT_EQ(r.codes.size(), before.codes.size() + static_cast<size_t>(c.pc));
        } else {
            EXPECT_EQ(r.symbols.size(), before.symbols.size());
            EXPECT_EQ(r.codes, before.codes);
        }
    }
}

TEST(ReelAdd, AtTheTopPushesTheOthersDown) {
    korvel::reel r = reel_of(4, {1, 1});
    ASSERT_EQ(r.add(make_symbol(9, 2), false), korvel::reel::added);
    EXPECT_EQ(r.codes, (std::vector<korvel::usymbol>{{1, 9}, {1, 9}, {1, 1}, {1, 2}}));
    // The old first symbol moves from cell 0 to cell 2, so the cell indexes stored in the symbols
    // have to be renewed along with codes.
    EXPECT_EQ(r.symbols[1].pc_indexs, std::vector<int>{2});
}

struct ReplaceCase {
    const char* what;
    int old_pc;
    int new_pc;
    int result;
};

TEST(ReelReplace, OnlySymbolsOfTheSameHeightAreReplaced) {
    const ReplaceCase cases[] = {
        {"same height", 1, 1, korvel::reel::replaced},
        {"one cell over a two-cell symbol", 2, 1, korvel::reel::smaller},
        {"two cells over a one-cell symbol", 1, 2, korvel::reel::larger},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        korvel::reel r = reel_of(4, {1, c.old_pc});
        // A marker that the replacement does not carry: copying the whole symbol would overwrite
        // it.
        r.symbols[1].row = 7;
        const korvel::reel before = r;
        korvel::symbol special = make_symbol(12, c.new_pc);
        special.type = 3;
        EXPECT_EQ(r.replace(1, special), c.result);
        if (c.result == korvel::reel::replaced) {
            EXPECT_EQ(r.symbols[1].code, 12);
            EXPECT_EQ(r.symbols[1].type, 3);
            EXPECT_EQ(r.symbols[1].row, 7);  // only code, type and height are copied
            // Cell 1 belongs to symbol 1 only because the symbol before it is one cell high.
            EXPECT_EQ(r.codes[1], (korvel::usymbol{3, 12}));
        } else {
            EXPECT_EQ(r.codes, before.codes);
            EXPECT_EQ(r.symbols[1].code, before.symbols[1].code);
        }
    }
}

TEST(ReelReplace, PositionOutsideTheReelChangesNothing) {
    korvel::reel r = reel_of(4, {1});
    // The reel holds one symbol, so position 1 is just past the end.
    EXPECT_EQ(r.replace(1, make_symbol(5, 1)), korvel::reel::no_such_position);
    EXPECT_EQ(r.replace(-1, make_symbol(5, 1)), korvel::reel::no_such_position);
    EXPECT_EQ(r.symbols[0].code, 1);
}
