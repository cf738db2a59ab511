/*
 * Checks that the clock reads an injected source afresh on each call and goes back to system time
 * afterwards.
 */
#include "stage/base/Clock.h"

#include <gtest/gtest.h>

namespace {

TEST(Clock, AnInjectedSourceReplacesTheWallClockUntilRemoved) {
    double fake = 1000.5;
    stage::Clock::setSource([&fake] { return fake; });
    EXPECT_EQ(stage::Clock::now(), 1000.5);
    fake = 2000.0;
    EXPECT_EQ(stage::Clock::now(), 2000.0);
    // The source refers to the local variable, so it must be dropped before this test returns.
    stage::Clock::useSystemClock();
    EXPECT_NEAR(stage::Clock::now(), stage::Clock::systemNow(), 1.0);
    EXPECT_GT(stage::Clock::now(), 1.6e9);  // seconds since the epoch
}

}  // namespace
