/*
 * Implements the behaviour that all analysis windows share: it wires the common controls to their
 * handlers, declares them in layout order, reads column choices and typed numbers, reads
 * data-table cells as numbers with optional rounding, runs progress and stop, and saves or copies
 * the results. A computation calls beginRun, reads its values with readColumns or readValue, and
 * finishes with showResults. The data-table revisions noted at those two calls let
 * copyColumnToTable refuse results whose table has changed since they were computed. Ferma is
 * cleared by beginRun, set by the stop button and polled through progressStep.
 */
#include "analysis/analysis_window.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "controls/failures.h"
#include "controls/fpcheck.h"
#include "table/numbers.h"
#include "table/table_file.h"

namespace velmora {

// Each pair takes two rows: two pairs written from row 0 fill rows 0 to 3 and return 4.
int writeLabelsAbove(StringGrid& table, int col, int row, const std::vector<LabelledValue>& rows)
{
    for (const LabelledValue& r : rows) {
        table.setCell(col, row++, r.label);
        table.setCell(col, row++, r.value);
    }
    return row;
}

// One row per pair: two pairs written from row 5 fill rows 5 and 6 in columns col and col + 1, and
// return 7.
int writeLabelsBeside(StringGrid& table, int col, int row, const std::vector<LabelledValue>& rows)
{
    for (const LabelledValue& r : rows) {
        table.setCell(col, row, r.label);
        table.setCell(col + 1, row++, r.value);
    }
    return row;
}

AnalysisWindow::AnalysisWindow(TMenuGEN& menu_, std::string className, std::string title, int width, int height)
    : Window(std::move(className), std::move(title), width, height), menu(menu_), platform(menu_.platform)
{
    // Only the rounding option's change handler enables this box again.
    NumeroCifre_TXT.enabled = false;
    NumeroCifre_TXT.preferredWidth = 40;
    ArrotondaDato_CHK.onChange = [this] { ArrotondaDato_CHKChange(); };
    ListaColonne.onItemClick = [this](int i) { ListaColonneItemClick(i); };
    Ferma_IMG.onClick = [this] { Ferma_IMGClick(); };
    // The stop button must stay usable during a run, because only a click let through by
    // progressStep can set Ferma while a computation is working.
    Ferma_IMG.allowWhileBusy = true;
    SalvaTabella_IMG.onClick = [this] { SalvaTabella_IMGClick(); };
    SalvaGrafico_IMG.onClick = [this] { SalvaGrafico_IMGClick(); };
    // All four axis items belong to the pop-up menu named MenuGrafico, which declareChart attaches
    // to the chart.
    for (Button* item : {&AsseSinistroInZero, &AsseSinistroInAuto, &AsseBassoInZero, &AsseBassoInAuto})
        item->menu = "MenuGrafico";
    AsseSinistroInZero.onClick = [this] { AsseSinistroInZeroClick(); };
    AsseSinistroInAuto.onClick = [this] { AsseSinistroInAutoClick(); };
    AsseBassoInZero.onClick = [this] { AsseBassoInZeroClick(); };
    AsseBassoInAuto.onClick = [this] { AsseBassoInAutoClick(); };
}

// The declaration order is the layout order, so Ferma, when shown, sits between Calcola and the
// rounding option.
void AnalysisWindow::declareStandardCommands(bool stop)
{
    declare(Analisi_IMG);
    if (stop) declare(Ferma_IMG);
    declare(ArrotondaDato_CHK);
    declare(NumeroCifre_TXT);
    declare(SalvaTabella_IMG);
}

void AnalysisWindow::declareChart(bool bottomAxisItems)
{
    declare(Grafico);
    declare(AsseSinistroInZero);
    declare(AsseSinistroInAuto);
    if (bottomAxisItems) {
        declare(AsseBassoInZero);
        declare(AsseBassoInAuto);
    }
    // The menu is registered even without the bottom-axis items; it then offers only the left-axis
    // ones.
    popupMenus.emplace_back("MenuGrafico", Grafico.name);
}

void AnalysisWindow::SalvaGrafico_IMGClick()
{
    const auto file = platform.askSaveFile(DialogoSalva_Grafico);
    if (!file) return;
    // The name's extension chooses the picture's type. A name without the
    // extension of the type chosen in the dialog gets it, unless the type is
    // the first one, which any other name keeps (a ".jpg" stays a JPEG).
    std::string path = file->path;
    const auto& filters = DialogoSalva_Grafico.filters;
    // Filter 0 and any index out of range leave the name as typed. With filter 2, "plot" becomes
    // "plot.pdf", and "plot.pdf" stays as it is.
    if (file->filter > 0 && file->filter < static_cast<int>(filters.size())) {
        const std::string_view extension = std::string_view(filters[file->filter].pattern).substr(1);  // ".svg"
        if (!hasExtension(path, extension)) path += extension;
    }
    platform.saveChartPicture(Grafico, path);
}

void AnalysisWindow::fixMinimumAtZero(ChartAxis& axis)
{
    axis.automaticMinimum = false;
    axis.minimum = 0.0;
}

void AnalysisWindow::automaticMinimum(ChartAxis& axis)
{
    axis.automaticMinimum = true;
}

void AnalysisWindow::saveChartData(int requiredRows, const std::function<std::vector<std::string>()>& buildLines)
{
    // A result table with too few rows is taken to mean that nothing has been computed yet.
    if (Tabella_TXT.rowCount() < requiredRows) {
        platform.showMessage(mustComputeFirst);
        return;
    }
    const auto file = platform.askSaveFile(menu.DialogoSalva);
    if (!file) return;
    // The lines are built only after a file is chosen, so a cancelled dialog builds nothing.
    const std::vector<std::string> lines = buildLines();
    writeWholeFile(file->path, TMenuGEN::isCsvChoice(*file) ? formatCsvLines(lines, menu.DecimalSeparator)
                                                            : formatTextLines(lines));
}

void AnalysisWindow::copyColumnToTable(int requiredRows, const std::function<CopiedColumn(int newIndex)>& buildColumn)
{
    // A requiredRows of 0 skips the row check, but the revision check still applies.
    if ((requiredRows > 0 && Tabella_TXT.rowCount() < requiredRows) || !resultsMatchDataTable()) {
        platform.showMessage(mustComputeFirst);
        return;
    }
    StringGrid& table = menu.Tabella_TXT;
    // The index passed is the current column count, which is the one the new column takes.
    const CopiedColumn column = buildColumn(table.columnCount());
    menu.changeTable([&] {
        const int col = table.addColumn(column.header, true);
        // A column longer than the table is cut off: 5 cells into a 3-row table write 3. A shorter
        // one leaves the rows below it unwritten.
        const int rows = std::min(table.rowCount(), static_cast<int>(column.cells.size()));
        for (int r = 0; r < rows; ++r) table.setCell(col, r, column.cells[r]);
        menu.Numero_colonne_TXT.text = IntToStr(table.columnCount());
    });
    // The results still describe the rows and columns they came from.
    resultsRevision_ = table.revision();
    platform.showMessage("Copia effettuata");
}

void AnalysisWindow::ListaColonneItemClick(int index)
{
    // Indexes outside the list are ignored.
    if (index < 0 || index >= static_cast<int>(ListaColonne.items.size())) return;
    ListaColonne.items[index].checked = !ListaColonne.items[index].checked;
}

std::vector<int> AnalysisWindow::checkedColumns() const
{
    std::vector<int> columns;
    for (std::size_t i = 0; i < ListaColonne.items.size(); ++i) {
        if (ListaColonne.items[i].checked) columns.push_back(static_cast<int>(i));
    }
    return columns;
}

std::vector<int> AnalysisWindow::selectedColumns()
{
    std::vector<int> columns = checkedColumns();
    if (columns.empty()) platform.showMessage("Devi selezionare almeno una colonna da calcolare");
    return columns;
}

std::vector<int> AnalysisWindow::columnsToCompare()
{
    std::vector<int> columns = checkedColumns();
    if (columns.size() >= 2) return columns;
    platform.showMessage("Devi selezionare almeno due colonne da confrontare");
    return {};
}

std::vector<int> AnalysisWindow::pairToCompare()
{
    std::vector<int> columns = columnsToCompare();
    // columnsToCompare has already shown its own message and returned empty for fewer than two, so
    // only three or more columns reach this message.
    if (columns.size() <= 2) return columns;
    platform.showMessage("Puoi selezionare massimo due colonne");
    return {};
}

int AnalysisWindow::columnOfName(const std::string& name) const
{
    // A later match overwrites an earlier one. With no match, or no columns at all, the result is
    // 0, which looks the same as a real match in column 0.
    int found = 0;
    for (int c = 0; c < menu.Tabella_TXT.columnCount(); ++c) {
        if (menu.Tabella_TXT.header(c) == name) found = c;
    }
    return found;
}

void AnalysisWindow::beginRun()
{
    Ferma = false;
    // Noted at the start, so the results belong to the table the run actually read, even if that
    // table changes before showResults.
    runRevision_ = menu.Tabella_TXT.revision();
}

void AnalysisWindow::showResults(StringGrid&& table)
{
    // Checked before the swap, so a pending fault leaves the previous results shown.
    fp::check();
    // The caller's grid gets the previous results in exchange.
    Tabella_TXT.swap(table);
    Tabella_TXT.currentRow = Tabella_TXT.currentCol = -1;
    resultsRevision_ = runRevision_;
    playCompletion();
}

void AnalysisWindow::normaliseDecimalText(EditBox& box)
{
    // With ',' as separator "3.5" becomes "3,5"; with '.' as separator "3,5" becomes "3.5".
    if (menu.DecimalSeparator == ',') box.text = CambiaCarattere(box.text, ".", ",");
    else box.text = CambiaCarattere(box.text, ",", ".");
}

double AnalysisWindow::readNumberBox(EditBox& box)
{
    normaliseDecimalText(box);
    return StrToFloat(box.text, menu.DecimalSeparator);
}

int AnalysisWindow::readWholeNumber(EditBox& box)
{
    const double typed = readNumberBox(box);
    // Beyond the range of an integer no count makes sense; the conversion
    // fails as a typed integer would.
    const double rounded = std::nearbyint(typed);
    // Written as a negated test so that NaN, for which both comparisons are false, fails as well.
    if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max()))
        throwNotAnInteger(box.text);
    const int whole = static_cast<int>(rounded);
    // With ',' as separator, "2,5" reads as 2.5 and rounds to 2, so the box then shows "2". A text
    // that is already the integer is not reassigned.
    const std::string text = IntToStr(whole);
    if (text != box.text) box.text = text;
    return whole;
}

double AnalysisWindow::readValue(int col, int row, int digits) const
{
    const double v = StrToFloat(menu.Tabella_TXT.cell(col, row), menu.DecimalSeparator);
    return ArrotondaDato_CHK.checked ? ArrotondaNumero(v, digits) : v;
}

std::string AnalysisWindow::FloatToStr(double value) const { return velmora::FloatToStr(value, menu.DecimalSeparator); }

std::string AnalysisWindow::formatValue(double value, int digits) const
{
    return std::string(valueText(value, digits).view());
}

FloatText AnalysisWindow::valueText(double value, int digits) const
{
    return FloatText(ArrotondaDato_CHK.checked ? ArrotondaNumero(value, digits) : value, menu.DecimalSeparator);
}

void AnalysisWindow::readColumns(const std::vector<int>& columns, int digits, const std::vector<double*>& out) const
{
    const StringGrid& table = menu.Tabella_TXT;
    const char separator = menu.DecimalSeparator;
    const bool rounded = ArrotondaDato_CHK.checked;
    // A fault its caller left pending is reported here, not taken for a cell's.
    fp::Section reading;
    // Each column is read only above the earliest failing row found so far,
    // so the last failure found is the first in row order.
    int failingRow = table.rowCount();
    // -1 means no failing cell has been found yet.
    int failingK = -1;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const StringGrid::ColumnCells cells = table.columnCells(columns[k]);
        double* values = out[k];
        // If column 0 fails at row 40, column 1 is read only up to row 39. A failure there at row
        // 12 becomes the one reported, because it comes first in row order; a failure at row 40 in
        // column 1 would come after column 0's cell in that row.
        for (int r = 0; r < failingRow; ++r) {
            const std::optional<double> v = tryParseFloat(cells[r], separator);
            // Converting raises no flag, so only a rounded value needs a check.
            if (v) values[r] = rounded ? ArrotondaNumero(*v, digits) : *v;
            if (!v || (rounded && fp::raised())) {
                // The flag is cleared so that the later re-read raises it afresh instead of
                // finding it already pending.
                fp::clear();
                failingRow = r;
                failingK = static_cast<int>(k);
                break;
            }
        }
    }
    // That cell read again, the usual way, raises its own failure.
    if (failingK >= 0) {
        readValue(columns[failingK], failingRow, digits);
        reading.check();
    }
}

void AnalysisWindow::readColumns(const std::vector<int>& columns, int digits, ValoriArray& into) const
{
    const int m = static_cast<int>(columns.size());
    // Sized to all data-table rows by the chosen columns, so out[k] points at the storage of
    // column k.
    into.resize(menu.Tabella_TXT.rowCount(), m);
    std::vector<double*> out;
    for (int k = 0; k < m; ++k) out.push_back(into.column(k));
    readColumns(columns, digits, out);
}

bool AnalysisWindow::fillAndSortValori(const std::vector<int>& columns, int digits)
{
    const int n = menu.Tabella_TXT.rowCount();
    const int m = static_cast<int>(columns.size());
    readColumns(columns, digits, menu.Valori);

    // One step per column, so the bar runs from 0 to m - 1.
    barra.maximum = m - 1;
    for (int k = 0; k < m; ++k) {
        // Each column is sorted on its own over rows 0 to n - 1; a stop is seen only between
        // columns.
        menu.OrdinaMatriceAlgoritmoQuickSort(0, n - 1, k);
        if (progressStep(k)) break;
    }
    // The bar is filled even after an early stop.
    finishProgress();
    return !reportStopped();
}

bool AnalysisWindow::progressStep(int position)
{
    barra.position = position;
    // Letting events through here is what allows a click on Ferma to arrive during a run.
    platform.processEvents();
    return Ferma;
}

bool AnalysisWindow::reportStopped()
{
    if (!Ferma) return false;
    platform.showMessage("Operazioni fermate");
    return true;
}

void AnalysisWindow::playCompletion()
{
    platform.beep(523, 100);
    platform.beep(587, 100);
    platform.beep(523, 100);
    platform.beep(698, 300);
}

}  // namespace velmora
