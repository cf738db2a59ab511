/*
 * Counts how many of the 2^31 equally likely raw values leave remainder k, so below(1, 3) is
 * 715827883 / 2^31.
 */
#include "DrawOdds.h"

namespace slotsim {

namespace {
constexpr double kValues = 2147483648.0;  // 2^31
constexpr long long kLargest = 2147483647;
}  // namespace

double DrawOdds::below(int k, int n) {
    if (n <= 0 || k < 0 || k >= n) return 0.0;
    return static_cast<double>((kLargest - k) / n + 1) / kValues;
}

double DrawOdds::atMost(int k, int n) {
    if (k < 0 || n <= 0) return 0.0;
    // Exactly 1, without the rounding a full sum could leave.
    if (k >= n - 1) return 1.0;
    double sum = 0;
    for (int i = 0; i <= k; ++i) sum += below(i, n);
    return sum;
}

}  // namespace slotsim
