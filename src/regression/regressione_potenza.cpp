/*
 * Fits Y = A * X^B by taking the least-squares line of ln Y against ln X: the base window reads
 * and sorts the pairs, one pass gathers the log sums, B comes out as the slope and A as e raised
 * to the intercept, and showFit publishes the table and curve before A and B are stored. Copy
 * leaves a cell empty where the table's x is not above 0.
 */
#include "regression/regressione_potenza.h"

#include <cmath>

#include "table/numbers.h"

namespace velmora {

TRegressionePotenza::TRegressionePotenza(TMenuGEN& menu_)
    : SimpleRegressionWindow(menu_, "TRegressionePotenza", "Regressione di potenza", 990, "Power Regression", "RegPOE_")
{
    AggiustaZeri_CHK.color = 0xFFFA8072;  // salmon
    AggiustaZeri_CHK.onChange = [this] { ArrotondaDato_CHKChange(); };
    declareControls();
    // At the right end of the command bar.
    declare(AggiustaZeri_CHK);
}

void TRegressionePotenza::Analisi_IMGClick()
{
    const Run run = startRun();
    // Both logarithms need values above 0; with FixZeri checked, a value <= 0 becomes 1e-15
    // instead of refusing the run.
    if (!readPairs(run, Positive::XAndY, AggiustaZeri_CHK.checked)) return;

    // The log sums give the slope; sy stays in plain Y because RSS and TSS are measured on Y
    // itself, not on ln Y.
    double s1 = 0, s2 = 0, s3 = 0, s4 = 0, sy = 0;
    const bool completed = sumPass(run, [&](double x, double y) {
        const double lx = std::log(x);
        const double ly = std::log(y);
        s1 += lx;
        s2 += ly;
        s3 += lx * lx;
        s4 += lx * ly;
        sy += y;
    });
    const int n = run.n;
    const double lnXMean = s1 / n;
    const double lnYMean = s2 / n;
    const double yMean = sy / n;
    // The means are taken before this test, but a stopped pass returns here, so nothing is shown
    // and A and B keep their old values.
    if (!completed) return;

    // Example: pairs (1, 2) and (e, 2e) give lx 0 and 1, so b = (2(1 + ln2) - (1 + 2 ln2)) / (2 -
    // 1) = 1, and a = exp(ln2 + 0.5 - 0.5) = 2.
    const double b = (n * s4 - s1 * s2) / (n * s3 - s1 * s1);
    const double a = std::exp(lnYMean - b * lnXMean);
    const auto f = [a, b](double x) { return a * std::pow(x, b); };
    const Residuals r = residuals(run, f, yMean);
    const int d = run.digits;
    std::vector<Row> rows{{"Sum Ln(X)", formatValue(s1, d)},
                                    {"Sum Ln(Y)", formatValue(s2, d)},
                                    {"Sum Ln(X)^2", formatValue(s3, d)},
                                    {"Sum Ln(X) * Ln(Y)", formatValue(s4, d)},
                                    {"Average Y", formatValue(yMean, d)},
                                    {"Average Ln(X)", formatValue(lnXMean, d)},
                                    {"Average Ln(Y)", formatValue(lnYMean, d)},
                                    {"Count", IntToStr(n)}};
    appendFitRows(rows, a, b, r, d);
    showFit(run, {.rows = std::move(rows),
                  .header0 = "Power Regression",
                  .header1 = "Y = A * X ^ B",
                  .chartPrefix = "Power Regression - ",
                  .f = f});
    A = a;
    B = b;
}

// The test uses the raw x of the data table, so a value that FixZeri raised during the run still
// gets an empty cell here.
std::string TRegressionePotenza::copiedCell(double x) const
{
    return x > 0 ? SimpleRegressionWindow::copiedCell(x) : std::string();
}

}  // namespace velmora
