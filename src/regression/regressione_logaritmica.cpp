/*
 * Fits Y = A + B * ln(X) as the least-squares line of Y against ln X. One pass sums ln X, its
 * square, Y * ln X and Y. B is the centred cross sum over the centred square sum in ln X, A
 * follows from the means, and residuals are measured against Y in its own scale.
 */
#include "regression/regressione_logaritmica.h"

#include <cmath>

#include "table/numbers.h"

namespace velmora {

TRegressioneLogaritmica::TRegressioneLogaritmica(TMenuGEN& menu_)
    : SimpleRegressionWindow(menu_, "TRegressioneLogaritmica", "Regressione Logaritmica", 960, "Logarithmic regression",
                             "RegLN_")
{
    declareControls();
}

void TRegressioneLogaritmica::Analisi_IMGClick()
{
    const Run run = startRun();
    if (!readPairs(run, Positive::X)) return;

    double s1 = 0, s2 = 0, s3 = 0, sy = 0;
    const bool completed = sumPass(run, [&](double x, double y) {
        const double lx = std::log(x);
        s1 += lx;
        s2 += lx * lx;
        s3 += y * lx;
        sy += y;
    });
    const int n = run.n;
    const double lnXMean = s1 / n;
    const double yMean = sy / n;
    if (!completed) return;

    // Example: x = 1 and e with y = 2 and 5 give s1 = 1, s2 = 1, s3 = 5 and yMean = 3.5, so b = (5
    // - 3.5) / (1 - 0.5) = 3 and a = 3.5 - 1.5 = 2, and the curve passes through both points.
    const double b = (s3 - yMean * s1) / (s2 - lnXMean * s1);
    const double a = yMean - b * lnXMean;
    const auto f = [a, b](double x) { return a + b * std::log(x); };
    const Residuals r = residuals(run, f, yMean);
    const int d = run.digits;
    std::vector<Row> rows{{"Sum Ln(X)", formatValue(s1, d)},
                                    {"Sum Ln(X)^2", formatValue(s2, d)},
                                    {"Sum Y * Ln(X)", formatValue(s3, d)},
                                    {"Average Y", formatValue(yMean, d)},
                                    {"Average Ln(X)", formatValue(lnXMean, d)},
                                    {"Count", IntToStr(n)}};
    appendFitRows(rows, a, b, r, d);
    showFit(run, {.rows = std::move(rows),
                  .header0 = "Logarithmic Regression",
                  .header1 = "Y = A + B * Ln(X)",
                  .chartPrefix = "Logarithmic Regression - ",
                  .f = f});
    A = a;
    B = b;
}

}  // namespace velmora
