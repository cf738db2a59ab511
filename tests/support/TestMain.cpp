#include <gtest/gtest.h>

#include "tests/support/ErrorLines.h"

// The main of every test executable: gtest with the unexpected-error-line check.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::installErrorLineCheck();
    return RUN_ALL_TESTS();
}
