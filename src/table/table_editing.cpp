// The pop-up menu of the data table: rows and columns added, deleted and
// renamed. The size boxes count from the number they show, not from the
// table, so that they follow what the user typed.
#include <algorithm>

#include "controls/failures.h"
#include "table/menu_gen.h"
#include "table/clipboard_text.h"
#include "table/numbers.h"
#include "table/rinomina_colonna.h"

namespace velmora {

namespace {
void addToBox(EditBox& box, long long delta) { box.text = IntToStr(StrToInt(box.text) + delta); }
}  // namespace

void TMenuGEN::declareTableMenu()
{
    for (Button* item : {&AggiungiRiga_MEN, &EliminaRiga_MEN, &AggiungiColonna_MEM, &EliminaColonna_MEM,
                         &RinominaColonna_MEM, &Annulla_MEN, &Ripeti_MEN}) {
        item->menu = "MenuTabella";
        declare(*item);
    }
    AggiungiRiga_MEN.onClick = [this] { AggiungiRiga_MENClick(); };
    EliminaRiga_MEN.onClick = [this] { EliminaRiga_MENClick(); };
    AggiungiColonna_MEM.onClick = [this] { AggiungiColonna_MEMClick(); };
    EliminaColonna_MEM.onClick = [this] { EliminaColonna_MEMClick(); };
    RinominaColonna_MEM.onClick = [this] { RinominaColonna_MEMClick(); };
    Annulla_MEN.onClick = [this] { Annulla_MENClick(); };
    Annulla_MEN.shortcuts = {"Ctrl+Z"};
    Ripeti_MEN.onClick = [this] { Ripeti_MENClick(); };
    Ripeti_MEN.shortcuts = {"Ctrl+Y", "Ctrl+Shift+Z"};
    Tabella_TXT.attachJournal(&stray_);
    stray_.onEdit = [this] { Annulla_MEN.enabled = true; };
    Tabella_TXT.onChange = [this](const std::function<void()>& change) { changeTable(change); };
    settled_ = settings();
    enableHistoryItems();
    popupMenus.emplace_back("MenuTabella", "Tabella_TXT");
    Tabella_TXT.onPaste = [this](const std::string& text) { changeTable([&] { pasteCells(text); }); };
}

void TMenuGEN::AggiungiRiga_MENClick()
{
    changeTable([this] {
        Tabella_TXT.limits.check(Tabella_TXT.rowCount() + 1LL, Tabella_TXT.columnCount());
        Tabella_TXT.setRowCount(Tabella_TXT.rowCount() + 1);
        addToBox(Numero_righe_TXT, 1);
    });
}

void TMenuGEN::EliminaRiga_MENClick()
{
    changeTable([this] {
        const int c = Tabella_TXT.currentRow;
        const int n = Tabella_TXT.rowCount();
        // With no focused cell the row named is -1, and the grid refuses it
        // before anything has changed; a table without columns has no cell
        // to refuse, and loses its last row.
        if (c + 1 != n && Tabella_TXT.columnCount() > 0) Tabella_TXT.removeRow(c);
        else Tabella_TXT.setRowCount(n - 1);
        // The focus stays inside the table, as the grid keeps it.
        if (Tabella_TXT.currentRow >= Tabella_TXT.rowCount()) Tabella_TXT.currentRow = Tabella_TXT.rowCount() - 1;
        addToBox(Numero_righe_TXT, -1);
    });
}

void TMenuGEN::AggiungiColonna_MEMClick()
{
    changeTable([this] {
        Tabella_TXT.addColumn({}, false);
        const int k = Tabella_TXT.columnCount() - 1;
        Numero_colonne_TXT.text = IntToStr(k + 1);
        Tabella_TXT.setHeader(k, letterName(k));
    });
}

void TMenuGEN::EliminaColonna_MEMClick()
{
    changeTable([this] {
        Tabella_TXT.removeColumn(Tabella_TXT.currentCol);
        if (Tabella_TXT.currentCol >= Tabella_TXT.columnCount()) Tabella_TXT.currentCol = Tabella_TXT.columnCount() - 1;
        addToBox(Numero_colonne_TXT, -1);
    });
}

void TMenuGEN::RinominaColonna_MEMClick()
{
    const int col = Tabella_TXT.currentCol;
    const std::string header = Tabella_TXT.header(col);  // refuses a missing focus
    auto* rename = dynamic_cast<TRinominaColonna*>(window("TRinominaColonna"));
    if (!rename) return;
    rename->NomeColonna_TXT.text = header;
    rename->indiceColonna = col;
    platform.showModal(*rename);
}

void TMenuGEN::pasteCells(const std::string& text)
{
    const auto block = parseCellBlock(text);
    if (block.empty()) return;
    std::size_t width = 0;
    for (const auto& row : block) width = std::max(width, row.size());

    const int top = std::max(Tabella_TXT.currentRow, 0);
    const int left = std::max(Tabella_TXT.currentCol, 0);
    const int rows = top + static_cast<int>(block.size());
    const int columns = left + static_cast<int>(width);
    const bool grows = rows > Tabella_TXT.rowCount() || columns > Tabella_TXT.columnCount();
    if (grows) Tabella_TXT.limits.check(std::max(rows, Tabella_TXT.rowCount()), std::max(columns, Tabella_TXT.columnCount()));
    if (rows > Tabella_TXT.rowCount()) Tabella_TXT.setRowCount(rows);
    while (Tabella_TXT.columnCount() < columns) Tabella_TXT.addColumn(letterName(Tabella_TXT.columnCount()), false);

    for (std::size_t r = 0; r < block.size(); ++r) {
        for (std::size_t c = 0; c < block[r].size(); ++c) {
            const int col = left + static_cast<int>(c);
            if (!Tabella_TXT.readOnly(col)) Tabella_TXT.setCell(col, top + static_cast<int>(r), block[r][c]);
        }
    }
    if (grows) {
        Numero_righe_TXT.text = IntToStr(Tabella_TXT.rowCount());
        Numero_colonne_TXT.text = IntToStr(Tabella_TXT.columnCount());
    }
}

}  // namespace velmora

// The undo history: every change to the table passes through changeTable.
namespace velmora {

TableSettings TMenuGEN::settings() const
{
    return {Numero_righe_TXT.text, Numero_colonne_TXT.text, title, DecimalSeparator};
}

void TMenuGEN::showSettings(const TableSettings& shown)
{
    Numero_righe_TXT.text = shown.rows;
    Numero_colonne_TXT.text = shown.columns;
    title = shown.title;
    DecimalSeparator = shown.decimalSeparator;
    settled_ = shown;
}

void TMenuGEN::record(TableHistory::Step step)
{
    step.after = settings();
    settled_ = step.after;
    if (!step.journal.empty() || step.before != step.after) history_.push(std::move(step), Tabella_TXT.bytes());
    enableHistoryItems();
}

void TMenuGEN::takeStrayChanges()
{
    if (stray_.empty()) return;
    TableHistory::Step step;
    step.journal = stray_.take();
    step.before = settled_;
    record(std::move(step));
}

void TMenuGEN::changeTable(const std::function<void()>& change)
{
    if (Tabella_TXT.journal() != &stray_) {
        change();  // part of the step already open
        return;
    }
    takeStrayChanges();
    TableHistory::Step step;
    step.before = settings();
    const int rows = Tabella_TXT.rowCount();
    const int columns = Tabella_TXT.columnCount();
    auto finish = [&] {
        Tabella_TXT.attachJournal(&stray_);
        // The size boxes belong to the table: when its shape changes, the old
        // table's boxes are the ones it had, not what was typed for the new.
        if (rows != Tabella_TXT.rowCount() || columns != Tabella_TXT.columnCount()) {
            step.before.rows = settled_.rows;
            step.before.columns = settled_.columns;
        }
        record(std::move(step));
    };
    Tabella_TXT.attachJournal(&step.journal);
    try {
        change();
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TMenuGEN::clearHistory()
{
    takeStrayChanges();
    history_.clear();
    enableHistoryItems();
}

bool TMenuGEN::undoRefused() const
{
    if (Tabella_TXT.journal() != &stray_) return true;
    for (const Window* w : windows_) {
        if (w->busy()) return true;
    }
    return false;
}

void TMenuGEN::enableHistoryItems()
{
    Annulla_MEN.enabled = history_.canUndo() || !stray_.empty();
    Ripeti_MEN.enabled = history_.canRedo();
}

void TMenuGEN::revertStep(std::optional<TableSettings> (TableHistory::*revert)(StringGrid&))
{
    if (undoRefused()) return;
    takeStrayChanges();
    std::optional<TableSettings> shown;
    try {
        shown = (history_.*revert)(Tabella_TXT);
    } catch (...) {
        // A step taken back half-way leaves the others out of step with the table.
        history_.clear();
        enableHistoryItems();
        throw;
    }
    if (shown) showSettings(*shown);
    Tabella_TXT.keepCurrentCellInside();
    enableHistoryItems();
}

void TMenuGEN::Annulla_MENClick() { revertStep(&TableHistory::undo); }

void TMenuGEN::Ripeti_MENClick() { revertStep(&TableHistory::redo); }

}  // namespace velmora
