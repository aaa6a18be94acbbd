/*
 * Builds the normal equations of a least-squares polynomial from power sums of x, then solves them
 * by inverting the matrix in place with Gauss-Jordan and multiplying the inverse by the right-hand
 * side. integerPower supplies every power, so the matrix, the right-hand side and polynomialValue
 * all raise x the same way.
 */
#include "stats/polynomial_fit.h"

#include <cassert>

#include "stats/gauss_jordan.h"

namespace velmora::stats {

double integerPower(double x, unsigned e)
{
    double result = 1.0;
    while (e != 0) {
        if (e & 1U) result *= x;
        e >>= 1U;
        // The last squaring is skipped, so x^5 (e = 101 in binary) ends at x * x^4 without
        // computing x^8, which could overflow.
        if (e != 0) x *= x;
    }
    return result;
}

double polynomialValue(std::span<const double> c, double x)
{
    double p = c.empty() ? 0.0 : c[0];
    for (std::size_t j = 1; j < c.size(); ++j) p += c[j] * integerPower(x, static_cast<unsigned>(j));
    return p;
}

NormalEquations polynomialNormalEquations(std::span<const double> x, std::span<const double> y, unsigned g,
                                          const std::function<void(unsigned i)>& afterRow)
{
    assert(x.size() == y.size());
    const std::size_t m = g + 1;
    // matrix[i][j] depends on i + j only: each power sum is taken once, when
    // the first row that needs it is built, and gives the same value.
    std::vector<double> powerSums(2 * m - 1);
    powerSums[0] = static_cast<double>(x.size());  // the count stands at [0][0]
    const auto sumOfPowers = [&](unsigned e) {
        double s = 0;
        for (double v : x) s += integerPower(v, e);
        return s;
    };
    NormalEquations eq{std::vector<double>(m * m), std::vector<double>(m)};
    for (unsigned i = 0; i < m; ++i) {
        // Row 0 fills exponents 1 ... g, since [0] already holds the count, and each later row
        // adds only i + g. With g = 2: row 0 fills 1 and 2, row 1 fills 3, row 2 fills 4, which is
        // all 2m - 1 = 5 sums.
        for (unsigned e = i == 0 ? 1 : i + g; e <= i + g; ++e) powerSums[e] = sumOfPowers(e);
        for (unsigned j = 0; j < m; ++j) eq.matrix[i * m + j] = powerSums[i + j];
        double rhs = 0;
        for (std::size_t k = 0; k < x.size(); ++k) rhs += integerPower(x[k], i) * y[k];
        eq.rhs[i] = rhs;
        if (afterRow) afterRow(i);
    }
    return eq;
}

std::vector<double> fitPolynomial(std::span<const double> x, std::span<const double> y, unsigned g)
{
    NormalEquations eq = polynomialNormalEquations(x, y, g);
    // The matrix is replaced by its inverse, so eq.matrix no longer holds the sums after this
    // line.
    gaussJordanInvert(eq.matrix, g + 1);
    std::vector<double> c(g + 1);
    multiplyMatrixVector(eq.matrix, g + 1, eq.rhs, c);
    return c;
}

}  // namespace velmora::stats
