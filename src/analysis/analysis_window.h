#pragma once
// The frame every analysis window shares: column choice, the rounding
// option and digit count, reading values, progress and stop, the result
// table, saving it, and the completion signal. A window declares the
// controls it shows (in layout order) and writes its computation.
#include <functional>
#include <string>
#include <vector>

#include "controls/controls.h"
#include "controls/window.h"
#include "table/menu_gen.h"

namespace velmora {

class AnalysisWindow : public Window {
public:
    AnalysisWindow(TMenuGEN& menu, std::string className, std::string title, int width, int height);

    TMenuGEN& menu;
    Platform& platform;
    bool Ferma = false;

    // The shared controls. A window shows those it declares.
    Button Analisi_IMG{"Analisi_IMG", "Calcola"};
    Button Ferma_IMG{"Ferma_IMG", "Ferma"};
    CheckBox ArrotondaDato_CHK{"ArrotondaDato_CHK", "Arrotonda i dati a cifre"};
    EditBox NumeroCifre_TXT{"NumeroCifre_TXT", "", "2"};
    Button SalvaTabella_IMG{"SalvaTabella_IMG", "Salva Tabella"};
    CheckList ListaColonne{"ListaColonne"};
    ComboBox Colonna_X_LST{"Colonna_X_LST", "X"};
    ComboBox Colonna_Y_LST{"Colonna_Y_LST", "Y"};
    ComboBox Colonna_LST{"Colonna_LST", "Disegna colonna"};
    GridBox Tabella_TXT{"Tabella_TXT"};
    ProgressBar barra;

    // The chart and the commands around it.
    ChartBox Grafico{"Grafico"};
    Button SalvaGrafico_IMG{"SalvaGrafico_IMG", "Salva Grafico"};
    Button Esporta_Distribuzione_IMG{"Esporta_Distribuzione_IMG", "Salva dati Grafico"};
    Button CopiaColonna_IMG{"CopiaColonna_IMG", "Copia regressione nella tabella"};
    Button AsseSinistroInZero{"AsseSinistroInZero", "Left axis from 0", Area::Menu};
    Button AsseSinistroInAuto{"AsseSinistroInAuto", "Left axis from AUTO", Area::Menu};
    Button AsseBassoInZero{"AsseBassoInZero", "Bottom axis from 0", Area::Menu};
    Button AsseBassoInAuto{"AsseBassoInAuto", "Bottom axis from AUTO", Area::Menu};
    FileDialogSpec DialogoSalva_Grafico{"Portable Network Graphics", "*.png", "*.png", true};

    // Shared handlers.
    void Ferma_IMGClick() { Ferma = true; }
    void ArrotondaDato_CHKChange() { NumeroCifre_TXT.enabled = ArrotondaDato_CHK.checked; }
    void ListaColonneItemClick(int index);
    void SalvaTabella_IMGClick() { menu.SalvaTabella(Tabella_TXT); }
    void SalvaGrafico_IMGClick();
    void AsseSinistroInZeroClick() { fixMinimumAtZero(Grafico.leftAxis); }
    void AsseSinistroInAutoClick() { automaticMinimum(Grafico.leftAxis); }
    void AsseBassoInZeroClick() { fixMinimumAtZero(Grafico.bottomAxis); }
    void AsseBassoInAutoClick() { automaticMinimum(Grafico.bottomAxis); }

    // The guard of export and copy in the windows that have one.
    static constexpr const char* mustComputeFirst = "Devi prima calcolare i parametri delle distribuzioni";

    // Chart-data export: with fewer than `requiredRows` rows in the result
    // table shows the guard message; otherwise asks for a file with the main
    // window's save dialog and writes the lines the window builds (header
    // first, fields joined by tabs) in the table-file encoding with CR LF.
    void saveChartData(int requiredRows, const std::function<std::vector<std::string>()>& buildLines);

    // A column to append to the data table.
    struct CopiedColumn {
        std::string header;
        std::vector<std::string> cells;  // one per data-table row
    };
    // Copy into the data table: the guard as above (none for requiredRows 0),
    // then the column the window builds (given the index it will take) is
    // appended read-only, N.colonne shows the new count and "Copia
    // effettuata" is shown. The column is built in full before the table
    // changes, so a failure while building it leaves the table as it was.
    void copyColumnToTable(int requiredRows, const std::function<CopiedColumn(int newIndex)>& buildColumn);

    // The indexes of the checked columns in list order. With none checked it
    // shows "Devi selezionare almeno una colonna da calcolare" and returns
    // an empty list.
    std::vector<int> selectedColumns();
    // The same without any message, for windows with limits of their own.
    std::vector<int> checkedColumns() const;
    // The data-table column of a picked name: the last column with exactly
    // that header, 0 when none has it.
    int columnOfName(const std::string& name) const;
    // An edit box that holds a number: its text brought to the decimal
    // separator (and shown so), then read.
    void normaliseDecimalText(EditBox& box);
    double readNumberBox(EditBox& box);
    // The digit count from NumeroCifre_TXT, its text first brought to the
    // decimal separator and then to the rounded count.
    int digitCount();
    // The cell as a number (rounded to `digits` when the option is checked).
    double readValue(int col, int row, int digits) const;
    // A number for the result table: rounded when the option is checked,
    // then in the general number format.
    std::string formatValue(double value, int digits) const;
    std::string FloatToStr(double value) const;

    // Reads the columns into the main window's Valori (row by column
    // position) and sorts each column ascending with a progress step per
    // column. False when the user stopped it ("Operazioni fermate" shown).
    bool fillAndSortValori(const std::vector<int>& columns, int digits);

    // Progress: sets the bar, lets events through, and tells whether the
    // user pressed "Ferma".
    bool progressStep(int position);
    void finishProgress() { barra.position = barra.maximum; }
    // Shows "Operazioni fermate" when stopped; true if so.
    bool reportStopped();
    // The four tones of a successful computation.
    void playCompletion();

protected:
    // The usual command bar: Calcola, Ferma (if `stop`), the rounding option,
    // Salva Tabella.
    void declareStandardCommands(bool stop);
    // The chart with its pop-up menu: the left-axis items, and the
    // bottom-axis items too when `bottomAxisItems`.
    void declareChart(bool bottomAxisItems);
    // The chart without a pop-up menu, for windows that set the axes at
    // every drawing.
    void declareChartWithoutAxisMenu() { declare(Grafico); }

private:
    void fixMinimumAtZero(ChartAxis& axis);
    void automaticMinimum(ChartAxis& axis);
};

}  // namespace velmora
