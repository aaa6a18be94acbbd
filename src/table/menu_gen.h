#pragma once
// The main window: the data table, its files, and the start of every
// analysis window. Every other window reaches it by reference.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "controls/platform.h"
#include "controls/window.h"
#include "table/numbers.h"
#include "table/table_history.h"

namespace velmora {

// The main window's scratch array of doubles, addressed by row and by the
// position k of a selected column. Kept column by column, since every user
// sorts and scans one column at a time.
class ValoriArray {
public:
    void resize(int rows, int columns);
    void clear() { resize(0, 0); }
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    double& operator()(int row, int k) { return data_[static_cast<std::size_t>(k) * rows_ + row]; }
    double operator()(int row, int k) const { return data_[static_cast<std::size_t>(k) * rows_ + row]; }
    double* column(int k) { return data_.data() + static_cast<std::size_t>(k) * rows_; }
    const double* column(int k) const { return data_.data() + static_cast<std::size_t>(k) * rows_; }

private:
    int rows_ = 0;
    int columns_ = 0;
    std::vector<double> data_;
};

// How "Analizza" prepares a window before showing it.
enum class Preparation { List, XAndY, Y, X, Column, XThenList, YThenList, Nothing };

struct AnalysisEntry {
    const char* item;       // the text in "Tipo di Analisi"
    const char* className;  // the window
    Preparation preparation;
};

// The twenty-three analyses in the order of "Tipo di Analisi".
const std::vector<AnalysisEntry>& analysisTable();

class TMenuGEN : public Window {
public:
    explicit TMenuGEN(Platform& platform);

    Platform& platform;

    Button Nuovi_Dati_IMG{"Nuovi_Dati_IMG", "Nuovi dati", ButtonIcon::New};
    Button Apri_Dati_IMG{"Apri_Dati_IMG", "Apri dati", ButtonIcon::Open};
    Button Salva_Dati_IMG{"Salva_Dati_IMG", "Salva dati", ButtonIcon::Save};
    EditBox Numero_righe_TXT{"Numero_righe_TXT", "N.righe", "1"};
    EditBox Numero_colonne_TXT{"Numero_colonne_TXT", "N.colonne", "1"};
    Button Equazioni_IMG{"Equazioni_IMG", "Equazioni", ButtonIcon::Pictures};
    Button FiltraDati_IMG{"FiltraDati_IMG", "Filtra Dati", ButtonIcon::Run};
    ComboBox TipoAnalisi_LST{"TipoAnalisi_LST", "Tipo di Analisi", Area::CommandBar};
    Button Analisi_IMG{"Analisi_IMG", "Analizza", ButtonIcon::Run};
    Button Informazioni_IMG{"Informazioni_IMG", "Informazioni", ButtonIcon::Information};
    GridBox Tabella_TXT{"Tabella_TXT"};
    ProgressBar barra;

    // The pop-up menu MenuTabella of the grid.
    Button AggiungiRiga_MEN{"AggiungiRiga_MEN", "Aggiungi Riga", Area::Menu};
    Button EliminaRiga_MEN{"EliminaRiga_MEN", "Elimina Riga", Area::Menu};
    Button AggiungiColonna_MEM{"AggiungiColonna_MEM", "Aggiungi Colonna", Area::Menu};
    Button EliminaColonna_MEM{"EliminaColonna_MEM", "Elimina Colonna", Area::Menu};
    Button RinominaColonna_MEM{"RinominaColonna_MEM", "Rinomina Colonna", Area::Menu};
    Button Annulla_MEN{"Annulla_MEN", "Annulla", Area::Menu};
    Button Ripeti_MEN{"Ripeti_MEN", "Ripeti", Area::Menu};

    // The table files, tab-separated, and comma-separated ones.
    static inline const std::vector<FileFilter> tableFilters{{"Tabella delimitata da tabulatura", "*.txt"},
                                                             {"Valori separati da virgola", "*.csv"}};
    static constexpr int csvFilter = 1;
    FileDialogSpec DialogoApri{tableFilters, "txt", false};
    FileDialogSpec DialogoSalva{tableFilters, "txt", true};

    bool MessaggioColonne = true;
    ValoriArray Valori;
    // The program-wide decimal separator, '.' or ','.
    char DecimalSeparator = '.';

    // Operations the other windows call.
    static void PulisciTabella(int righe, int colonne, StringGrid& Tabella, bool SolaLettura);
    void RiempiListaColonne(CheckList& ListaColonne) const;
    void SalvaTabella(StringGrid& Tabella);
    // Comma-separated when the file was chosen with that filter or its name
    // ends in ".csv".
    static bool isCsvChoice(const FileChoice& file);
    static std::string CambiaCarattere(std::string_view Stringa, std::string_view Carattere_Attuale,
                                       std::string_view Carattere_Nuovo);
    static double ArrotondaNumero(double Numero, int Decimali);
    void OrdinaMatriceAlgoritmoQuickSort(int InizioVettore, int FineVettore, int colonna);
    // Puts `table` in place of the data table (the old one goes into the
    // undo history and `table` is left empty), with no current cell, and
    // shows its real size in "N.righe" and "N.colonne", so that the next
    // "Nuovi dati" starts from it.
    void replaceTable(StringGrid& table);

    // Every change to the data table goes through here, and becomes one step
    // of the undo history. Nested calls join the outer step; a change that
    // fails half-way is kept as a step, so that it can be taken back.
    void changeTable(const std::function<void()>& change);
    const TableHistory& history() const { return history_; }
    // Forgets every step, as at start-up.
    void clearHistory();

    // Handlers.
    void FormCreate();
    // The last step of the window's creation: a temporary information window
    // shown for two seconds, while the program answers nothing.
    void showSplash();
    void Nuovi_Dati_IMGClick();
    void Apri_Dati_IMGClick();
    // A file dropped on the window opens as "Apri dati" would open it.
    void openDroppedFile(const std::string& path);
    void Salva_Dati_IMGClick();
    void Equazioni_IMGClick();
    void FiltraDati_IMGClick();
    void Analisi_IMGClick();
    void Informazioni_IMGClick();
    void AggiungiRiga_MENClick();
    void EliminaRiga_MENClick();
    void AggiungiColonna_MEMClick();
    void EliminaColonna_MEMClick();
    void RinominaColonna_MEMClick();
    // Ignored while a computation runs or a change is under way.
    void Annulla_MENClick();
    void Ripeti_MENClick();

    // A block pasted into the data table, written from the current cell on,
    // growing the table when it reaches past its end; read-only columns keep
    // their cells.
    void pasteCells(const std::string& text);

    // The other windows, registered once at start-up by their class name.
    void registerWindow(Window& window);
    Window* window(std::string_view className) const;
    // The registered window; a missing one fails with std::logic_error.
    Window& requiredWindow(std::string_view className) const;

    // "A".."Z", "AA".."ZZ", then on past "Z" in character code ("[A" ...).
    static std::string letterName(int index);

    static constexpr const char* baseTitle = "Korvane Velmora";

private:
    void declareTableMenu();
    void showWindowModally(std::string_view className);
    void equalLengthWarningOnce();
    void openTableFile(const FileChoice& file);
    TableSettings settings() const;
    void showSettings(const TableSettings& shown);
    void takeStrayChanges();
    void record(TableHistory::Step step);
    bool undoRefused() const;
    void revertStep(std::optional<TableSettings> (TableHistory::*revert)(StringGrid&));
    void enableHistoryItems();
    std::vector<Window*> windows_;
    // Changes made outside changeTable are still caught, and become a step of
    // their own at the next command.
    GridJournal stray_;
    TableHistory history_;
    // The settings as the last step left them: a step that changes the
    // table's shape takes the size boxes from here, not from what the user
    // typed for the next table.
    TableSettings settled_;
    // The sort of Valori's columns keeps its buffers from one run to the next.
    AscendingSorter sorter_;
};

}  // namespace velmora
