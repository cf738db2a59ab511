// Seeded spins and cascades of every machine, folded into one number: a change inside the engine
// that alters any field of any result on the same draws changes it.
#include <gtest/gtest.h>

#include <cstdint>

#include "korvel/engine.h"
#include "korvel/machine_config.h"
#include "korvel/nrand48_source.h"
#include "korvel/scoped_random_source.h"

namespace {

// The 64-bit FNV-1a hash. The overloads break a result down into integers and feed them in a fixed
// order, so changing that order, or adding a field, changes every expected number in the test
// below.
class fnv1a {
  public:
    void add(int64_t value) {
        // Bytes are taken by shifting, lowest first, so the hash is the same on machines of either
        // byte order. The value 258 feeds 2, then 1, then six zeros.
        for (int i = 0; i < 8; ++i) {
            _hash ^= static_cast<uint64_t>(value >> (8 * i)) & 0xffu;
            _hash *= 0x100000001b3ULL;
        }
    }
    void add(const std::vector<int>& values) {
        // The length goes in before the values, so {1} followed by {2, 3} does not feed the same
        // numbers as {1, 2} followed by {3}.
        add(static_cast<int64_t>(values.size()));
        for (int v : values) add(v);
    }
    void add(const korvel::reel& r) {
        add(r.index);
        add(r.capacity);
        add(static_cast<int64_t>(r.symbols.size()));
        for (const korvel::symbol& s : r.symbols) {
            add(s.code);
            add(s.type);
            add(s.pc);
            add(s.row);
            add(s.col);
            add(s.pc_indexs);
        }
        add(static_cast<int64_t>(r.codes.size()));
        // Type and code are packed into one number: {1, 8} becomes 1008. Pairs stay distinct as
        // long as codes lie between 0 and 999.
        for (const korvel::usymbol& c : r.codes) add(c.type * 1000 + c.code);
    }
    void add(const korvel::result& r) {
        add(r.payout);
        add(r.five_of_kind ? 1 : 0);
        for (const korvel::outcome& o : r.outcomes) {
            add(o.payout);
            add(o.is_win ? 1 : 0);
            add(o.payline);
            for (const korvel::usymbol& c : o.codeline) add(c.type * 1000 + c.code);
            add(o.lookline);
        }
        for (const korvel::wicombination& w : r.wicombinations) {
            add(w.code * 100 + w.numb);
            add(w.multiple);
            for (const korvel::wicombcell& cell : w.cells) add(cell.row * 100 + cell.col);
        }
        for (const korvel::reel& reel : r.window.reels) add(reel);
        for (const korvel::reel& reel : r.window.new_reels) add(reel);
        // The clipping is an ordered map of ordered sets, so columns and rows arrive in ascending
        // order however they were inserted.
        for (const auto& column : r.window.clipping) {
            add(column.first);
            for (int row : column.second) add(row);
        }
    }
    uint64_t value() const { return _hash; }

  private:
    uint64_t _hash = 0xcbf29ce484222325ULL;
};

uint64_t seeded_hash(int machine, int level, uint64_t seed) {
    // The source is in place before the engine is configured, so numbers drawn during
    // configuration also come from this seed. It is declared before the object that installs it
    // and so outlives it.
    korvel::nrand48_source source(seed);
    korvel::scoped_random_source installed(source);
    korvel::engine e;
    EXPECT_TRUE(korvel::machine_config::configure(e, machine, level).ok());
    fnv1a hash;
    // Every fourth spin (i = 3, 7, 11 and so on) is a free spin, 75 of the 300.
    for (int i = 0; i < 300; ++i) hash.add(e.spin(10, i % 4 == 3 ? 3 : 1));
    // The cascades go on with the stream where the spins left it, so one extra draw in an earlier
    // spin shifts everything after it.
    for (int i = 0; i < 100; ++i) {
        for (const korvel::result& step : e.spin_inc(7, 1)) hash.add(step);
    }
    return hash.value();
}

}  // namespace

TEST(EngineHash, SeededSpinsAndCascadesOfEveryMachine) {
    struct Case {
        int machine;
        int level;
        uint64_t hash;  // taken from the engine before its allocations were reduced
    };
    // clang-format off
    const Case cases[] = {
        {0, 1, 7621948762553658802uLL},
        {1, 1, 8314820701929757928uLL},
        {1, 20, 8811077514521899390uLL},
        {2, 1, 9178878773742528793uLL},
        {2, 12, 3489241605542705624uLL},
        {3, 1, 6011835685060866553uLL},
        {4, 1, 9244856272884055635uLL},
        {5, 1, 15630538439312038481uLL},
        {6, 1, 5813534727087143769uLL},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The seed depends on the machine alone: both levels of machine 1 run on seed 78, and
        // their hashes differ through the level.
        EXPECT_EQ(seeded_hash(c.machine, c.level, 77 + c.machine), c.hash)
            << "machine " << c.machine << " level " << c.level;
    }
}
