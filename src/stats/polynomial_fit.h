#pragma once
// Least-squares polynomials through the normal equations: the polynomial
// regression window and the pictures of the information pages.
#include <cstddef>
#include <functional>
#include <span>
#include <vector>

namespace velmora::stats {

// x^e by repeated squaring: x^0 = 1, 0^e = 0 for e > 0, negative x allowed.
// An overflow leaves the floating-point flag for the caller to check.
double integerPower(double x, unsigned e);

// C0 + C1 x + ... + Cg x^g, the terms added from the constant up, each power
// by integerPower.
double polynomialValue(std::span<const double> c, double x);

// The normal equations of degree g over the pairs (x[k], y[k]): matrix[i][j]
// (row by row, (g+1) x (g+1)) is the sum of x^(i+j), with the count at [0][0];
// rhs[i] is the sum of x^i y.
struct NormalEquations {
    std::vector<double> matrix;
    std::vector<double> rhs;
};
// afterRow(i) runs once each row i of the matrix is complete (the window's
// progress step).
NormalEquations polynomialNormalEquations(std::span<const double> x, std::span<const double> y, unsigned g,
                                          const std::function<void(unsigned i)>& afterRow = {});

// The coefficients C0 ... Cg of the least-squares polynomial: the normal
// equations solved by the Gauss-Jordan inverse, as the window does.
std::vector<double> fitPolynomial(std::span<const double> x, std::span<const double> y, unsigned g);

}  // namespace velmora::stats
