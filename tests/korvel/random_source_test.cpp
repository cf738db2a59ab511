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
    srand48(77);
    EXPECT_EQ(korvel::random_source::current().next(), expected_first);
    EXPECT_EQ(korvel::random_source::below(1000), static_cast<int>(expected_second % 1000));
}

TEST(RandomSource, OwnStreamIsNrand48WithItsOwnState) {
    unsigned short state[3] = {0x1234, 0x5678, 0x9abc};
    korvel::nrand48_source source(0x9abc56781234ULL);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(source.next(), nrand48(state));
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
            other.join();
            EXPECT_EQ(seen_elsewhere, before);
        }
        EXPECT_EQ(&korvel::random_source::current(), &outer);
    }
    EXPECT_EQ(&korvel::random_source::current(), before);
}
