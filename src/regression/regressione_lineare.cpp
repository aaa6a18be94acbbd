/*
 * Fits the least-squares line Y = A + B * X. fitLine() takes the means ready-made, derives the
 * slope from the population variance and covariance (both divided by n), and then sums the
 * residual and total squares. The click handler tracks the X range while it sums for the means, so
 * the line can be drawn between its end points, and it keeps that range with the coefficients once
 * the fit has been shown. exportLines() adds those end points to the chart's exported data.
 */
#include "regression/regressione_lineare.h"

#include "controls/fpcheck.h"
#include "stats/moments.h"
#include "table/numbers.h"

namespace velmora {

// Example: x = 1, 2, 3 and y = 2, 4, 6 give means 2 and 4, varX = 2/3 and cov = 4/3, so b = 2 and
// a = 0; RSS = 0 and TSS = 8, so rFit = 1. The first check runs before the residual pass, so a
// zero varX fails before any residual is summed.
LinearFit fitLine(const double* x, const double* y, int n, double xMean, double yMean)
{
    LinearFit f;
    fp::Section section;
    double varX = 0, cov = 0;
    for (int i = 0; i < n; ++i) {
        const double dx = x[i] - xMean;
        varX += dx * dx;
        cov += dx * (y[i] - yMean);
    }
    f.varX = varX / n;
    f.cov = cov / n;
    f.b = f.cov / f.varX;
    f.a = yMean - f.b * xMean;
    section.check();
    for (int i = 0; i < n; ++i) {
        const double r = y[i] - (f.a + f.b * x[i]);
        const double d = y[i] - yMean;
        f.rss += r * r;
        f.tss += d * d;
    }
    f.rFit = 1 - f.rss / f.tss;
    section.check();
    return f;
}

TRegressioneLineare::TRegressioneLineare(TMenuGEN& menu_)
    : SimpleRegressionWindow(menu_, "TRegressioneLineare", "Regressione Lineare", 960, "Linear Regression", "RegLIN_")
{
    declareControls();
}

void TRegressioneLineare::Analisi_IMGClick()
{
    const Run run = startRun();
    if (!readPairs(run)) return;

    // The range starts inverted at the extremes, so the first pair sets both bounds.
    Min = stats::extremeStart;
    Max = -stats::extremeStart;
    double sx = 0, sy = 0;
    const bool completed = sumPass(run, [&](double x, double y) {
        sx += x;
        sy += y;
        if (x < Min) Min = x;
        if (x > Max) Max = x;
    });
    // The means are computed before the completion test but used only after it.
    const double xMean = sx / run.n;
    const double yMean = sy / run.n;
    if (!completed) return;
    fp::check();

    const LinearFit fit = fitLine(ValoriX.data(), ValoriY.data(), run.n, xMean, yMean);
    const int d = run.digits;
    std::vector<Row> rows{{"X Average", formatValue(xMean, d)},
                                    {"Y Average", formatValue(yMean, d)},
                                    {"X Variance", formatValue(fit.varX, d)},
                                    {"XY Covariance", formatValue(fit.cov, d)},
                                    {"Count", IntToStr(run.n)}};
    appendFitRows(rows, fit.a, fit.b, {fit.rss, fit.tss, fit.rFit}, d);
    showFit(run, {.rows = std::move(rows),
                  .header0 = "Linear Regression",
                  .header1 = "Y = A + B * X",
                  .chartPrefix = "Linear Regression - ",
                  .f = [a = fit.a, b = fit.b](double x) { return a + b * x; },
                  // The line is drawn between its end points only.
                  .curveAt = {Min, Max}});
    A = fit.a;
    B = fit.b;
    lastMin_ = Min;
    lastMax_ = Max;
}

std::vector<std::string> TRegressioneLineare::exportLines() const
{
    const auto f = [this](double x) { return FloatToStr(lastFit().f(x)); };
    // The header names six tab-separated fields; lines are padded to at least three, and any
    // longer list is never shortened.
    std::vector<std::string> lines = fitLines("x\tf(x)\tF(x)\t\tx\tF(x)");
    // The end points of the line stand in the fourth and fifth fields of
    // lines 1 and 2; with a single drawn point line 2 holds only them.
    if (lines.size() < 3) lines.resize(3, "\t\t");
    // lastFit() and lastMin_/lastMax_ both belong to the last successful fit, so the end points
    // agree with the exported curve.
    lines[1] += "\t" + FloatToStr(lastMin_) + "\t" + f(lastMin_);
    lines[2] += "\t" + FloatToStr(lastMax_) + "\t" + f(lastMax_);
    return lines;
}

}  // namespace velmora
