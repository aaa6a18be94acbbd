/*
 * Checks the polynomial least-squares helpers against hand-worked and certified results: integer
 * powers, evaluation from the constant term up, the assembled normal equations, and whole fits.
 * The normal-equations test also records the row indices passed to the callback. Fits are checked
 * first on noise-free quadratic data, then on two NIST sets.
 */
#include "stats/polynomial_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "test_tables.h"

namespace velmora::stats {
namespace {

// Covers zero exponents ((-2)^0 and 0^0 both give 1), odd powers of negatives keeping their sign,
// and a fractional base; EXPECT_EQ can demand exact equality because every product here is exactly
// representable.
TEST(PolynomialFit, IntegerPowerBySquaring)
{
    struct Case {
        double x;
        unsigned e;
        double expected;
    };
    const Case cases[] = {{2, 10, 1024}, {-3, 3, -27}, {0, 0, 1}, {0, 5, 0}, {1.5, 2, 2.25}, {-2, 0, 1}, {-1, 7, -1}};
    for (const Case& c : cases) EXPECT_EQ(integerPower(c.x, c.e), c.expected) << c.x << "^" << c.e;
}

// Coefficients run from the constant up: 1 + 2*2 - 3*2^2 = -7. A single coefficient is the value
// at any x, even 1e300.
TEST(PolynomialFit, ValueFromTheConstantUp)
{
    EXPECT_EQ(polynomialValue(std::vector<double>{1, 2, -3}, 2), -7);
    EXPECT_EQ(polynomialValue(std::vector<double>{5}, 1e300), 5);
}

// For degree 2 the matrix is 3x3, stored row by row, with entry (i, j) the sum of x^(i+j), so the
// top-left corner is the point count 3. The callback must see each data row index once, in order.
TEST(PolynomialFit, NormalEquationsWithTheCountInTheCorner)
{
    const std::vector<double> x{1, 2, 3}, y{2, 4, 7};
    std::vector<unsigned> rows;
    const NormalEquations eq = polynomialNormalEquations(x, y, 2, [&](unsigned i) { rows.push_back(i); });
    // Sums of x^0..x^4 are 3, 6, 14, 36, 98; of x^i y: 13, 31, 81 (by hand).
    EXPECT_EQ(eq.matrix, (std::vector<double>{3, 6, 14, 6, 14, 36, 14, 36, 98}));
    EXPECT_EQ(eq.rhs, (std::vector<double>{13, 31, 81}));
    EXPECT_EQ(rows, (std::vector<unsigned>{0, 1, 2}));
}

// Six noise-free points of 1 + 2v - 3v^2 from v = -2 to 3, more than the three unknowns, so the
// least-squares fit must return the generating coefficients up to rounding.
TEST(PolynomialFit, ExactQuadraticIsRecovered)
{
    std::vector<double> x, y;
    for (int v = -2; v <= 3; ++v) {
        x.push_back(v);
        y.push_back(1 + 2 * v - 3 * v * v);
    }
    const std::vector<double> c = fitPolynomial(x, y, 2);
    ASSERT_EQ(c.size(), 3u);
    EXPECT_NEAR(c[0], 1, 1e-9);
    EXPECT_NEAR(c[1], 2, 1e-9);
    EXPECT_NEAR(c[2], -3, 1e-9);
}

// NIST StRD certified values. Without row exchanges and through the normal
// equations the accuracy is that of the squared condition number, hence
// the tolerances.
TEST(PolynomialFit, NistPontiusQuadratic)
{
    // readXYColumns drops one header line, then reads whitespace-separated pairs until the first
    // one that fails.
    const auto [x, y] = testing::readXYColumns(std::string(VELMORA_SOURCE_DIR) + "/test/stats/data/pontius.tsv");
    ASSERT_EQ(x.size(), 40u);
    const std::vector<double> c = fitPolynomial(x, y, 2);
    // The coefficients span about eleven orders of magnitude, so each is compared relative to its
    // own size.
    const double certified[] = {0.673565789473684E-03, 0.732059160401003E-06, -0.316081871345029E-14};
    constexpr double relativeTolerance = 1e-6;
    for (int q = 0; q < 3; ++q) EXPECT_NEAR(c[q], certified[q], std::fabs(certified[q]) * relativeTolerance) << q;
}

// The data is generated rather than read. At x = 20 the x^5 term is 3.2e6 against a constant of 1,
// so one absolute tolerance on every coefficient tests the degree-5 solve.
TEST(PolynomialFit, NistWampler1Quintic)
{
    // y = 1 + x + x^2 + x^3 + x^4 + x^5 at x = 0 ... 20; every coefficient 1.
    std::vector<double> x, y;
    for (int v = 0; v <= 20; ++v) {
        x.push_back(v);
        y.push_back(1.0 + v + v * v + std::pow(v, 3) + std::pow(v, 4) + std::pow(v, 5));
    }
    const std::vector<double> c = fitPolynomial(x, y, 5);
    constexpr double tolerance = 1e-4;
    for (int q = 0; q <= 5; ++q) EXPECT_NEAR(c[q], 1.0, tolerance) << q;
}

}  // namespace
}  // namespace velmora::stats
