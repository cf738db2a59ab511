// The fast path against the reference engine, spin by spin on the same stream. The spin count per
// machine is KORVEL_AGREEMENT_SPINS when set (the long form), else a count that keeps a sanitizer
// build quick.
#include "korvel/fast_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "korvel/machine_config.h"
#include "korvel/machine_rules.h"
#include "korvel/nrand48_source.h"
#include "korvel/scoped_random_source.h"

namespace {

// Text that is not a number reads as 0, so it falls back to 120000 just as zero, a negative number
// or an unset variable does.
uint64_t spins_per_machine() {
    const char* text = std::getenv("KORVEL_AGREEMENT_SPINS");
    return text != nullptr && std::atoll(text) > 0 ? static_cast<uint64_t>(std::atoll(text)) : 120000;
}

// The engine is configured under a stream of its own, seeded by machine number (machine 5 gets
// 4247), so each run tests the same set-up and the streams used for spinning are left untouched.
korvel::engine configured(int machine, int level) {
    korvel::nrand48_source shuffle(4242 + static_cast<uint64_t>(machine));
    korvel::scoped_random_source installed(shuffle);
    korvel::engine e;
    const korvel::config_status status = korvel::machine_config::configure(e, machine, level);
    EXPECT_TRUE(status.ok()) << status.message();
    return e;
}

// What one spin shows, read the same way from either path.
struct Seen {
    int64_t payout = 0;
    bool five = false;
    std::vector<int> met;        // code * 100 + numb of each rule met, in rule order
    std::vector<int> cells;      // type * 1000 + code, column by column
    std::vector<int> symbols;    // symbols per column
    std::vector<int64_t> lines;  // line payouts, largest first

    bool operator==(const Seen& o) const {
        return payout == o.payout && five == o.five && met == o.met && cells == o.cells &&
               symbols == o.symbols && lines == o.lines;
    }
};

// Symbol counts and line payouts are compared but not printed. When a failure shows two equal
// texts, the difference lies in one of those.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
    out << "payout " << s.payout << " five " << s.five << " met";
    for (int m : s.met) out << " " << m;
    out << " cells";
    for (int c : s.cells) out << " " << c;
    return out;
}

Seen seen(const korvel::result& r) {
    Seen s;
    s.payout = r.payout;
    s.five = r.five_of_kind;
    for (const korvel::wicombination& w : r.wicombinations) s.met.push_back(w.code * 100 + w.numb);
    for (const korvel::reel& reel : r.window.reels) {
        for (const korvel::usymbol& c : reel.codes) s.cells.push_back(c.type * 1000 + c.code);
        s.symbols.push_back(static_cast<int>(reel.symbols.size()));
    }
    // Taken over in the order given, so the reference must list its outcomes largest first to
    // match the other path, which is sorted below.
    for (const korvel::outcome& o : r.outcomes) s.lines.push_back(o.payout);
    return s;
}

// The window and the lines are read from the fast engine itself, not from its result, so this must
// run before the next spin.
Seen seen(const korvel::fast_engine& f, const korvel::fast_result& r, const korvel::engine& e) {
    Seen s;
    s.payout = r.payout;
    s.five = r.five_of_kind;
    // The flags in met stand in step with the parser's rules, which is how an index finds its
    // rule; code 11 with numb 3 becomes 1103.
    for (size_t i = 0; i < r.met.size(); ++i) {
        if (r.met[i] != 0) s.met.push_back(e.parser.wicombs[i].code * 100 + e.parser.wicombs[i].numb);
    }
    for (int c = 0; c < f.cols(); ++c) {
        for (int row = 0; row < f.rows(); ++row)
            s.cells.push_back(f.cell(c, row).type * 1000 + f.cell(c, row).code);
        s.symbols.push_back(f.symbol_count(c));
    }
    for (size_t l = 0; l < f.line_count(); ++l) s.lines.push_back(f.line_payout(l));
    // The fast path lists lines in its own order; sorting makes the comparison independent of it.
    std::sort(s.lines.begin(), s.lines.end(), std::greater<int64_t>());
    return s;
}

// Spins both paths on two copies of one stream; every fourth spin is a free spin.
void expect_agreement(const korvel::engine& e, uint64_t seed, uint64_t spins) {
    std::string why;
    // A failed assertion leaves this function only, so a caller that should stop has to ask for
    // it.
    ASSERT_TRUE(korvel::fast_engine::supports(e, why)) << why;
    korvel::fast_engine fast(e);
    korvel::nrand48_source reference_stream(seed), fast_stream(seed);
    for (uint64_t i = 0; i < spins; ++i) {
        // Spins 3, 7, 11 and so on are of type 3, the others of type 1. Bets run from 1 to 7, and
        // as 4 and 7 share no factor, each bet meets both types within 28 spins.
        const int type = i % 4 == 3 ? 3 : 1;
        const int64_t bet = 1 + static_cast<int64_t>(i % 7);
        Seen expected;
        {
            // Installed for this block alone, so the reference stream is out again before the fast
            // stream goes in.
            korvel::scoped_random_source installed(reference_stream);
            expected = seen(e.spin(bet, type));
        }
        korvel::scoped_random_source installed(fast_stream);
        // The spin is an argument and so is finished before seen reads the window from the same
        // engine.
        const Seen actual = seen(fast, fast.spin(bet, type), e);
        ASSERT_EQ(actual, expected) << "spin " << i << " of seed " << seed;
    }
    // One more draw from each: streams that had been advanced by different amounts would almost
    // surely give different numbers here.
    EXPECT_EQ(reference_stream.next(), fast_stream.next()) << "both paths drew as many numbers";
}

class FastEngineAgreement : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(FastEngineAgreement, SameSpinsAsTheReferenceAtEveryLevel) {
    const int machine = GetParam();
    const std::vector<int> levels = machine == 0 ? std::vector<int>{1} : std::vector<int>{1, 5, 10, 15, 20};
    // The count is shared among levels and the two seeds: 120000 gives 12000 spins for each of
    // five levels and seed, and 60000 for machine 0, which has one level.
    const uint64_t each = spins_per_machine() / (levels.size() * 2);
    for (int level : levels) {
        const korvel::engine e = configured(machine, level);
        for (const uint64_t seed : {uint64_t{1}, uint64_t{0x5eed0000} + static_cast<uint64_t>(level)}) {
            SCOPED_TRACE("level " + std::to_string(level));
            expect_agreement(e, seed, each);
            // Stops at the first disagreement, as the assertion inside the helper does not end
            // this test.
            if (HasFatalFailure()) return;
        }
    }
}

// Range leaves out its end, hence the one added to include the last machine.
INSTANTIATE_TEST_SUITE_P(EveryMachine, FastEngineAgreement,
                         ::testing::Range(korvel::machine_rules::lobby_machine,
                                          korvel::machine_rules::last_machine + 1));

// Rules no shipped machine has: two wild codes, equal multiples, a row below the reels, a three-cell
// symbol, a two-cell special, a special without a limit, and no chance table.
TEST(FastEngineAgreementOdd, RulesOutsideTheShippedMachines) {
    korvel::engine e;
    korvel::nrand48_source shuffle(5);
    {
        korvel::scoped_random_source installed(shuffle);
        for (const char* line : {"0,0,0,0,0", "1,1,1,1,1", "2,2,2,2,2", "3,3,3,3,3", "0,1,9,1,0", "3,2,1"})
            korvel::parser::prepare_paylines(e.parser, line);
        korvel::spinner::prepare(e.spinner, "1,2,3,4,5,6,7,8", "1,1,1,2,2,1,3,3", "1,2,1,1,1,3,1,2",
                                 "20,10,20,4,3,5,2,2", 4, 5);
        // Code 7 gets a limit here and code 8 does not, which covers the special without one.
        korvel::spinner::prepare_specials_limits(e.spinner, "7", "3");
    }
    // Three and four of code 1 both pay 5, so two rules tie.
    korvel::parser::prepare_combs(e.parser, 1, 1, "2,3,4,5", "2,5,5,20");
    korvel::parser::prepare_combs(e.parser, 3, 1, "3,4,5", "5,9,30");
    korvel::parser::prepare_combs(e.parser, 2, 1, "3,5", "4,40");
    korvel::parser::prepare_combs(e.parser, 4, 2, "3,5", "5,50");
    korvel::parser::prepare_combs(e.parser, 5, 2, "2,5", "4,80");
    // Six of a kind cannot come up on five columns, so the 99 must never be paid.
    korvel::parser::prepare_combs(e.parser, 6, 1, "1,6", "1,99");
    korvel::parser::prepare_wicombs(e.parser, 7, 3, "0,1,2", "0,1,2");
    korvel::parser::prepare_wicombs(e.parser, 8, 3, "1", "1");
    korvel::parser::prepare_wicombs(e.parser, 6, 1, "2", "2");
    expect_agreement(e, 99, spins_per_machine() / 4);
}

TEST(FastEngineSupport, RefusesWhatTheGridCannotHold) {
    korvel::engine empty;
    std::string why;
    EXPECT_FALSE(korvel::fast_engine::supports(empty, why));
    EXPECT_NE(why.find("reels"), std::string::npos);
    korvel::engine flat = configured(1, 1);
    EXPECT_TRUE(korvel::fast_engine::supports(flat, why));
    // Changed in the pool alone, so the check has to look at the pool and not just at the list of
    // symbols.
    flat.spinner.normal_pool[3].pc = 0;
    EXPECT_FALSE(korvel::fast_engine::supports(flat, why));
    EXPECT_NE(why.find("cells high"), std::string::npos);
}

// Any other source: a generator of another type, which the fast path must draw through its interface.
class other_stream : public korvel::random_source {
  public:
    explicit other_stream(uint64_t seed) : _state(seed) {}
    // A xorshift step. Zero would stay zero, so the seed must not be 0. The shift by 33 leaves 31
    // bits, the same range of non-negative numbers that nrand48 gives.
    long next() override {
        _state ^= _state << 13;
        _state ^= _state >> 7;
        _state ^= _state << 17;
        return static_cast<long>(_state >> 33);
    }

  private:
    uint64_t _state;
};

TEST(FastEngineSource, AnyInstalledSourceIsDrawnInOrder) {
    const korvel::engine e = configured(5, 1);
    korvel::fast_engine fast(e);
    other_stream reference_stream(12345), fast_stream(12345);
    for (int i = 0; i < 2000; ++i) {
        Seen expected;
        {
            korvel::scoped_random_source installed(reference_stream);
            expected = seen(e.spin(10, 1));
        }
        korvel::scoped_random_source installed(fast_stream);
        ASSERT_EQ(seen(fast, fast.spin(10, 1), e), expected) << "spin " << i;
    }
    EXPECT_EQ(fast_stream.next(), reference_stream.next());
}
