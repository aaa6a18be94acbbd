/*
 * Drives a regression of one Y column on any number of ticked X columns, with the transformation
 * of the data left to hooks. The constructor wires the buttons, and declareControls() decides
 * whether the zero-fix checkbox is shown and honoured. A run reads Y, or the row number when
 * PROGRESSIVE is chosen, and builds a row-major matrix with a leading column of 1s. It keeps the
 * rows usable() accepts, passes them through response() and regressor(), fits them by least
 * squares, and measures RSS and TSS on the raw values through fitted(). It writes the grid,
 * records last_ and plots the rows whose Y changes. Copy and export work only from a completed run
 * over the current table.
 */
#include "regression/multiple_regression_window.h"

#include "controls/fpcheck.h"
#include "regression/fit_chart.h"
#include "stats/least_squares.h"
#include "stats/moments.h"
#include "table/numbers.h"

namespace velmora {

namespace {
constexpr const char* progressive = "PROGRESSIVE";
constexpr const char* noColumn = "Devi selezionare almeno una colonna\r\nYou must select at least one column";
}  // namespace

MultipleRegressionWindow::MultipleRegressionWindow(TMenuGEN& menu_, std::string className, std::string title_,
                                                   Texts texts)
    : AnalysisWindow(menu_, std::move(className), std::move(title_), 1100, 480), texts_(std::move(texts))
{
    Colonna_Y_LST.caption = "Asse delle Y";
    Tabella_TXT.preferredWidth = 300;
    Grafico.title = texts_.name;
    Grafico.bottomAxis.title = "Value";
    Grafico.leftAxis.title = "Value Y";
    addFitSeries(Grafico);

    Analisi_IMG.onClick = [this] { Analisi_IMGClick(); };
    Esporta_Distribuzione_IMG.onClick = [this] { Esporta_Distribuzione_IMGClick(); };
    CopiaColonna_IMG.onClick = [this] { CopiaColonna_IMGClick(); };
    AggiustaZeri_CHK.color = 0xFFFA8072;  // salmon
    // Its change only re-applies the digit box's state; the run reads it.
    AggiustaZeri_CHK.onChange = [this] { ArrotondaDato_CHKChange(); };
}

void MultipleRegressionWindow::declareControls(bool fixZeri)
{
    fixZeri_ = fixZeri;
    declareStandardCommands(false);
    declare(Colonna_Y_LST);
    declare(SalvaGrafico_IMG);
    declare(Esporta_Distribuzione_IMG);
    declare(CopiaColonna_IMG);
    if (fixZeri) declare(AggiustaZeri_CHK);
    declare(ListaColonne);
    declare(Tabella_TXT);
    declareChart(true);
    declare(barra);
}

void MultipleRegressionWindow::Analisi_IMGClick()
{
    beginRun();
    // It is cleared first and set only at the end of the run, so a run that fails or stops midway
    // leaves Copy and Export refusing.
    last_.done = false;
    const std::string yName = Colonna_Y_LST.selectedText();
    const int yColumn = columnOfName(yName);
    const int digits = digitCount();
    const StringGrid& data = menu.Tabella_TXT;
    const int n = data.rowCount();

    ValoriY.assign(static_cast<std::size_t>(n), 0.0);
    double sumY = 0;
    for (int r = 0; r < n; ++r) {
        // With PROGRESSIVE the response is 1, 2, ..., n instead of a column.
        ValoriY[r] = yName == progressive ? r + 1 : readValue(yColumn, r, digits);
        // A value that overflows when rounded fails at its cell.
        fp::check();
        sumY += ValoriY[r];
    }
    // The mean covers all n rows, including any that the zero fix later skips.
    const double yMean = sumY / n;

    std::vector<int> ticked;
    for (int i = 0; i < static_cast<int>(ListaColonne.items.size()); ++i)
        if (ListaColonne.items[i].checked) ticked.push_back(i);
    if (ticked.empty()) {
        platform.showMessage(noColumn);
        return;
    }
    // p counts the intercept as well. Example: two ticked columns give p = 3, so row r occupies
    // ValoriX[3r .. 3r + 2] as {1, x1, x2}; the assign with 1.0 supplies the leading 1.
    const int p = static_cast<int>(ticked.size()) + 1;
    ValoriX.assign(static_cast<std::size_t>(n) * p, 1.0);
    for (int r = 0; r < n; ++r) {
        for (int j = 1; j < p; ++j) {
            ValoriX[static_cast<std::size_t>(r) * p + j] = readValue(ticked[j - 1], r, digits);
            fp::check();
        }
    }

    // The rows the fit uses, transformed.
    std::vector<double> design, responses;
    design.reserve(ValoriX.size());
    responses.reserve(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r) {
        const double* x = ValoriX.data() + static_cast<std::size_t>(r) * p;
        if (!usable(ValoriY[r], x, p)) {
            // An unusable row is skipped only when the window was declared with the zero fix and
            // its box is ticked; otherwise the whole run stops with the hook's message.
            if (fixZeri_ && AggiustaZeri_CHK.checked) continue;
            platform.showMessage(unusableMessage());
            return;
        }
        responses.push_back(response(ValoriY[r]));
        design.push_back(1.0);
        for (int j = 1; j < p; ++j) design.push_back(regressor(x[j]));
    }
    const int m = static_cast<int>(responses.size());
    std::vector<double> b = stats::fitLinearModel(design, responses, static_cast<std::size_t>(p));
    fp::check();

    double rss = 0, tss = 0;
    // The sums cover every one of the n rows in the untransformed scale, so the reported fit is
    // judged on Y itself and not on response(Y).
    for (int r = 0; r < n; ++r) {
        const double e = ValoriY[r] - fitted(ValoriX.data() + static_cast<std::size_t>(r) * p, b);
        const double d = ValoriY[r] - yMean;
        rss += e * e;
        tss += d * d;
    }
    // When all Y are equal, TSS is 0 and this division is what the following check meets.
    const double rFit = 1 - rss / tss;
    fp::check();

    StringGrid table;
    // Five summary rows come first, then one row per coefficient B0 .. B(p-1); p = 3 gives 8 rows.
    TMenuGEN::PulisciTabella(p + 5, 2, table, true);
    table.setHeader(0, texts_.name);
    table.setWidth(0, 150);
    table.setHeader(1, texts_.formula);
    table.setWidth(1, 250);
    // With the zero fix, Count reads used/total, for example "8/10" when two rows were skipped.
    const std::string count = fixZeri_ ? IntToStr(m) + "/" + IntToStr(n) : IntToStr(n);
    const std::pair<const char*, std::string> rows[] = {
        {"Count", count},
        {"RSS Residual Sum of Squares", formatValue(rss, digits)},
        {"TSS Total Sum of Squares", formatValue(tss, digits)},
        {"R fitting", formatValue(rFit, digits)},
        {"Coefficients", ""},
    };
    for (int r = 0; r < 5; ++r) {
        table.setCell(0, r, rows[r].first);
        table.setCell(1, r, rows[r].second);
    }
    for (int q = 0; q < p; ++q) {
        table.setCell(0, 5 + q, "B" + IntToStr(q));
        table.setCell(1, 5 + q, formatValue(b[q], digits));
    }
    fp::check();

    Coefficienti = std::move(b);
    last_ = LastRun{true, n, p, yName};

    Grafico.title = texts_.name + " - " + yName;
    Grafico.leftAxis.title = yName;
    Grafico.resetForDrawing();
    for (int r : plottedRows()) {
        Grafico.series[0].add(fittedOfRow(r));
        Grafico.series[1].add(ValoriY[r]);
    }
    showResults(std::move(table));
}

// Keeps a row only when its Y differs from the Y of the last row kept, so runs of equal
// consecutive values collapse to their first row: Y = 2, 2, 3, 2 keeps rows 0, 2 and 3. The start
// value lets the first row through unless its Y equals -stats::extremeStart.
std::vector<int> MultipleRegressionWindow::plottedRows() const
{
    std::vector<int> rows;
    double lastY = -stats::extremeStart;
    for (int r = 0; r < last_.n; ++r) {
        // A comparison with not-a-number counts as a change.
        if (!(ValoriY[r] == lastY)) {
            rows.push_back(r);
            lastY = ValoriY[r];
        }
    }
    return rows;
}

// Returns true, after showing the message, when no completed run exists; callers then do nothing.
bool MultipleRegressionWindow::refuseWithoutResults()
{
    // Results of a run over another table are not its results.
    if (last_.done && resultsMatchDataTable()) return false;
    platform.showMessage(mustComputeFirst);
    return true;
}

void MultipleRegressionWindow::CopiaColonna_IMGClick()
{
    if (refuseWithoutResults()) return;
    copyColumnToTable(6, [this](int) {
        // The copied column holds one fitted value for every row of the last run, including rows
        // the plot collapses.
        CopiedColumn column{texts_.copyPrefix + last_.yName, {}};
        column.cells.reserve(static_cast<std::size_t>(last_.n));
        for (int r = 0; r < last_.n; ++r) column.cells.push_back(FloatToStr(fittedOfRow(r)));
        fp::check();
        return column;
    });
}

void MultipleRegressionWindow::Esporta_Distribuzione_IMGClick()
{
    if (refuseWithoutResults()) return;
    saveChartData(6, [this] {
        // A header line, then one tab-separated line per plotted row, with the data Y first and
        // the fitted value second.
        std::vector<std::string> lines{"y\tF(x)"};
        for (int r : plottedRows()) lines.push_back(FloatToStr(ValoriY[r]) + "\t" + FloatToStr(fittedOfRow(r)));
        return lines;
    });
}

}  // namespace velmora
