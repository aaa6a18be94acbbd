/*
 * Smooths each selected column of the data table with a simple moving average or exponential
 * smoothing, lists the smoothed values in the window's table and draws one column's original and
 * smoothed values on the chart. Analisi_IMGClick reads the columns and smooths them in row chunks
 * with progress; only a run that is not stopped stores the values, the smoothed values and the
 * filter name. DisegnaDati_IMGClick draws from those stored vectors, so it shows the last
 * completed run.
 */
#include "transform/filtri_smoothing.h"

#include <algorithm>

#include "controls/fpcheck.h"
#include "stats/moments.h"
#include "transform/smoothing.h"

namespace velmora {

TFiltriSmoothing::TFiltriSmoothing(TMenuGEN& menu_)
    : AnalysisWindow(menu_, "TFiltriSmoothing", "Filtri Smoothing", 960, 520)
{
    Tipo_Filtro_LST.items = {"Simple moving averages", "Exponential smoothing"};
    Tipo_Filtro_LST.itemIndex = 0;
    Tabella_TXT.wholeRowSelection = true;

    Grafico.title = "Smoothing Filter";
    Grafico.leftAxis.title = "Value";
    Grafico.legendVisible = false;
    // Both orange with square marks; the smoothed line is drawn wider, so
    // that it reads as the trend through the values.
    for (const char* title : {"Original Values", "Smooted Value"}) {
        ChartSeries s;
        s.title = title;
        s.kind = SeriesKind::Line;
        s.color = colors::orange;
        s.pointer = PointerStyle::Rectangle;
        s.pointerSize = 2;
        Grafico.addSeries(s);
    }
    Serie_Filtro().lineWidth = 3;

    Analisi_IMG.onClick = [this] { Analisi_IMGClick(); };
    DisegnaDati_IMG.onClick = [this] { DisegnaDati_IMGClick(); };
    declareStandardCommands(true);
    declare(Tipo_Filtro_LST);
    declare(DisegnaDati_IMG);
    declare(SalvaGrafico_IMG);
    declare(ListaColonne);
    declare(Colonna_LST);
    declare(Tabella_TXT);
    declareChartWithoutAxisMenu();
    declare(barra);
}

void TFiltriSmoothing::Analisi_IMGClick()
{
    beginRun();
    const std::vector<int> columns = selectedColumns();
    // The box is refilled before the empty check, so a run with no columns leaves it empty.
    Colonna_LST.clear();
    for (int c : columns) Colonna_LST.add(menu.Tabella_TXT.header(c));
    if (columns.empty()) return;
    Colonna_LST.itemIndex = 0;
    const int digits = digitCount();

    const int n = menu.Tabella_TXT.rowCount();
    const int m = static_cast<int>(columns.size());
    std::vector<std::vector<double>> valori(m, std::vector<double>(n));
    std::vector<double*> columnsRead;
    for (std::vector<double>& v : valori) columnsRead.push_back(v.data());
    readColumns(columns, digits, columnsRead);

    const SmoothingFilter filter =
        Tipo_Filtro_LST.itemIndex == 1 ? SmoothingFilter::ExponentialSmoothing : SmoothingFilter::MovingAverage;
    std::vector<std::vector<double>> smooth(m, std::vector<double>(n));
    // The same sum of each column goes to every chunk call for that column.
    std::vector<double> sums(m, 0.0);
    barra.maximum = n - 1;
    // A progress step after row 0 and then after every 50th row.
    int done = 0;
    // Chunks are rows [0,1), [1,51), [51,101) and so on; with n = 30 the second chunk is [1,30),
    // done is 30 rather than 51, so no step is reported for it and the loop ends.
    for (int stepRow = 0; done < n; stepRow += 50) {
        const int to = std::min(stepRow + 1, n);
        for (int k = 0; k < m; ++k) smoothRows(filter, valori[k].data(), smooth[k].data(), done, to, sums[k]);
        done = to;
        // A true result from progressStep ends the loop, and reportStopped then returns before the
        // table or the stored values change.
        if (done == stepRow + 1 && progressStep(stepRow)) break;
    }
    fp::check();
    finishProgress();
    if (reportStopped()) return;

    StringGrid table;
    TMenuGEN::PulisciTabella(n, m, table, true);
    for (int k = 0; k < m; ++k) {
        table.setHeader(k, menu.Tabella_TXT.header(columns[k]));
        table.setWidth(k, 160);  // a number of 15 significant digits
        table.reserveText(k, static_cast<std::size_t>(n) * 16);
        for (int r = 0; r < n; ++r) table.setCell(k, r, valueText(smooth[k][r], digits));
    }
    showResults(std::move(table));
    // Valori[k] and Smooting[k] follow the table's column order, so the index found by header in
    // DisegnaDati_IMGClick selects them.
    Valori = std::move(valori);
    Smooting = std::move(smooth);
    filterName_ = Tipo_Filtro_LST.selectedText();
}

void TFiltriSmoothing::DisegnaDati_IMGClick()
{
    if (Tabella_TXT.rowCount() == 0) {
        platform.showMessage(mustComputeFirst);
        return;
    }
    int k = 0;
    const std::string chosen = Colonna_LST.selectedText();
    while (k < Tabella_TXT.columnCount() && Tabella_TXT.header(k) != chosen) ++k;
    // A name not found, as with an empty box, draws the first column.
    if (k == Tabella_TXT.columnCount()) k = 0;
    const std::string& name = Tabella_TXT.header(k);

    // The title names the filter that made the values, whatever the box
    // shows now.
    Grafico.title = filterName_ + " - " + name;
    Grafico.leftAxis.title = name;
    Grafico.resetForDrawing();
    // A run of equal values is drawn once, in both series.
    double last = -stats::extremeStart;
    for (std::size_t r = 0; r < Valori[k].size(); ++r) {
        if (Valori[k][r] == last) continue;
        Serie_Base().add(Valori[k][r]);
        Serie_Filtro().add(Smooting[k][r]);
        last = Valori[k][r];
    }
}

}  // namespace velmora
