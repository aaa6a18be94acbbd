/*
 * Filters the rows of the main data table by a typed formula condition into this window's own
 * result table, and can write that result back into the data table. Analisi_IMGClick builds the
 * result, fresh with every data column or appended to the previous one, and records in
 * targetColumns_ which data column each result column came from. TogliCelleVuote_IMGClick makes a
 * one-column result instead. SostituisciTabella_IMGClick uses targetColumns_ and the headers to
 * put each result column back over its source, so it needs one of these runs first.
 */
#include "transform/filtra_dati.h"

#include <algorithm>


namespace velmora {

namespace {
constexpr const char* appendRefused =
    "Le colonne dei dati sono cambiate dall'ultimo filtro:\r"
    "togli \"Metti i nuovi dati in coda\" per un nuovo risultato";
constexpr const char* replaceRefused =
    "Le colonne dei dati sono cambiate dall'ultimo filtro:\r"
    "filtra di nuovo prima di usare questa tabella";
}  // namespace

TFiltraDati::TFiltraDati(TMenuGEN& menu_) : FormulaWindow(menu_, "TFiltraDati", "Filtra i dati di origine", 900, 600)
{
    Analisi_IMG.caption = "Filtra";
    Analisi_IMG.onClick = [this] { Analisi_IMGClick(); };
    ListaColonne.onItemClick = [this](int i) { ListaColonneItemClick(i); };
    ListaColonne.checkMarks = false;
    SostituisciTabella_IMG.onClick = [this] { SostituisciTabella_IMGClick(); };
    TogliCelleVuote_IMG.onClick = [this] { TogliCelleVuote_IMGClick(); };
    Tabella_TXT.wholeRowSelection = true;
    NumeroCifre_TXT.enabled = false;

    declareStandardCommands(true);
    declare(SostituisciTabella_IMG);
    declare(TogliCelleVuote_IMG);
    declare(Operazione_TXT);
    declare(Operatore_LST);
    declare(AggiungiOperatore_BTN);
    declare(MettiDatiInCoda_CHK);
    declare(ListaColonne);
    declare(Tabella_TXT);
    declare(barra);
}

void TFiltraDati::ListaColonneItemClick(int index)
{
    // The click also selects the column for "Togli vuote".
    Operazione_TXT.text += "[" + ListaColonne.items[index].text + "]";
}

// True only when the result has as many columns as the data, with equal headers in the same order;
// a renamed, added, removed or moved column makes it false.
bool TFiltraDati::sameColumnsAsData() const
{
    const StringGrid& data = menu.Tabella_TXT;
    if (Tabella_TXT.columnCount() != data.columnCount()) return false;
    for (int c = 0; c < data.columnCount(); ++c)
        if (Tabella_TXT.header(c) != data.header(c)) return false;
    return true;
}

void TFiltraDati::Analisi_IMGClick()
{
    if (!formulaTyped()) return;
    beginRun();
    const int digits = digitCount();
    const StringGrid& data = menu.Tabella_TXT;
    const int n = data.rowCount();
    StringGrid result;
    std::vector<int> targets;
    // With no rows in the result, the box is ignored and a fresh result is built without checking
    // columns.
    if (MettiDatiInCoda_CHK.checked && Tabella_TXT.rowCount() > 0) {
        // Cells of a column added or removed since would have no place, or a
        // wrong one, among the rows already there.
        if (!sameColumnsAsData()) {
            platform.showMessage(appendRefused);
            return;
        }
        // The previous result and its column mapping are kept, so new passing rows go below the
        // old ones.
        result = Tabella_TXT;
        targets = targetColumns_;
    } else {
        // A fresh result has every data column, with the same headers and order, each mapped to
        // itself.
        TMenuGEN::PulisciTabella(0, data.columnCount(), result, true);
        for (int c = 0; c < data.columnCount(); ++c) {
            result.setHeader(c, data.header(c));
            targets.push_back(c);
        }
    }

    // Passing rows are copied when the run ends, also when a failure ends it
    // (a formula or a cell that fails before the first row leaves none).
    std::vector<int> passing;
    // With 5 rows already in the result and rows 2, 7 and 9 passing, these become result rows 5, 6
    // and 7; each data column goes to the result column of the same index.
    const auto copyPassing = [&] {
        int row = result.rowCount();
        result.setRowCount(row + static_cast<int>(passing.size()));
        for (int source : passing) {
            for (int c = 0; c < data.columnCount(); ++c) result.setCell(c, row, data.cell(c, source));
            ++row;
        }
        targetColumns_ = std::move(targets);
    };
    try {
        const ColumnFormula formula = scanFormula(Operazione_TXT.text, data, false);
        const ValueTable values = readValueTable(formula, digits);
        barra.maximum = n - 1;
        // Without a condition every row passes.
        runRows(formula, values, 0, n - 1, [&](int row, const FormulaEvaluation::PartValues& v) {
            if (!formula.hasCondition() || conditionHolds(formula, v)) passing.push_back(row);
        });
    } catch (...) {
        // The rows that passed before the failure are shown.
        copyPassing();
        // The partial result goes straight into the window's table before the failure propagates,
        // since showResults is not reached.
        Tabella_TXT.swap(result);
        throw;
    }
    copyPassing();
    finishProgress();
    // A stopped filter shows the rows it passed, and says it stopped.
    showResults(std::move(result));
    reportStopped();
}

void TFiltraDati::SostituisciTabella_IMGClick()
{
    StringGrid& data = menu.Tabella_TXT;
    if (Tabella_TXT.columnCount() == 0) {
        platform.showMessage("Devi prima filtrare i dati");
        return;
    }
    // A data column that is gone or renamed since the run refuses the whole replacement, with
    // nothing written.
    for (int c = 0; c < Tabella_TXT.columnCount(); ++c) {
        const int target = targetColumns_[c];
        if (target >= data.columnCount() || data.header(target) != Tabella_TXT.header(c)) {
            platform.showMessage(replaceRefused);
            return;
        }
    }
    // Columns the result does not fill keep every cell they hold: the table
    // shrinks to the result's rows only below their last non-empty cell.
    const int rows = Tabella_TXT.rowCount();
    // With a 3-row result, 10 data rows and an untargeted column whose last value is in row 6,
    // newRows becomes 7 and rows 3 to 6 of the targeted columns are emptied.
    int newRows = rows;
    for (int c = 0; c < data.columnCount(); ++c) {
        if (std::find(targetColumns_.begin(), targetColumns_.end(), c) != targetColumns_.end()) continue;
        for (int r = data.rowCount() - 1; r >= newRows; --r) {
            if (!data.cell(c, r).empty()) {
                newRows = r + 1;
                break;
            }
        }
    }
    StringGrid replaced = data;
    replaced.setRowCount(newRows);
    for (int c = 0; c < Tabella_TXT.columnCount(); ++c) {
        const int target = targetColumns_[c];
        for (int r = 0; r < newRows; ++r)
            replaced.setCell(target, r, r < rows ? Tabella_TXT.cell(c, r) : std::string_view());
    }
    menu.replaceTable(replaced);
    platform.showMessage("Tabella sostituita");
}

void TFiltraDati::TogliCelleVuote_IMGClick()
{
    beginRun();
    const StringGrid& data = menu.Tabella_TXT;
    const int col = ListaColonne.selected;
    if (col < 0 || col >= data.columnCount()) {
        platform.showMessage("Devi selezionare almeno una colonna da calcolare");
        return;
    }
    const int n = data.rowCount();
    int empty = 0;
    // The empties are counted first so the result is sized exactly, n minus empty rows.
    for (int r = 0; r < n; ++r) empty += data.cell(col, r).empty() ? 1 : 0;
    if (empty == 0) {
        platform.showMessage("Non ci sono celle vuote da eliminare");
        return;
    }
    StringGrid result;
    TMenuGEN::PulisciTabella(n - empty, 1, result, true);
    result.setHeader(0, data.header(col));
    barra.maximum = n - 1;
    int kept = 0;
    for (int r = 0; r < n; ++r) {
        if (!data.cell(col, r).empty()) {
            result.setCell(0, kept++, data.cell(col, r));
            // A stop is checked only after a kept cell; rows not reached stay empty in the result.
            if (Ferma) break;
        }
        if (r % 100 == 0) progressStep(r);
    }
    finishProgress();
    // Replacing the table then writes the non-empty cells to the top of this column only.
    targetColumns_ = {col};
    showResults(std::move(result));
}

}  // namespace velmora
