// Correct digits of a computed value, by hand: -log10 of the relative error
// (of the absolute error against 0), between 0 and 15.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "stats/log_relative_error.h"

namespace velmora::stats {
namespace {

TEST(LogRelativeError, DigitsSharedWithTheReference)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const struct {
        double computed, reference, digits;
    } cases[] = {
        {1.0, 1.0, 15},                    // equal: the cap
        {1.0000000000000002, 1.0, 15},     // 15.65 digits, capped
        {1.0001, 1.0, 4},                  // 1e-4 relative
        {-2.0000002, -2.0, 7},             // 1e-7 relative, signs alike
        {1829.1514646, 1829.15146461355, 11.13},  // Longley B6 cut short: 1.355e-8 / 1829.15
        {3e-9, 0.0, 8.52},                 // against 0: absolute, -log10(3e-9)
        {2.0, 1.0, 0},                     // 100 % off
        {-1.0, 1.0, 0},                    // 200 % off: no digit, not below 0
        {std::nan(""), 1.0, 0},
        {inf, 1.0, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(logRelativeError(c.computed, c.reference), c.digits, 0.005) << c.computed << " vs " << c.reference;
}

}  // namespace
}  // namespace velmora::stats
