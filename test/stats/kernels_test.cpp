// The numeric kernels against reference data: NIST's certified univariate
// statistics (NIST StRD files, public domain, copied unchanged into nist/),
// and closed forms of the densities at chosen points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/failures.h"
#include "controls/fpcheck.h"
#include "stats/correlogram.h"
#include "stats/densities.h"
#include "stats/moments.h"

namespace velmora {
namespace {

// A NIST univariate file: the certified values from its header, the data
// from line 61 on.
struct NistUnivariate {
    double mean = 0, standardDeviation = 0, lag1 = 0;
    std::vector<double> y;
};

// The value after `key` on the line that starts with `line`.
double certified(const std::string& text, const std::string& line, const std::string& key)
{
    const std::size_t at = text.find(key, text.find(line));
    if (at == std::string::npos) throw std::runtime_error("no certified " + line);
    return std::stod(text.substr(at + key.size()));
}

NistUnivariate readNist(const std::string& name)
{
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/test/stats/nist/" + name + ".dat", std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    NistUnivariate d;
    d.mean = certified(text, "Sample Mean", "ybar:");
    d.standardDeviation = certified(text, "Sample Standard Deviation", "s:");
    d.lag1 = certified(text, "Sample Autocorrelation", "r(1):");
    std::istringstream lines(text);
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n) {
        if (n >= 61 && line.find_first_of("0123456789") != std::string::npos) d.y.push_back(std::stod(line));
    }
    return d;
}

// Relative tolerances: the two-pass mean and deviation keep about 13 digits
// on these sets (NumAcc4's values differ only in their eighth digit), the
// lag-1 sums a few less.
constexpr double meanTolerance = 1e-13;
constexpr double deviationTolerance = 1e-8;
constexpr double lagTolerance = 1e-7;

TEST(Moments, NistUnivariateSets)
{
    for (const char* name : {"PiDigits", "Lottery", "Lew", "Mavro", "Michelso", "NumAcc1", "NumAcc2", "NumAcc3", "NumAcc4"}) {
        const NistUnivariate d = readNist(name);
        ASSERT_FALSE(d.y.empty()) << name;
        std::vector<double> sorted = d.y;
        std::sort(sorted.begin(), sorted.end());
        const int n = static_cast<int>(sorted.size());
        const stats::Moments m = stats::momentsOfSorted(sorted.data(), n);
        EXPECT_EQ(m.count, n);
        EXPECT_NEAR(m.mean, d.mean, meanTolerance * std::fabs(d.mean)) << name;
        EXPECT_NEAR(m.standardDeviation, d.standardDeviation, deviationTolerance * d.standardDeviation) << name;
        EXPECT_NEAR(m.variance, d.standardDeviation * d.standardDeviation,
                    2 * deviationTolerance * d.standardDeviation * d.standardDeviation)
            << name;
        EXPECT_EQ(m.min, sorted.front()) << name;
        EXPECT_EQ(m.max, sorted.back()) << name;

        // NIST's lag-1 coefficient divides by the squares over every row;
        // the program's sums for lag k start at row k, so lag 0 gives
        // that whole denominator.
        const stats::CorrelogramSums lag1 = stats::correlogramSums(d.y.data(), n, m.mean, 1);
        const stats::CorrelogramSums all = stats::correlogramSums(d.y.data(), n, m.mean, 0);
        EXPECT_NEAR(lag1.numerator / all.denominator, d.lag1, lagTolerance) << name;
    }
}

TEST(Moments, SmallColumnsByHand)
{
    // 1 2 3 4 10: mean 4, squares 9+4+1+0+36 = 50, variance 12.5; z = d/sqrt(12.5),
    // cubes (-27-8-1+0+216)/12.5^1.5, fourths (81+16+1+0+1296)/156.25.
    const double five[] = {1, 2, 3, 4, 10};
    const stats::Moments m = stats::momentsOfSorted(five, 5);
    EXPECT_EQ(m.mean, 4);
    EXPECT_EQ(m.median, 3);
    EXPECT_EQ(m.variance, 12.5);
    const stats::Shape s = stats::shapeOfSorted(five, 5, m.mean, m.standardDeviation);
    EXPECT_NEAR(s.skewness, 180 / std::pow(12.5, 1.5) / 5, 1e-15);
    EXPECT_NEAR(s.kurtosis, 1394 / 156.25 / 5 - 3, 1e-14);

    const double even[] = {1, 2, 4, 8};
    EXPECT_EQ(stats::momentsOfSorted(even, 4).median, 3);

    // One value: no spread, quietly.
    fp::clear();
    const double one[] = {7};
    const stats::Moments single = stats::momentsOfSorted(one, 1);
    EXPECT_EQ(single.mean, 7);
    EXPECT_TRUE(std::isnan(single.variance));
    EXPECT_TRUE(std::isnan(stats::shapeOfSorted(one, 1, single.mean, single.standardDeviation).kurtosis));
    EXPECT_NO_THROW(fp::check());

    // No values: nothing is read, the mean is 0/0.
    const stats::Moments none = stats::momentsOfSorted(nullptr, 0);
    EXPECT_TRUE(std::isnan(none.mean) && std::isnan(none.median) && std::isnan(none.variance));
    EXPECT_THROW(fp::check(), MathError);

    // The extremes start from +-1e12, so values beyond never replace them.
    const double huge[] = {2e12, 3e12};
    const stats::Moments beyond = stats::momentsOfSorted(huge, 2);
    EXPECT_EQ(beyond.min, 1e12);
    EXPECT_EQ(beyond.max, 3e12);

    // A constant column has no shape either, and raises no flag for it.
    const double constant[] = {5, 5, 5};
    const stats::Shape flat = stats::shapeOfSorted(constant, 3, 5, 0);
    EXPECT_TRUE(std::isnan(flat.skewness) && std::isnan(flat.kurtosis));
    EXPECT_NO_THROW(fp::check());
}

TEST(Correlogram, SumsRunFromTheLag)
{
    // 1..8, mean 4.5: lag 1 gives 26.25 / 29.75, lag 2 11.5 / 23.5.
    const double y[] = {1, 2, 3, 4, 5, 6, 7, 8};
    const stats::CorrelogramSums one = stats::correlogramSums(y, 8, 4.5, 1);
    EXPECT_EQ(one.numerator, 26.25);
    EXPECT_EQ(one.denominator, 29.75);
    const stats::CorrelogramSums two = stats::correlogramSums(y, 8, 4.5, 2);
    EXPECT_EQ(two.numerator, 11.5);
    EXPECT_EQ(two.denominator, 23.5);
    const stats::CorrelogramSums none = stats::correlogramSums(y, 8, 4.5, 8);
    EXPECT_EQ(none.numerator, 0);
    EXPECT_EQ(none.denominator, 0);
}

constexpr double densityTolerance = 1e-15;

TEST(Densities, ClosedFormsAtChosenPoints)
{
    const double pi = 3.14159265358979323846;
    // The program's 2 pi carries 15 digits, so the normal peak agrees to about 1e-15.
    EXPECT_NEAR(stats::normalDensity(3, 3, 2.5), 1 / std::sqrt(2 * pi * 2.5), 1e-14);
    EXPECT_NEAR(stats::normalDensity(5, 3, 4), stats::normalDensity(1, 3, 4), densityTolerance);
    EXPECT_NEAR(stats::normalDensity(5, 3, 4) / stats::normalDensity(3, 3, 4), std::exp(-0.5), densityTolerance);

    // Rayleigh with V = 4 at x = 2: (2/4) e^(-1/2); F = 1 - e^(-1/2). Odd in x.
    EXPECT_NEAR(stats::rayleighDensity(2, 4), 0.5 * std::exp(-0.5), densityTolerance);
    EXPECT_NEAR(stats::rayleighCumulative(2, 4), 1 - std::exp(-0.5), densityTolerance);
    EXPECT_EQ(stats::rayleighDensity(-2, 4), -stats::rayleighDensity(2, 4));
    EXPECT_EQ(stats::rayleighCumulative(-2, 4), stats::rayleighCumulative(2, 4));

    // Weibull: k = 1, lambda = 1 is e^-x; the default k = 1.5 at 1 is 1.5/e;
    // k = 2 is the Rayleigh density with lambda^2 = 2V.
    for (double x : {0.0, 0.5, 1.0, 3.0}) {
        EXPECT_NEAR(stats::weibullDensity(x, 1, 1), std::exp(-x), densityTolerance) << x;
        EXPECT_NEAR(stats::weibullCumulative(x, 1, 1), 1 - std::exp(-x), densityTolerance) << x;
        EXPECT_NEAR(stats::weibullDensity(x, 2, std::sqrt(2 * 3.0)), stats::rayleighDensity(x, 3), densityTolerance) << x;
    }
    EXPECT_NEAR(stats::weibullDensity(1, 1.5, 1), 1.5 * std::exp(-1.0), densityTolerance);
}

TEST(Densities, WeibullFaultsAreFailures)
{
    const struct {
        double x, k, lambda;
        const char* message;
    } cases[] = {
        {1, 1.5, 0, "Floating point division by zero"},   // a zero scale
        {-1, 1.5, 1, "Invalid floating point operation"},  // a negative value, fractional exponent
        {1, 1.5, -1, "Invalid floating point operation"},  // a negative scale, fractional exponent
        {0, 0.5, 1, "Floating point division by zero"},    // 0 with a shape below 1
    };
    for (const auto& c : cases) {
        try {
            stats::weibullDensity(c.x, c.k, c.lambda);
            ADD_FAILURE() << "no failure for " << c.x << ' ' << c.k << ' ' << c.lambda;
        } catch (const MathError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(FloatingPointSection, ReportsWhatTheCallerLeftPending)
{
    fp::clear();
    volatile double zero = 0.0;
    volatile double q = 1.0 / zero;  // raised, not yet checked
    (void)q;
    EXPECT_THROW(fp::Section{}, MathError);
    // Checking cleared it: a new section starts clean.
    EXPECT_NO_THROW(fp::Section{});
}

}  // namespace
}  // namespace velmora
