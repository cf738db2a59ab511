/*
 * Checks where random numbers come from: the C library's shared lrand48 by default, a separate
 * stream with its own state, or whichever source is installed for a scope.
 * random_source::current() is the point all of these go through, and the scope guard changes its
 * answer for one thread until the guard is destroyed.
 */
#include "korvel/random_source.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "korvel/nrand48_source.h"
#include "korvel/scoped_random_source.h"

TEST(RandomSource, DefaultIsTheProcessWideLrand48) {
    srand48(77);
    const long expected_first = lrand48();
    const long expected_second = lrand48();
    // Seeding again replays the two values just read. next() uses up the first, so below(1000)
    // must be the second modulo 1000.
    srand48(77);
    EXPECT_EQ(korvel::random_source::current().next(), expected_first);
    EXPECT_EQ(korvel::random_source::below(1000), static_cast<int>(expected_second % 1000));
}

TEST(RandomSource, OwnStreamIsNrand48WithItsOwnState) {
    // Its own step must give the C library's values, from any state, over long runs.
    for (const uint64_t seed : {0x9abc56781234ULL, 0ULL, 1ULL, 0xffffffffffffULL, 0x123456789abcdefULL}) {
        // nrand48 takes its 48-bit state as three 16-bit words, lowest first, and advances it in
        // place. The last seed is longer than 48 bits, so only 0x456789abcdef of it counts.
        unsigned short state[3] = {static_cast<unsigned short>(seed & 0xffff),
                                   static_cast<unsigned short>((seed >> 16) & 0xffff),
                                   static_cast<unsigned short>((seed >> 32) & 0xffff)};
        korvel::nrand48_source source(seed);
        for (int i = 0; i < 100000; ++i) ASSERT_EQ(source.next(), nrand48(state)) << seed << " draw " << i;
    }
}

TEST(RandomSource, ScopedSourceIsRestoredAndStaysOnItsThread) {
    korvel::nrand48_source outer(1), inner(2);
    korvel::random_source* before = &korvel::random_source::current();
    {
        korvel::scoped_random_source a(outer);
        EXPECT_EQ(&korvel::random_source::current(), &outer);
        {
            korvel::scoped_random_source b(inner);
            EXPECT_EQ(&korvel::random_source::current(), &inner);
            korvel::random_source* seen_elsewhere = nullptr;
            std::thread other([&seen_elsewhere] { seen_elsewhere = &korvel::random_source::current(); });
            // Joining first makes the other thread's write visible before the pointer is compared.
            // That thread sees the default source although two guards are active here.
            other.join();
            EXPECT_EQ(seen_elsewhere, before);
        }
        EXPECT_EQ(&korvel::random_source::current(), &outer);
    }
    EXPECT_EQ(&korvel::random_source::current(), before);
}
