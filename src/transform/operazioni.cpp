/*
 * Computes a typed column formula on the rows of the data table into a one-column result grid and
 * sums up how often its condition holds. Clicking a column name appends a bracketed reference to
 * the formula text. Analisi_IMGClick scans that text against the data table, reads the values and
 * runs the rows, then writes eight summary lines into Risultati_TXT, which SalvaRisultati_IMGClick
 * saves to a text file. CopiaColonna_IMGClick copies the result column into the data table, and
 * Image1Click adds a numbered counter column there and then closes the window.
 */
#include "transform/operazioni.h"

#include <charconv>

#include "table/numbers.h"
#include "table/table_file.h"

namespace velmora {

std::string formatPercent(double value, char decimalSeparator)
{
    // to_chars: the C library's printf would follow the locale Qt sets.
    char buffer[400];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 5).ptr;
    std::string text(buffer, end);
    // A leading "0." loses its zero, so 0.5 becomes "0.50000" and then ".50000", while 12.5 stays
    // "12.50000".
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    // Every point becomes the table's separator, so with a comma the result is ",50000".
    for (char& c : text)
        if (c == '.') c = decimalSeparator;
    return text;
}

TOperazioni::TOperazioni(TMenuGEN& menu_) : FormulaWindow(menu_, "TOperazioni", "Operazioni sulle colonne", 900, 600)
{
    Analisi_IMG.onClick = [this] { Analisi_IMGClick(); };
    ListaColonne.onItemClick = [this](int i) { ListaColonneItemClick(i); };
    ListaColonne.checkMarks = false;
    Image1.onClick = [this] { Image1Click(); };
    CopiaColonna_IMG.caption = "Copia la colonna nella tabella";
    CopiaColonna_IMG.onClick = [this] { CopiaColonna_IMGClick(); };
    SalvaRisultati_IMG.onClick = [this] { SalvaRisultati_IMGClick(); };
    Risultati_TXT.readOnly = true;
    NumeroCifre_TXT.enabled = false;

    declareStandardCommands(true);
    declare(Image1);
    declare(SalvaRisultati_IMG);
    declare(CopiaColonna_IMG);
    declare(NomeColonna_TXT);
    declare(Operazione_TXT);
    declare(Operatore_LST);
    declare(AggiungiOperatore_BTN);
    declare(RigaPrecedente_CHK);
    declare(RigaSuccessiva_CHK);
    declare(ListaColonne);
    declare(Tabella_TXT);
    declare(Risultati_TXT);
    declare(barra);
}

void TOperazioni::ListaColonneItemClick(int index)
{
    // When both boxes are ticked the next row wins. For column A this gives "[A+]", "[A-]" with
    // only the previous box ticked, and "[A]" with neither.
    const std::string suffix = RigaSuccessiva_CHK.checked ? "+]" : RigaPrecedente_CHK.checked ? "-]" : "]";
    Operazione_TXT.text += "[" + ListaColonne.items[index].text + suffix;
}

void TOperazioni::Analisi_IMGClick()
{
    if (!formulaTyped()) return;
    beginRun();
    const int digits = digitCount();
    const int n = menu.Tabella_TXT.rowCount();
    // The result grid is emptied to one column and as many rows as the data table before any row
    // is computed.
    TMenuGEN::PulisciTabella(n, 1, Tabella_TXT, true);
    resultsBelongToThisRun();

    const ColumnFormula formula = scanFormula(Operazione_TXT.text, menu.Tabella_TXT, true);
    const ValueTable values = readValueTable(formula, digits);
    barra.maximum = n - 1;
    // A row whose neighbour does not exist is not computed.
    const int first = formula.readsPreviousRow() ? 1 : 0;
    // With n = 10 and references to both neighbours, only rows 1 to 8 are computed.
    const int last = formula.readsNextRow() ? n - 2 : n - 1;

    int valid = 0;
    double validSum = 0, rejectedSum = 0;
    const bool stopped = runRows(formula, values, first, last, [&](int row, const FormulaEvaluation::PartValues& v) {
        if (!formula.hasCondition()) {
            ++valid;
            validSum += v[0];
            Tabella_TXT.setCell(0, row, FloatText(v[0], menu.DecimalSeparator));
            return;
        }
        // A condition of three parts lists its middle part.
        const double value = formula.parts[2].empty() ? v[0] : v[1];
        // A row that fails the condition adds its value to rejectedSum and leaves its cell empty.
        // It is counted only through n minus valid below.
        if (conditionHolds(formula, v)) {
            ++valid;
            validSum += value;
            Tabella_TXT.setCell(0, row, FloatText(value, menu.DecimalSeparator));
        } else {
            rejectedSum += value;
        }
    });
    if (stopped) {
        reportStopped();
        return;
    }
    finishProgress();
    // The edge rows that were skipped are shown as "0".
    if (first == 1) Tabella_TXT.setCell(0, 0, "0");
    // The n > 0 test matters for an empty table: last is then -2, which equals n - 2, and row -1
    // would be written.
    if (n > 0 && last == n - 2) Tabella_TXT.setCell(0, n - 1, "0");

    // Every row that is not valid counts as rejected, including the skipped edge rows, while
    // rejectedSum holds only computed rows.
    const int rejected = n - valid;
    // A zero count gives a zero average or share instead of a division by zero.
    const double validAverage = valid == 0 ? 0 : validSum / valid;
    const double rejectedAverage = rejected == 0 ? 0 : rejectedSum / rejected;
    const double validShare = n == 0 ? 0 : valid * 100.0 / n;
    const double rejectedShare = n == 0 ? 0 : rejected * 100.0 / n;
    const char sep = menu.DecimalSeparator;
    const std::string lines[] = {
        "The equation is valid " + IntToStr(valid) + " times out of " + IntToStr(n),
        "The equation is valid " + formatPercent(validShare, sep) + "%",
        "The sum of the positive conditions is " + FloatToStr(validSum),
        "The average of the positive conditions is " + FloatToStr(validAverage),
        "The equation is not valid " + IntToStr(rejected) + " times out of " + IntToStr(n),
        "The equation is not valid " + formatPercent(rejectedShare, sep) + "%",
        "The sum of the rejected conditions is " + FloatToStr(rejectedSum),
        "The average of the rejected conditions is " + FloatToStr(rejectedAverage),
    };
    Risultati_TXT.lines.clear();
    for (const std::string& line : lines) {
        // A blank line goes between consecutive summary lines, with none before the first.
        if (!Risultati_TXT.lines.empty()) Risultati_TXT.lines.emplace_back();
        Risultati_TXT.lines.push_back(line);
    }
    playCompletion();
}

void TOperazioni::Image1Click()
{
    StringGrid& table = menu.Tabella_TXT;
    bool counterExists = false;
    // Only a header exactly equal to "COUNTER" is looked for. When one exists, the new column is
    // named "COUNTERT".
    for (int c = 0; c < table.columnCount(); ++c) counterExists = counterExists || table.header(c) == "COUNTER";
    menu.changeTable([&] {
        const int col = table.addColumn(counterExists ? "COUNTERT" : "COUNTER", true);
        // The counter runs from 1 to the row count.
        for (int r = 0; r < table.rowCount(); ++r) table.setCell(col, r, IntToStr(r + 1));
        menu.Numero_colonne_TXT.text = IntToStr(table.columnCount());
    });
    platform.showMessage("Contatore inserito");
    // The window closes right after the message.
    platform.close(*this);
}

void TOperazioni::CopiaColonna_IMGClick()
{
    copyColumnToTable(1, [this](int newIndex) {
        // An empty name box gives the column the letter name of its new index.
        CopiedColumn column{NomeColonna_TXT.text.empty() ? TMenuGEN::letterName(newIndex) : NomeColonna_TXT.text, {}};
        // Cells are copied as their text, row by row, from the single result column.
        for (int r = 0; r < Tabella_TXT.rowCount(); ++r) column.cells.push_back(Tabella_TXT.cellText(0, r));
        return column;
    });
}

void TOperazioni::SalvaRisultati_IMGClick()
{
    const auto path = platform.askSaveFile(DialogoSalva_Testo);
    // A cancelled dialog writes nothing.
    if (!path) return;
    writeWholeFile(path->path, formatTextLines(Risultati_TXT.lines));
}

}  // namespace velmora
