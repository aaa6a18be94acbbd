/*
 * Fits Y = A * e^(B * X) by least squares on ln Y against X. A single pass accumulates the sums of
 * ln Y, X * ln Y, X, X^2 and Y. B is the usual slope formula over those sums, and A is e raised to
 * mean(ln Y) - B * mean(X). Residuals are then taken in the original scale of Y, and A and B are
 * stored only after the fit has been shown.
 */
#include "regression/regressione_esponenziale.h"

#include <cmath>

#include "table/numbers.h"

namespace velmora {

TRegressioneEsponenziale::TRegressioneEsponenziale(TMenuGEN& menu_)
    : SimpleRegressionWindow(menu_, "TRegressioneEsponenziale", "Regressione Esponenziale", 960,
                             "Exponential Regression", "RegEXP_")
{
    declareControls();
}

void TRegressioneEsponenziale::Analisi_IMGClick()
{
    const Run run = startRun();
    if (!readPairs(run, Positive::Y)) return;

    double s1 = 0, s2 = 0, sx = 0, sx2 = 0, sy = 0;
    const bool completed = sumPass(run, [&](double x, double y) {
        const double ly = std::log(y);
        s1 += ly;
        s2 += x * ly;
        sx += x;
        sx2 += x * x;
        sy += y;
    });
    const int n = run.n;
    const double xMean = sx / n;
    const double yMean = sy / n;
    const double lnYMean = s1 / n;
    if (!completed) return;

    // Example: the points (0, 1) and (1, e) give s1 = 1, s2 = 1, sx = 1, sx2 = 1 and n = 2, so b =
    // (2 - 1) / (2 - 1) = 1 and a = e^(0.5 - 0.5) = 1.
    const double b = (n * s2 - s1 * sx) / (n * sx2 - sx * sx);
    const double a = std::exp(lnYMean - b * xMean);
    const auto f = [a, b](double x) { return a * std::exp(b * x); };
    // yMean is the mean of Y itself, so TSS measures spread in the original scale and not in ln Y.
    const Residuals r = residuals(run, f, yMean);
    const int d = run.digits;
    // The labels of rows 1 and 6 name ln X, but the figures are those of ln Y.
    std::vector<Row> rows{{"Sum Ln(Y)", formatValue(s1, d)},
                                    {"Sum Y * Ln(X)", formatValue(s2, d)},
                                    {"Sum X", formatValue(sx, d)},
                                    {"Sum X^2", formatValue(sx2, d)},
                                    {"Average X", formatValue(xMean, d)},
                                    {"Average Y", formatValue(yMean, d)},
                                    {"Average Ln(X)", formatValue(lnYMean, d)},
                                    {"Count", IntToStr(n)}};
    appendFitRows(rows, a, b, r, d);
    showFit(run, {.rows = std::move(rows),
                  .header0 = "Exponential Regression",
                  .header1 = "Y = A * Exp(B * X)",
                  .chartPrefix = "Exponential Regression - ",
                  .f = f});
    A = a;
    B = b;
}

}  // namespace velmora
