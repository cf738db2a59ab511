/*
 * Checks how a spinner turns its configuration lists into weighted pools and how it fills windows
 * from them: at random, from given codes, and by refilling clipped reels. Many tests script the
 * random draws, so they fix the order in which a spin consumes them: one per filled cell, then the
 * one-in-three draw for specials, then special, chance and position for each reel. Changing that
 * order or the number of draws breaks them even when the odds stay the same. The remaining random
 * tests use seeded sources and check rules that must hold on every spin.
 */
#include "korvel/spinner.h"

#include <gtest/gtest.h>

#include <map>

#include "korvel/nrand48_source.h"
#include "korvel/scoped_random_source.h"
#include "scripted_source.h"

namespace {

// Counts symbols, not cells, so a symbol two cells high would add one.
int count_code(const korvel::window& w, int code) {
    int n = 0;
    for (const korvel::reel& r : w.reels) {
        for (const korvel::symbol& s : r.symbols) n += s.code == code ? 1 : 0;
    }
    return n;
}

// One ordinary symbol and one special, each of weight 1: no pool draws, and every draw below 1 is 0.
korvel::spinner tiny(int rows, int cols) {
    // Code 11 gets a limit of 5 and a chance of 100, so in the small windows used here neither one
    // stops it; tests that need a lower chance set it again afterwards.
    korvel::spinner s;
    korvel::spinner::prepare(s, "1,11", "1,3", "1,1", "1,1", rows, cols);
    korvel::spinner::prepare_specials_limits(s, "11", "5");
    korvel::spinner::prepare_specials_posibis(s, "11", "100");
    return s;
}

}  // namespace

TEST(SpinnerPrepare, SortsSymbolsAndKeepsTheirOrder) {
    korvel::spinner s;
    korvel::nrand48_source source(7);
    korvel::scoped_random_source installed(source);
    // The lists are matched by position: codes, types, heights, weights. Types 1 and 2 land among
    // the normal symbols and type 3 among the specials, and the leading zeros of 01 and 02 are
    // dropped.
    korvel::spinner::prepare(s, "01,02,10,11,12", "1,1,2,3,3", "1,2,1,1,1", "3,2,1,4,0", 4, 5);
    ASSERT_EQ(s.all_symbols.size(), 5u);
    ASSERT_EQ(s.normal_symbols.size(), 3u);
    ASSERT_EQ(s.special_symbols.size(), 2u);
    EXPECT_EQ(s.normal_symbols[2].code, 10);
    EXPECT_EQ(s.special_symbols[0].code, 11);
    EXPECT_EQ(s.all_symbols[1].pc, 2);
    // prepare() puts nothing in a window, so the symbol has no row yet.
    EXPECT_EQ(s.all_symbols[1].row, -1);
    EXPECT_EQ(s.rows, 4);
    EXPECT_EQ(s.cols, 5);
    std::map<int, int> normal, special;
    for (const korvel::symbol& k : s.normal_pool) ++normal[k.code];
    // Code 12 is still listed in special_symbols, but its weight of 0 keeps it out of the pool a
    // spin draws from.
    for (const korvel::symbol& k : s.special_pool) ++special[k.code];
    EXPECT_EQ(normal, (std::map<int, int>{{1, 3}, {2, 2}, {10, 1}}));
    EXPECT_EQ(special, (std::map<int, int>{{11, 4}}));  // a weight of 0 adds no copy
}

TEST(SpinnerPrepare, LaterWeightOfTheSameCodeWins) {
    korvel::spinner s;
    // Weights are stored by code, so the second entry overwrites 5 with 1 before copies are made,
    // and both entries then use 1. Honouring each entry's own weight would give 6 copies.
    korvel::spinner::prepare(s, "1,1", "1,1", "1,1", "5,1", 1, 1);
    EXPECT_EQ(s.weights.at(1), 1);
    EXPECT_EQ(s.normal_pool.size(), 2u);  // two entries of code 1, one copy each
}

TEST(SpinnerPrepare, PoolIsShuffledWithInsertionsAtDrawnPositions) {
    korvel::spinner s;
    // Code 1 twice: appended, appended; code 2 once: inserted before position 0 (draw 4 % 2).
    scripted_source draws{4};
    // The pool holds two 1s when code 2 arrives; 4 % 2 = 0 puts it in front, giving 2, 1, 1.
    korvel::spinner::prepare(s, "1,2", "1,1", "1,1", "2,1", 1, 1);
    ASSERT_EQ(s.normal_pool.size(), 3u);
    EXPECT_EQ(s.normal_pool[0].code, 2);
    EXPECT_EQ(s.normal_pool[1].code, 1);
}

TEST(SpinnerPrepare, SpecialTablesAccumulate) {
    korvel::spinner s;
    korvel::spinner::prepare_specials_limits(s, "11", "2");
    korvel::spinner::prepare_specials_limits(s, "12", "5");
    // A repeated code replaces its own limit, 2 becoming 3, and leaves the entry for 12 alone.
    korvel::spinner::prepare_specials_limits(s, "11", "3");
    EXPECT_EQ(s.specials_limits, (std::map<int, int>{{11, 3}, {12, 5}}));
    korvel::spinner::prepare_specials_posibis(s, "11,12,13,14", "100,90,95,90");
    EXPECT_EQ(s.specials_posibis.at(13), 95);
}

TEST(SpinnerSpin, DrawOtherThanOnePlacesNoSpecials) {
    for (long draw : {0L, 2L}) {
        const korvel::spinner s = tiny(2, 2);
        // Four draws fill the two by two window and the fifth is the one-in-three draw. Only a 1
        // lets specials in, so after 0 or 2 nothing more is drawn.
        scripted_source draws{0, 0, 0, 0, draw};
        const korvel::window w = s.spin(true);
        EXPECT_EQ(count_code(w, 11), 0);
        EXPECT_EQ(count_code(w, 1), 4);
    }
}

TEST(SpinnerSpin, DrawOfOnePlacesOneSpecialPerReel) {
    const korvel::spinner s = tiny(2, 2);
    // Fill four cells; the one-in-three draw; per reel: special, chance, position.
    scripted_source draws{0, 0, 0, 0, 1, 0, 7, 1, 0, 100, 0};
    // The first reel draws chance 7 and position 1, the second chance 100 and position 0. Chances
    // are taken modulo 100, so 100 counts as 0 and passes.
    const korvel::window w = s.spin(true);
    ASSERT_EQ(w.reels.size(), 2u);
    EXPECT_EQ(w.reels[0].symbols[1].code, 11);
    EXPECT_EQ(w.reels[1].symbols[0].code, 11);
    // codes mirrors symbols cell by cell as type and code, so placing a special has to update
    // both.
    EXPECT_EQ(w.reels[0].codes[1], (korvel::usymbol{3, 11}));
    EXPECT_TRUE(w.new_reels.empty());
    EXPECT_TRUE(w.clipping.empty());
}

TEST(SpinnerSpin, ChanceOfNinetyPassesDrawsUpToNinety) {
    // The draw is reduced modulo 100 and compared inclusively: 90 passes, 190 becomes 90 and
    // passes, 91 does not. A chance of 90 therefore accepts 91 of the 100 remainders.
    struct {
        long chance_draw;
        int placed;
    } const cases[] = {{0, 1}, {90, 1}, {190, 1}, {91, 0}, {99, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chance_draw);
        korvel::spinner s = tiny(1, 1);
        korvel::spinner::prepare_specials_posibis(s, "11", "90");
        // Fill, one in three, special, chance and, only when it passes, the position.
        if (c.placed) {
            scripted_source draws{0, 1, 0, c.chance_draw, 0};
            EXPECT_EQ(count_code(s.spin(true), 11), 1);
        } else {
            scripted_source draws{0, 1, 0, c.chance_draw};
            EXPECT_EQ(count_code(s.spin(true), 11), 0);
        }
    }
}

TEST(SpinnerSpin, NoChancesAtAllMeansEveryDrawIsPlaced) {
    korvel::spinner s;
    korvel::spinner::prepare(s, "1,11", "1,3", "1,1", "1,1", 1, 1);
    korvel::spinner::prepare_specials_limits(s, "11", "1");
    // With the chance table empty the check is skipped along with its draw. The four values are
    // the fill, the one-in-three draw, the special and the position.
    scripted_source draws{0, 1, 0, 0};  // no chance draw
    EXPECT_EQ(count_code(s.spin(true), 11), 1);
}

TEST(SpinnerSpin, NoSpecialsWhenNotAllowed) {
    const korvel::spinner s = tiny(2, 2);
    // Just the four fill draws: when specials are not allowed, the one-in-three draw is not made
    // either.
    scripted_source draws{0, 0, 0, 0};
    EXPECT_EQ(count_code(s.spin(false), 11), 0);
}

TEST(SpinnerSpin, LimitsBoundTheDrawsOfACode) {
    korvel::spinner s;
    korvel::nrand48_source source(42);
    korvel::scoped_random_source installed(source);
    korvel::spinner::prepare(s, "1,2,11,12", "1,1,3,3", "1,1,1,1", "5,5,1,1", 4, 5);
    // Code 12 gets a chance below but no limit, which acts as a limit of zero.
    korvel::spinner::prepare_specials_limits(s, "11", "2");
    korvel::spinner::prepare_specials_posibis(s, "11,12", "100,100");
    int most = 0;
    for (int i = 0; i < 3000; ++i) {
        const korvel::window w = s.spin(true);
        most = std::max(most, count_code(w, 11));
        ASSERT_EQ(count_code(w, 12), 0) << "a code without a limit entry never appears";
    }
    // Equality shows both that the limit is never passed and that it is reached. Five reels with
    // one special each could otherwise show more than two.
    EXPECT_EQ(most, 2);
}

TEST(SpinnerSpin, TwoCellSymbolsAreNeverReplaced) {
    korvel::spinner s;
    korvel::nrand48_source source(3);
    korvel::scoped_random_source installed(source);
    // Code 8 is two cells high and weighted 5 against 1, so reels are full of places where a
    // one-cell 11 must not land.
    korvel::spinner::prepare(s, "1,8,11", "1,1,3", "1,2,1", "1,5,1", 4, 5);
    korvel::spinner::prepare_specials_limits(s, "11", "5");
    korvel::spinner::prepare_specials_posibis(s, "11", "100");
    for (int i = 0; i < 2000; ++i) {
        for (const korvel::reel& r : s.spin(true).reels) {
            ASSERT_EQ(r.codes.size(), 4u);
            int cells_of_8 = 0;
            // codes has an entry for each cell, so a whole 8 adds two. A reel takes at most one
            // special, so overwriting half of an 8 would leave an odd count.
            for (const korvel::usymbol& cell : r.codes) cells_of_8 += cell.code == 8 ? 1 : 0;
            ASSERT_EQ(cells_of_8 % 2, 0) << "a two-cell symbol lost half of itself";
        }
    }
}

TEST(SpinnerSpinDebug, ScriptedCodesFromTheTop) {
    korvel::spinner s;
    korvel::spinner::prepare(s, "1,2,3,4", "1,1,1,1", "1,1,1,1", "1,1,1,1", 4, 5);
    const std::vector<std::string> texts(5, "1,2,3,4");
    const korvel::window w = s.spin_debug(texts);
    ASSERT_EQ(w.reels.size(), 5u);
    for (const korvel::reel& r : w.reels) {
        EXPECT_EQ(r.codes, (std::vector<korvel::usymbol>{{1, 1}, {1, 2}, {1, 3}, {1, 4}}));
    }
    EXPECT_EQ(w.reels[4].index, 4);
}

TEST(SpinnerSpinDebug, UnknownCodesAreSkippedAndExtraCodesDropped) {
    korvel::spinner s;
    korvel::spinner::prepare(s, "1,2", "1,1", "1,1", "1,1", 2, 5);
    // 99 is not configured and leaves the first reel one cell short instead of failing; the second
    // text has four codes for two rows and keeps the first two.
    const korvel::window w = s.spin_debug({"1,99", "1,2,1,2"});
    ASSERT_EQ(w.reels.size(), 2u);  // as many reels as texts, whatever cols is
    EXPECT_EQ(w.reels[0].codes.size(), 1u);
    EXPECT_EQ(w.reels[1].codes, (std::vector<korvel::usymbol>{{1, 1}, {1, 2}}));
}

TEST(SpinnerSpinInc, NewSymbolsEnterFromTheTop) {
    korvel::spinner s;
    korvel::spinner::prepare(s, "5", "1", "1", "1", 4, 1);
    // A reel with room for four cells that holds two symbols, so two cells have to be refilled.
    korvel::reel clipped;
    clipped.index = 0;
    clipped.capacity = 4;
    korvel::symbol a, d;
    a.code = 1;
    a.type = 1;
    a.pc = 1;
    d = a;
    d.code = 4;
    clipped.add(a, true);  // the reel 1,2,3,4 lost its second and third symbols
    clipped.add(d, true);
    scripted_source draws{0, 0};
    const korvel::window w = s.spin_inc({clipped});
    // The kept symbols sink to the bottom in their old order and the two new 5s fill the top.
    // new_reels holds just those two, yet keeps the full capacity of 4.
    EXPECT_EQ(w.reels[0].codes, (std::vector<korvel::usymbol>{{1, 5}, {1, 5}, {1, 1}, {1, 4}}));
    ASSERT_EQ(w.new_reels.size(), 1u);
    EXPECT_EQ(w.new_reels[0].symbols.size(), 2u);
    EXPECT_EQ(w.new_reels[0].capacity, 4);
}
