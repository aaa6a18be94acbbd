/*
 * Runs the shared steps of the one-X, one-Y regressions: startRun resolves the pickers, readPairs
 * fills and sorts ValoriX and ValoriY, sumPass feeds each pair to the window's own sums, and
 * residuals and appendFitRows build the closing figures. showFit is the only place that changes
 * the table, the chart and last_, and it does so only after every fault check. Copy and export
 * read last_ alone, not the current pickers or ValoriX.
 */
#include "regression/simple_regression_window.h"

#include "controls/fpcheck.h"
#include "regression/fit_chart.h"
#include "stats/moments.h"
#include "table/numbers.h"

namespace velmora {

namespace {
// The extra picker entry added by the main window; when it is chosen, row i takes the value i + 1.
constexpr const char* progressive = "PROGRESSIVE";
// What a value <= 0 becomes when the window is told to fix zeros.
constexpr double fixedZero = 1e-15;
}  // namespace

// The input must already be sorted by x, because only neighbouring equal values are merged: x 1,
// 1, 2 with y 5, 7, 9 gives (1, 5) and (2, 9).
std::vector<std::pair<double, double>> distinctPoints(const double* x, const double* y, int n)
{
    std::vector<std::pair<double, double>> points;
    double lastX = -stats::extremeStart;
    for (int i = 0; i < n; ++i) {
        if (!(x[i] == lastX)) {
            points.emplace_back(x[i], y[i]);
            lastX = x[i];
        }
    }
    return points;
}

SimpleRegressionWindow::SimpleRegressionWindow(TMenuGEN& menu_, std::string className, std::string title, int width,
                                               std::string chartTitle, std::string copyPrefix)
    : AnalysisWindow(menu_, std::move(className), std::move(title), width, 480), copyPrefix_(std::move(copyPrefix))
{
    Colonna_X_LST.caption = "Asse delle X";
    Colonna_Y_LST.caption = "Asse delle Y";
    // Wide enough for both columns of figures.
    Tabella_TXT.preferredWidth = 340;

    Grafico.title = std::move(chartTitle);
    Grafico.bottomAxis.title = "Value X";
    Grafico.leftAxis.title = "Value Y";
    // After this call, series[1] holds the data points (Series2) and series[0] holds the fitted
    // curve (Series1), as showFit fills them.
    addFitSeries(Grafico);
    // Small points, kept in order of x.
    ChartSeries& points = Grafico.series[1];
    points.pointerSize = 1;
    points.sortedByX = true;

    // The click goes through the virtual Analisi_IMGClick, so each derived window's override runs.
    Analisi_IMG.onClick = [this] { Analisi_IMGClick(); };
    Esporta_Distribuzione_IMG.onClick = [this] { Esporta_Distribuzione_IMGClick(); };
    CopiaColonna_IMG.onClick = [this] { CopiaColonna_IMGClick(); };
}

void SimpleRegressionWindow::declareControls(std::initializer_list<Control*> ownBoxes)
{
    for (Control* box : ownBoxes) declare(*box);
    declareStandardCommands(true);
    declare(Colonna_X_LST);
    declare(Colonna_Y_LST);
    declare(SalvaGrafico_IMG);
    declare(Esporta_Distribuzione_IMG);
    declare(CopiaColonna_IMG);
    declare(Tabella_TXT);
    declareChart(true);
    declare(barra);
}

// colonna_X is stored on the window because copy later needs the X column, while the Y column
// stays in the Run; n counts every row of the main table.
SimpleRegressionWindow::Run SimpleRegressionWindow::startRun()
{
    beginRun();
    Run run;
    run.xName = Colonna_X_LST.selectedText();
    run.yName = Colonna_Y_LST.selectedText();
    colonna_X = columnOfName(run.xName);
    run.yColumn = columnOfName(run.yName);
    run.digits = digitCount();
    run.xProgressive = run.xName == progressive;
    run.n = menu.Tabella_TXT.rowCount();
    return run;
}

bool SimpleRegressionWindow::readPairs(const Run& run, Positive rule, bool fixZeros)
{
    const bool yProgressive = run.yName == progressive;
    const int n = run.n;
    ValoriX.assign(n, 0.0);
    ValoriY.assign(n, 0.0);
    // A value that overflows when rounded fails at its cell, before any later
    // cell is read.
    fp::Section reading;
    for (int i = 0; i < n; ++i) {
        // Row 0 gets 1, row 1 gets 2, and so on, so PROGRESSIVE never fails the positivity rule.
        ValoriX[i] = run.xProgressive ? i + 1 : readValue(colonna_X, i, run.digits);
        reading.check();
        ValoriY[i] = yProgressive ? i + 1 : readValue(run.yColumn, i, run.digits);
        reading.check();
    }

    // X is checked in full before Y, so a bad X is the one reported.
    const auto positive = [&](std::vector<double>& values, const char* message) {
        for (double& v : values) {
            if (v > 0) continue;
            if (!fixZeros) {
                platform.showMessage(message);
                return false;
            }
            v = fixedZero;
        }
        return true;
    };
    if ((rule == Positive::X || rule == Positive::XAndY) &&
        !positive(ValoriX, "Impossibile proseguire, sono presenti in X valori <= 0\r\n"
                           "Unable to proceed, there are X values <= 0"))
        return false;
    if ((rule == Positive::Y || rule == Positive::XAndY) &&
        !positive(ValoriY, "Impossibile proseguire, sono presenti in Y valori <= 0\r\n"
                           "Unable to proceed, there are Y values <= 0"))
        return false;

    // X and Y are sorted together so each pair stays intact; distinctPoints and the chart depend
    // on the ascending order. One row or none needs no sort.
    if (n > 1) partitionSort(ValoriX.data(), ValoriY.data(), 0, n - 1);
    return true;
}

bool SimpleRegressionWindow::sumPass(const Run& run, const std::function<void(double x, double y)>& addRow)
{
    // With rows 0 ... n - 1, the last step index equals the maximum.
    barra.maximum = run.n - 1;
    int nextProgress = 0;
    for (int i = 0; i < run.n; ++i) {
        // The row is summed before the stop flag is read, so the row during which Stop was pressed
        // is already counted.
        addRow(ValoriX[i], ValoriY[i]);
        if (i == nextProgress) {
            // An overflowing sum fails with the bar where the last step left it.
            fp::check();
            progressStep(i);
            nextProgress += 50;
        }
        if (Ferma) break;
    }
    // Catches an overflow in the rows after the last progress step, such as rows 51 ... 99 of 100.
    fp::check();
    finishProgress();
    return !reportStopped();
}

SimpleRegressionWindow::Residuals SimpleRegressionWindow::residuals(const Run& run,
                                                                   const std::function<double(double)>& f,
                                                                   double yMean) const
{
    Residuals r;
    for (int i = 0; i < run.n; ++i) {
        const double e = ValoriY[i] - f(ValoriX[i]);
        const double d = ValoriY[i] - yMean;
        r.rss += e * e;
        r.tss += d * d;
    }
    // A perfect fit gives RSS 0 and an R fitting of 1; the farther f is from the data, the lower
    // it goes.
    r.rFit = 1 - r.rss / r.tss;
    fp::check();
    return r;
}

void SimpleRegressionWindow::appendFitRows(std::vector<Row>& rows, double a, double b, const Residuals& r,
                                           int digits) const
{
    rows.insert(rows.end(), {{"A intercepts", formatValue(a, digits)},
                             {"B angular coefficient", formatValue(b, digits)},
                             {"RSS Residual Sum of Squares", formatValue(r.rss, digits)},
                             {"TSS Total Sum of Squares", formatValue(r.tss, digits)},
                             {"R fitting", formatValue(r.rFit, digits)}});
}

void SimpleRegressionWindow::showFit(const Run& run, Fit fit)
{
    // The points come from the sorted pairs, so the chart and the export list each x once, in
    // ascending order.
    std::vector<std::pair<double, double>> points = distinctPoints(ValoriX.data(), ValoriY.data(), run.n);
    if (fit.curveAt.empty()) {
        for (const auto& p : points) fit.curveAt.push_back(p.first);
    }
    std::vector<std::pair<double, double>> curve;
    for (double x : fit.curveAt) curve.emplace_back(x, fit.f(x));

    StringGrid table;
    // One row per figure and two read-only columns, built in a local grid so the visible table
    // changes only in showResults.
    TMenuGEN::PulisciTabella(static_cast<int>(fit.rows.size()), 2, table, true);
    table.setHeader(0, fit.header0);
    table.setWidth(0, 160);
    table.setHeader(1, fit.header1);
    table.setWidth(1, 140);
    for (int r = 0; r < table.rowCount(); ++r) {
        table.setCell(0, r, fit.rows[r].first);
        table.setCell(1, r, fit.rows[r].second);
    }
    // Nothing shows unless every figure and point came out clean.
    fp::check();

    // The chart, last_ and the table are replaced only after the check above has passed, so a
    // failing run leaves the previous fit whole.
    Grafico.title = fit.chartPrefix + run.yName;
    Grafico.leftAxis.title = run.yName;
    Grafico.bottomAxis.title = run.xName;
    Grafico.resetForDrawing();
    for (const auto& [x, y] : points) Series2().addXY(x, y);
    for (const auto& [x, y] : curve) Series1().addXY(x, y);

    // fit.f is moved here, so it must not be used again after this line.
    last_ = LastFit{true, std::move(fit.f), std::move(points), run.xName, run.yName, run.xProgressive, colonna_X};
    showResults(std::move(table));
}

bool SimpleRegressionWindow::haveFit()
{
    if (!last_.done) platform.showMessage(mustComputeFirst);
    return last_.done;
}

std::vector<std::string> SimpleRegressionWindow::fitLines(const std::string& header) const
{
    std::vector<std::string> lines{header};
    for (const auto& [x, y] : last_.points)
        lines.push_back(FloatToStr(x) + "\t" + FloatToStr(y) + "\t" + FloatToStr(last_.f(x)));
    return lines;
}

void SimpleRegressionWindow::Esporta_Distribuzione_IMGClick()
{
    if (!haveFit()) return;
    saveChartData(0, [this] {
        // The section checks the faults raised while the lines are built, f(x) included.
        fp::Section section;
        std::vector<std::string> lines = exportLines();
        section.check();
        return lines;
    });
}

void SimpleRegressionWindow::CopiaColonna_IMGClick()
{
    if (!haveFit()) return;
    copyColumnToTable(0, [this](int) {
        const StringGrid& data = menu.Tabella_TXT;
        // Example: prefix "RegPOE_", Y "B" and X "A" give the header "RegPOE_B_fA".
        CopiedColumn column{copyPrefix_ + last_.yName + "_f" + last_.xName, {}};
        column.cells.reserve(data.rowCount());
        fp::Section section;
        // One cell per row of the main table, in table order and not in sorted order, taken from
        // the X column of the fit even when the pickers have changed since.
        for (int i = 0; i < data.rowCount(); ++i) {
            // The cells as they are: the fitted value of the real x, whatever
            // the rounding option.
            const double x =
                last_.xProgressive ? i + 1 : StrToFloat(data.cell(last_.xColumn, i), menu.DecimalSeparator);
            column.cells.push_back(copiedCell(x));
        }
        section.check();
        return column;
    });
}

}  // namespace velmora
