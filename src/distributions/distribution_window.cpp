/*
 * Shared machinery for the distribution windows. readAndDescribe reads and sorts the selected
 * columns into menu.Valori and computes their moments. commonResultTable lays out the seven shared
 * measures, and keepResults shows the grid and keeps the moments and a copy of the sorted values.
 * Drawing and export come later and work on the column named in Colonna_LST, which drawnColumn
 * finds in the result table, so Analisi must run first. Occurrence groups from scanOccurrences
 * become points scaled against the drawn function, either by densityRows or by a derived window's
 * own scale. DistinctValuesDistribution wires the buttons for windows whose function is evaluated
 * at the distinct values that derived windows supply through distinctValueRows.
 */
#include "distributions/distribution_window.h"

#include <cmath>

#include "controls/failures.h"
#include "controls/fpcheck.h"
#include "stats/moments.h"
#include "table/numbers.h"

namespace velmora {

// Each group becomes one point: its count times scale is the density height, and its runningCount
// over the scan's totalCount is the cumulative height; with totalCount 12, a runningCount of 3
// gives 0.25.
std::vector<OccurrencePoint> scaledOccurrences(const OccurrenceScan& scan, double scale)
{
    std::vector<OccurrencePoint> points;
    points.reserve(scan.groups.size());
    for (const OccurrenceGroup& g : scan.groups)
        points.push_back({g.value, g.count, g.count * scale, static_cast<double>(g.runningCount) / scan.totalCount});
    return points;
}

std::vector<DistinctValueRow> densityRows(const double* values, int n, const OccurrenceScan& scan,
                                          const std::function<double(double)>& density,
                                          const std::function<double(double)>& cumulative)
{
    // Floating-point faults raised by density are checked through this section, after each of the
    // first n calls and once after the second pass.
    fp::Section section;
    double largest = -stats::extremeStart;
    for (int r = 0; r < n; ++r) {
        const double d = density(values[r]);
        // The first value's fault wins, as a trap would have it; a quiet
        // not-a-number (a variance of one row) raises no flag on its way.
        section.check();
        if (std::isnan(d)) throw MathError(msg::invalidOperation);
        if (d > largest) largest = d;
    }
    // The group with the largest count is scaled to the highest density met over the n values: a
    // peak density of 0.4 and a largest count of 8 give scale 0.05, so a group of 4 is drawn at
    // 0.2. With no counted group the scale is 0 and every point lies at zero.
    const double scale = scan.largestCount > 0 ? largest / scan.largestCount : 0.0;
    std::vector<DistinctValueRow> rows;
    rows.reserve(scan.groups.size());
    // The second pass evaluates both functions only at the group values, one row per group, in
    // scan order.
    for (const OccurrencePoint& p : scaledOccurrences(scan, scale))
        rows.push_back({p, density(p.value), cumulative(p.value)});
    section.check();
    return rows;
}

// functionLineWidth lets each derived window pick the curve's thickness: the distinct-value
// windows pass 2 and the normal window passes 1. The function line is added before the base-value
// points.
DistributionWindow::DistributionWindow(TMenuGEN& menu_, std::string className, std::string title,
                                       std::string chartTitle, int functionLineWidth)
    : AnalysisWindow(menu_, std::move(className), std::move(title), 960, 640)
{
    Grafico.title = std::move(chartTitle);
    Grafico.leftAxis.title = Disegna_DensitaProbabilita_CHK.caption;
    Grafico.legendVisible = false;
    ChartSeries function;
    function.title = "Function";
    function.kind = SeriesKind::Line;
    function.color = colors::orange;
    function.lineWidth = functionLineWidth;
    Grafico.addSeries(function);
    ChartSeries base;
    base.title = "Base values";
    base.kind = SeriesKind::Point;
    base.color = 0xFF4466A3;
    base.pointer = PointerStyle::Circle;
    base.pointerSize = 1;
    base.sortedByX = true;
    Grafico.addSeries(base);
}

void DistributionWindow::declareLeadingControls()
{
    declareStandardCommands(true);
    declare(Colonna_LST);
    declare(NonDisegnareValoriNulli_CHK);
}

void DistributionWindow::declareDrawingControls()
{
    declare(DisegnaDati_IMG);
    declare(SalvaGrafico_IMG);
    declare(Esporta_Distribuzione_IMG);
    declare(Disegna_DensitaProbabilita_CHK);
    declare(Disegna_FunzioneRipartizione_CHK);
    declare(IncludiValoriBase_CHK);
    declare(ListaColonne);
    declare(Tabella_TXT);
    declareChartWithoutAxisMenu();
    declare(barra);
}

std::optional<DistributionWindow::Sample> DistributionWindow::readAndDescribe()
{
    beginRun();
    // The column list is cleared before the empty-selection return, so with nothing selected it is
    // left empty.
    Colonna_LST.clear();
    Sample sample;
    sample.columns = selectedColumns();
    for (int c : sample.columns) Colonna_LST.add(std::string(menu.Tabella_TXT.header(c)));
    if (sample.columns.empty()) return std::nullopt;
    // Selects the first listed column, which is the one drawn unless the user picks another.
    Colonna_LST.itemIndex = 0;

    sample.digits = digitCount();
    normaliseInputBoxes();

    const int n = menu.Tabella_TXT.rowCount();
    const int m = static_cast<int>(sample.columns.size());
    sample.rows = n;
    // A false fill ends the run quietly with no result; only after it does a table of no rows
    // become an error.
    if (!fillAndSortValori(sample.columns, sample.digits)) return std::nullopt;
    // The mean of no values is 0/0.
    if (n <= 0) throw MathError(msg::invalidOperation);
    // The single check after the loop covers the moments of every column, so one faulty column
    // decides the whole run.
    fp::Section section;
    DistributionParameters& p = sample.parameters;
    // Each parameter vector is indexed like sample.columns, with one entry per selected column, in
    // selection order.
    for (int k = 0; k < m; ++k) {
        const stats::Moments x = stats::momentsOfSorted(menu.Valori.column(k), n);
        p.Medie.push_back(x.mean);
        p.Varianze.push_back(x.variance);
        p.DeviazioniStandard.push_back(x.standardDeviation);
        p.Min.push_back(x.min);
        p.Max.push_back(x.max);
        p.Mediana.push_back(x.median);
    }
    section.check();
    return sample;
}

StringGrid DistributionWindow::commonResultTable(const Sample& sample, int rows) const
{
    StringGrid table;
    const int m = static_cast<int>(sample.columns.size());
    // rows is the grid's full height. The shared measures go at the top of each column and the
    // caller writes its own rows below them, which is why each window passes its own number (14,
    // 18 or 22).
    TMenuGEN::PulisciTabella(rows, m, table, true);
    const DistributionParameters& p = sample.parameters;
    for (int k = 0; k < m; ++k) {
        // Result columns carry the data columns' headers; drawnColumn relies on this to find the
        // column to draw by name.
        table.setHeader(k, menu.Tabella_TXT.header(sample.columns[k]));
        table.setWidth(k, 160);
        const std::vector<LabelledValue> cells{
            {"Average", formatValue(p.Medie[k], sample.digits)},
            {"Variance", formatValue(p.Varianze[k], sample.digits)},
            {"Sta.Dev.", formatValue(p.DeviazioniStandard[k], sample.digits)},
            {"Min", formatValue(p.Min[k], sample.digits)},
            {"Max", formatValue(p.Max[k], sample.digits)},
            {"Median", formatValue(p.Mediana[k], sample.digits)},
            {"Count", IntToStr(sample.rows)},
        };
        writeLabelsAbove(table, k, 0, cells);
    }
    return table;
}

void DistributionWindow::keepResults(Sample&& sample, StringGrid&& table)
{
    showResults(std::move(table));
    // The moments are moved out of the sample, so the caller must not read sample.parameters after
    // this call.
    Medie = std::move(sample.parameters.Medie);
    Varianze = std::move(sample.parameters.Varianze);
    DeviazioniStandard = std::move(sample.parameters.DeviazioniStandard);
    Min = std::move(sample.parameters.Min);
    Max = std::move(sample.parameters.Max);
    Mediana = std::move(sample.parameters.Mediana);
    // A copy of the sorted values as they stood at this run.
    valoriCalcolati_ = menu.Valori;
}

std::optional<int> DistributionWindow::drawnColumn()
{
    // Results count only once the window's own table has at least requiredRows rows. The selected
    // name is matched against the result headers, with the first match winning, and its index is
    // the k used with Medie and the other vectors, since result columns follow selection order.
    if (Tabella_TXT.rowCount() >= requiredRows && Colonna_LST.itemIndex >= 0) {
        const std::string name = Colonna_LST.selectedText();
        for (int c = 0; c < Tabella_TXT.columnCount(); ++c) {
            if (Tabella_TXT.header(c) == name) return c;
        }
    }
    // Reached both when nothing has been computed and when no header matches.
    platform.showMessage(mustComputeFirst);
    return std::nullopt;
}

OccurrenceScan DistributionWindow::scanDrawnColumn(int k) const
{
    // The state of NonDisegnareValoriNulli_CHK is handed to the scan along with the kept values
    // and row count.
    return scanOccurrences(drawnValues(k), drawnRows(), NonDisegnareValoriNulli_CHK.checked);
}

void DistributionWindow::startDrawing(const std::string& titlePrefix)
{
    Grafico.title = titlePrefix + Colonna_LST.selectedText();
    // The axis caption follows the function being drawn, the same choice that picks f or F for
    // each point.
    Grafico.leftAxis.title = drawsDensity() ? Disegna_DensitaProbabilita_CHK.caption
                                            : Disegna_FunzioneRipartizione_CHK.caption;
    Grafico.resetForDrawing();
}

void DistributionWindow::addOccurrencePoints(const std::vector<OccurrencePoint>& points)
{
    // Base values are drawn only on request, and their height uses the same density-or-cumulative
    // choice as the curve.
    if (!IncludiValoriBase_CHK.checked) return;
    for (const OccurrencePoint& p : points) baseValuesSeries().addXY(p.value, drawsDensity() ? p.density : p.cumulative);
}

std::string DistributionWindow::occurrenceFields(const OccurrencePoint& point) const
{
    // Gives the last three export columns, Occurrency, Occ.f(x) and Occ.F(x), so both exporters
    // write occurrences the same way.
    return IntToStr(point.count) + '\t' + FloatToStr(point.density) + '\t' + FloatToStr(point.cumulative);
}

DistinctValuesDistribution::DistinctValuesDistribution(TMenuGEN& menu_, std::string className, std::string title,
                                                       std::string chartTitle, std::string drawingTitle)
    : DistributionWindow(menu_, std::move(className), std::move(title), std::move(chartTitle), 2),
      drawingTitle_(std::move(drawingTitle))
{
    Analisi_IMG.onClick = [this] { Analisi_IMGClick(); };
    DisegnaDati_IMG.onClick = [this] { DisegnaDati_IMGClick(); };
    Esporta_Distribuzione_IMG.onClick = [this] { Esporta_Distribuzione_IMGClick(); };
}

void DistinctValuesDistribution::Analisi_IMGClick()
{
    std::optional<Sample> sample = readAndDescribe();
    if (!sample) return;
    // Only the seven shared measures are shown, in 14 rows.
    StringGrid table = commonResultTable(*sample, 14);
    keepResults(std::move(*sample), std::move(table));
}

void DistinctValuesDistribution::DisegnaDati_IMGClick()
{
    const std::optional<int> k = drawnColumn();
    if (!k) return;
    // The derived window supplies the rows; f or F is drawn at each distinct value, joined by the
    // line series.
    const std::vector<DistinctValueRow> rows = distinctValueRows(*k);

    startDrawing(drawingTitle_);
    std::vector<OccurrencePoint> occurrences;
    for (const DistinctValueRow& row : rows) {
        functionSeries().addXY(row.occurrence.value, drawsDensity() ? row.f : row.F);
        occurrences.push_back(row.occurrence);
    }
    addOccurrencePoints(occurrences);
}

void DistinctValuesDistribution::Esporta_Distribuzione_IMGClick()
{
    const std::optional<int> k = drawnColumn();
    if (!k) return;
    // The lines are recomputed from the kept results inside the callback, one per distinct value
    // under a six-column header.
    saveChartData(requiredRows, [&] {
        std::vector<std::string> lines{"x\tf(x)\tF(x)\tOccurrency\tOcc.f(x)\tOcc.F(x)"};
        for (const DistinctValueRow& row : distinctValueRows(*k)) {
            lines.push_back(FloatToStr(row.occurrence.value) + '\t' + FloatToStr(row.f) + '\t' + FloatToStr(row.F) +
                            '\t' + occurrenceFields(row.occurrence));
        }
        return lines;
    });
}

}  // namespace velmora
