/*
 * Computes skewness and excess kurtosis of a sorted column from its standardized values. Example:
 * the values -1 and 1 with deviation √2 give z = ∓0.707, so the cubes cancel to 0 and the kurtosis
 * is 0.25 - 3 = -2.75.
 */
#include "stats/moments.h"

namespace velmora::stats {

Shape shapeOfSorted(const double* sorted, int n, double mean, double standardDeviation)
{
    // Quiet comparisons, so not-a-number raises no flag here.
    if (!std::isgreater(standardDeviation, 0.0) || sorted[0] == sorted[n - 1]) {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan};
    }
    double cubes = 0.0, fourths = 0.0;
    for (int r = 0; r < n; ++r) {
        const double z = (sorted[r] - mean) / standardDeviation;
        const double z2 = z * z;
        cubes += z2 * z;
        fourths += z2 * z2;
    }
    return {cubes / n, fourths / n - 3};
}

}  // namespace velmora::stats
