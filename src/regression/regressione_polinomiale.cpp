/*
 * Fits a polynomial of a chosen degree g by building the (g + 1) x (g + 1) normal equations,
 * inverting their matrix with Gauss-Jordan elimination and multiplying the inverse by the
 * right-hand side to get the coefficients. The matrix, its inverse and the coefficients stay in
 * the window's members. The progress bar advances once per matrix row, and a stop request ends the
 * run before anything is shown. Coefficients are named by letters in spreadsheet column style.
 */
#include "regression/regressione_polinomiale.h"

#include "stats/gauss_jordan.h"
#include "stats/polynomial_fit.h"
#include "table/numbers.h"

namespace velmora {

// Single letters A..Z cover q from 0 to 25; beyond that come two letters, the first from q / 26
// and the second from q % 26. Example: q = 26 gives "AA", q = 27 gives "AB" and q = 100 gives
// "CW".
std::string coefficientName(int q)
{
    if (q <= 25) return std::string(1, static_cast<char>('A' + q));
    return {static_cast<char>('A' - 1 + q / 26), static_cast<char>('A' + q % 26)};
}

TRegressionePolinomiale::TRegressionePolinomiale(TMenuGEN& menu_)
    : SimpleRegressionWindow(menu_, "TRegressionePolinomiale", "Regressione Polinomiale", 990, "Polynomial Regression",
                             "RegPOL_")
{
    Grado_TXT.preferredWidth = 40;
    declareControls({&Grado_TXT});
}

// Returns -1 after showing the message for an out-of-range degree; the caller treats any negative
// value as a stop.
int TRegressionePolinomiale::readDegree()
{
    // Brought to the decimal separator and rounded as the digit count is.
    const int g = readWholeNumber(Grado_TXT);
    if (g < 0 || g > maxDegree) {
        platform.showMessage("Il grado deve essere compreso tra 0 e 100\r\nThe degree must be between 0 and 100");
        return -1;
    }
    return g;
}

void TRegressionePolinomiale::Analisi_IMGClick()
{
    const Run run = startRun();
    const int g = readDegree();
    // The degree is checked first, so the data are not read when it is out of range.
    if (g < 0 || !readPairs(run)) return;

    // One progress step per row of the normal matrix.
    const std::size_t m = g + 1;
    // The bar's maximum is g, because the rows are counted from 0 to g, which makes g + 1 steps.
    barra.maximum = g;
    stats::NormalEquations eq =
        stats::polynomialNormalEquations(ValoriX, ValoriY, g, [this](unsigned i) { progressStep(static_cast<int>(i)); });
    Matrice = std::move(eq.matrix);
    Vettore = std::move(eq.rhs);
    finishProgress();
    // The inversion works on a copy, so Matrice keeps the normal matrix itself.
    MatriceInversa = Matrice;
    stats::gaussJordanInvert(MatriceInversa, m);
    VettoreCoefficienti.assign(m, 0.0);
    stats::multiplyMatrixVector(MatriceInversa, m, Vettore, VettoreCoefficienti);

    double sx = 0, sy = 0;
    for (int k = 0; k < run.n && !Ferma; ++k) {
        sx += ValoriX[k];
        sy += ValoriY[k];
    }
    const double xMean = sx / run.n;
    const double yMean = sy / run.n;
    if (reportStopped()) return;

    // The init-capture copies the coefficients, so a later run that refills VettoreCoefficienti
    // cannot change a curve that has already been handed to showFit.
    const auto p = [c = VettoreCoefficienti](double x) { return stats::polynomialValue(c, x); };
    const Residuals r = residuals(run, p, yMean);
    const int d = run.digits;
    Fit fit{.rows = {{"X Average", formatValue(xMean, d)},
                     {"Y Average", formatValue(yMean, d)},
                     {"Grade", IntToStr(g)},
                     {"Count", IntToStr(run.n)},
                     {"RSS Residual Sum of Squares", formatValue(r.rss, d)},
                     {"TSS Total Sum of Squares", formatValue(r.tss, d)},
                     {"R fitting", formatValue(r.rFit, d)},
                     {"Coefficients", ""}},
            .header0 = "Polynomial Regression",
            .header1 = "Y = A+B*X+C*X^2 .. + N*X^g",
            .chartPrefix = "Polynomial Regression - ",
            .f = p};
    // The coefficient rows follow the "Coefficients" heading row in ascending power: A is the
    // constant term and B multiplies X.
    for (int q = 0; q <= g; ++q) fit.rows.push_back({coefficientName(q), formatValue(VettoreCoefficienti[q], d)});
    showFit(run, std::move(fit));
}

}  // namespace velmora
