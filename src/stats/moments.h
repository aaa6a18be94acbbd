#pragma once
// Moments of one column of values sorted ascending.
#include <cmath>
#include <limits>

namespace velmora::stats {

// The scans for the smallest and largest value start from these bounds
// rather than from the first value, so a column whose values all lie above
// 1e12 (or below -1e12) reports the bound as its minimum (maximum). The
// program has always shown that, and results must stay comparable. The
// scans for distinct values start their previous value at -extremeStart too,
// so a first value equal to it is not taken for a new one.
inline constexpr double extremeStart = 1e12;

struct Moments {
    int count = 0;
    double mean = 0.0;
    double median = 0.0;
    double min = extremeStart;
    double max = -extremeStart;
    // Sample variance (divided by n - 1) and its root; not-a-number for one value.
    double variance = 0.0;
    double standardDeviation = 0.0;
    // The mean of |v - mean|.
    double meanAbsoluteDeviation = 0.0;
};

// sorted[0..n-1] ascending (only the median needs the order), in two passes.
// `alsoEach` is called with every value, in order, in the first pass, so a
// caller gathers its own sums there instead of in a pass of its own.
// No values give a mean of 0/0 (the invalid-operation flag) and NAN for the
// rest. Plain arithmetic: a fault (an overflowing sum) raises the
// floating-point flags and leaves its measure INF or NAN, for the caller to
// check or show.
template <class EachValue>
Moments momentsOfSorted(const double* sorted, int n, EachValue&& alsoEach)
{
    Moments m;
    m.count = n;
    double sum = 0.0;
    for (int r = 0; r < n; ++r) {
        const double v = sorted[r];
        sum += v;
        if (m.min > v) m.min = v;
        if (v > m.max) m.max = v;
        alsoEach(v);
    }
    m.mean = sum / n;  // no values: 0/0, with its flag
    if (n < 1) m.median = std::numeric_limits<double>::quiet_NaN();
    else m.median = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;

    double squares = 0.0, absolute = 0.0;
    for (int r = 0; r < n; ++r) {
        const double d = sorted[r] - m.mean;
        squares += d * d;
        absolute += std::fabs(d);
    }
    m.meanAbsoluteDeviation = absolute / n;
    if (n < 2) {
        m.variance = m.standardDeviation = std::numeric_limits<double>::quiet_NaN();
    } else {
        m.variance = squares / (n - 1);
        m.standardDeviation = std::sqrt(m.variance);
    }
    return m;
}

inline Moments momentsOfSorted(const double* sorted, int n)
{
    return momentsOfSorted(sorted, n, [](double) {});
}

// The shape of sorted[0..n-1] (ascending): the mean of the cubes and of the
// fourth powers of (v - mean) / standardDeviation, the latter less 3.
// Not-a-number, quietly, for a constant column (its first and last values
// equal: an inexact mean leaves a deviation of a few ulps, not 0) or a
// deviation that is 0 or not a number (one value).
struct Shape {
    double skewness = 0.0;
    double kurtosis = 0.0;
};
Shape shapeOfSorted(const double* sorted, int n, double mean, double standardDeviation);

}  // namespace velmora::stats
