#include "stats/log_relative_error.h"

#include <algorithm>
#include <cmath>

namespace velmora::stats {

double logRelativeError(double computed, double reference)
{
    if (std::isnan(computed)) return 0.0;
    if (computed == reference) return maxCorrectDigits;
    const double error = std::fabs(computed - reference);
    const double digits = -std::log10(reference == 0.0 ? error : error / std::fabs(reference));
    // An infinite computed value has an infinite error: no digit, not NAN.
    return std::isnan(digits) ? 0.0 : std::clamp(digits, 0.0, maxCorrectDigits);
}

}  // namespace velmora::stats
