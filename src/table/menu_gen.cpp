/*
 * Runs the main window: it builds the data grid and its commands, creates, opens and saves tables,
 * and starts the chosen analysis. An analysis is found by matching the list text against
 * analysisTable, its registered window is looked up by class name, its pickers or column list are
 * filled from the current headers, and the window is then shown modally. Table changes go through
 * changeTable, and new grids are built aside first, so a failure partway leaves the current table.
 * MessaggioColonne makes the equal-length warning appear only once after FormCreate.
 */
#include "table/menu_gen.h"

#include <algorithm>
#include <stdexcept>

#include "controls/failures.h"
#include "table/informazioni.h"
#include "table/numbers.h"
#include "table/table_file.h"

namespace velmora {

void ValoriArray::resize(int rows, int columns)
{
    // Negative counts become 0; assign resets every value to 0, and shrink_to_fit asks to free the
    // space left over from a larger earlier size.
    rows_ = std::max(rows, 0);
    columns_ = std::max(columns, 0);
    data_.assign(static_cast<std::size_t>(rows_) * columns_, 0.0);
    data_.shrink_to_fit();
}

const std::vector<AnalysisEntry>& analysisTable()
{
    // The list shows the items in this order, and Analisi_IMGClick matches on the item text, so
    // item texts must be unique; each class name must belong to a registered window, or
    // requiredWindow throws.
    static const std::vector<AnalysisEntry> table{
        {"Descriptive statistics", "TVelmoraDescrittiva", Preparation::List},
        {"Trends", "TAndamenti", Preparation::XThenList},
        {"Occurrences", "TOccorrenze", Preparation::List},
        {"Regression Linear", "TRegressioneLineare", Preparation::XAndY},
        {"Regression Polynomial", "TRegressionePolinomiale", Preparation::XAndY},
        {"Regression Logarithmic", "TRegressioneLogaritmica", Preparation::XAndY},
        {"Regression Exponential", "TRegressioneEsponenziale", Preparation::XAndY},
        {"Regression Power", "TRegressionePotenza", Preparation::XAndY},
        {"Regression Multiple Linear", "TRegressioneMultiplaLineare", Preparation::YThenList},
        {"Regression Multiple Logarithmic", "TRegressioneMultiplaLogaritmica", Preparation::YThenList},
        {"Regression Multiple Exponential", "TRegressioneMultiplaEsponenziale", Preparation::YThenList},
        {"Regression Multiple Power", "TRegressioneMultiplaPotenza", Preparation::YThenList},
        {"Uniform Distribution", "TDistribuzioneUniforme", Preparation::List},
        {"Normal Distribution", "TDistribuzioneNormale", Preparation::List},
        {"Rayleigh Distribution", "TDistribuzioneRayleigh", Preparation::List},
        {"Weibull Distribution", "TDistribuzioneWeibull", Preparation::List},
        {"Operations", "TOperazioni", Preparation::List},
        {"T Test", "TTestT", Preparation::List},
        {"ANOVA Test", "TTestANOVA", Preparation::List},
        {"Correlation", "TCorrelazione", Preparation::List},
        {"Autocorrelation", "TAutocorrelazione", Preparation::Column},
        {"Matrix", "TMatrice", Preparation::Nothing},
        {"Smoothing filters", "TFiltriSmoothing", Preparation::List},
    };
    return table;
}

TMenuGEN::TMenuGEN(Platform& platform_) : Window("TMenuGEN", baseTitle, 1024, 720), platform(platform_)
{
    // Closing the main window ends the program: Escape must not do it.
    closesOnEscape = false;
    // declare returns the control, so its handler is attached in the same statement.
    declare(Nuovi_Dati_IMG).onClick = [this] { Nuovi_Dati_IMGClick(); };
    // Wide enough for the row count of a table of ten million rows.
    declare(Numero_righe_TXT).digitsShown = 8;
    declare(Numero_colonne_TXT).digitsShown = 8;
    declare(Apri_Dati_IMG).onClick = [this] { Apri_Dati_IMGClick(); };
    Apri_Dati_IMG.shortcuts = {"Ctrl+O"};
    declare(Salva_Dati_IMG).onClick = [this] { Salva_Dati_IMGClick(); };
    Salva_Dati_IMG.shortcuts = {"Ctrl+S"};
    declare(Equazioni_IMG).onClick = [this] { Equazioni_IMGClick(); };
    declare(FiltraDati_IMG).onClick = [this] { FiltraDati_IMGClick(); };
    declare(TipoAnalisi_LST);
    for (const AnalysisEntry& e : analysisTable()) TipoAnalisi_LST.add(e.item);
    // Selects the first analysis, so selectedText is never empty while the table has entries.
    TipoAnalisi_LST.itemIndex = 0;
    TipoAnalisi_LST.preferredWidth = 165;
    declare(Analisi_IMG).onClick = [this] { Analisi_IMGClick(); };
    declare(Informazioni_IMG).onClick = [this] { Informazioni_IMGClick(); };
    declare(Tabella_TXT).wholeRowSelection = true;
    declare(barra);
    declareTableMenu();
    // A dropped file goes through the same open path as the dialog, warning included.
    onFileDrop = [this](const std::string& path) { openDroppedFile(path); };
    FormCreate();
}

void TMenuGEN::FormCreate()
{
    // The separator starts as '.', and opening a file replaces it with the separator found in that
    // file.
    DecimalSeparator = '.';
    MessaggioColonne = true;
}

void TMenuGEN::showSplash()
{
    // The call blocks for 2000 ms while the splash stays on screen, and the window is released
    // afterwards.
    TInformazioni splash(*this);
    platform.show(splash);
    platform.processEvents();  // so that it is painted before the wait
    platform.sleep(2000);
    platform.close(splash);
    platform.release(splash);
}

// Static, so it can work on any grid; columns are removed before rows are set, and a count of 0 or
// less adds no column.
void TMenuGEN::PulisciTabella(int righe, int colonne, StringGrid& Tabella, bool SolaLettura)
{
    Tabella.removeAllColumns();
    Tabella.setRowCount(righe);
    for (int i = 0; i < colonne; ++i) Tabella.addColumn({}, SolaLettura);
}

void TMenuGEN::RiempiListaColonne(CheckList& ListaColonne) const
{
    ListaColonne.clear();
    // One item per header, in column order.
    for (int c = 0; c < Tabella_TXT.columnCount(); ++c) ListaColonne.add(Tabella_TXT.header(c));
}

std::string TMenuGEN::CambiaCarattere(std::string_view Stringa, std::string_view Carattere_Attuale,
                                      std::string_view Carattere_Nuovo)
{
    // A member-named forwarder to the free function of the same name; ArrotondaNumero below does
    // the same.
    return velmora::CambiaCarattere(Stringa, Carattere_Attuale, Carattere_Nuovo);
}

double TMenuGEN::ArrotondaNumero(double Numero, int Decimali) { return velmora::ArrotondaNumero(Numero, Decimali); }

void TMenuGEN::OrdinaMatriceAlgoritmoQuickSort(int InizioVettore, int FineVettore, int colonna)
{
    // Any ascending order serves the callers of this sort; the pair sort is
    // the one that must keep its exchange order.
    if (InizioVettore >= FineVettore) return;
    // The range is inclusive, so 0 ... 9 sorts 10 values of that column of Valori.
    sorter_.sort(Valori.column(colonna) + InizioVettore, static_cast<std::size_t>(FineVettore - InizioVettore) + 1);
}

void TMenuGEN::replaceTable(StringGrid& table)
{
    changeTable([&] {
        // The argument's grid is moved from, and the row and column boxes are updated in the same
        // changeTable step.
        Tabella_TXT.replaceWith(std::move(table));
        Numero_righe_TXT.text = IntToStr(Tabella_TXT.rowCount());
        Numero_colonne_TXT.text = IntToStr(Tabella_TXT.columnCount());
    });
}

std::string TMenuGEN::letterName(int index)
{
    // Indexes 0 ... 25 give A ... Z.
    if (index < 26) return std::string(1, static_cast<char>('A' + index));
    // Example: index 26 gives a = 1, then character 64 + 1 = 'A' and 65 + 0 = 'A', so "AA"; 27
    // gives "AB"; 52 gives "BA".
    const int a = index / 26;
    std::string name;
    // The first character runs on in character code past "Z"; it is stored
    // as UTF-8 like every other text.
    unsigned cp = 64u + static_cast<unsigned>(a);
    // Surrogate code points and values above 0x10FFFF cannot be encoded in UTF-8, so U+FFFD takes
    // their place.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
    // Plain UTF-8 encoding in 1, 2, 3 or 4 bytes, chosen by the size of the code point.
    if (cp < 0x80) {
        name += static_cast<char>(cp);
    } else if (cp < 0x800) {
        name += static_cast<char>(0xC0 | (cp >> 6));
        name += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        name += static_cast<char>(0xE0 | (cp >> 12));
        name += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        name += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        name += static_cast<char>(0xF0 | (cp >> 18));
        name += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        name += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        name += static_cast<char>(0x80 | (cp & 0x3F));
    }
    name += static_cast<char>(65 + (index - 26 * a));
    return name;
}

void TMenuGEN::equalLengthWarningOnce()
{
    if (!MessaggioColonne) return;
    platform.showMessage(
        "ATTENZIONE.\rAttualmente le colonne devono contenere lo stesso numero di valori, dove la cella risulta "
        "vuota mettere 0 o un altro valore simbolico.");
    // Cleared after the first display, so later opens and new tables stay silent.
    MessaggioColonne = false;
}

void TMenuGEN::Nuovi_Dati_IMGClick()
{
    const int rows = StrToInt(Numero_righe_TXT.text);
    const int columns = StrToInt(Numero_colonne_TXT.text);
    // A negative row count keeps the rows the table has.
    const int keptRows = rows < 0 ? Tabella_TXT.rowCount() : rows;
    // The size is checked against the grid's limits before anything is allocated; negative columns
    // count as 0.
    Tabella_TXT.limits.check(keptRows, std::max(columns, 0));
    // Built aside, so that running out of memory half-way keeps the old table.
    StringGrid fresh;
    PulisciTabella(keptRows, columns, fresh, false);
    // The box is read again, so this gives the same count as columns, and the loop is also capped
    // by the columns actually created.
    const int named = StrToInt(Numero_colonne_TXT.text);
    for (int c = 0; c < named && c < fresh.columnCount(); ++c) fresh.setHeader(c, letterName(c));
    changeTable([&] { Tabella_TXT.replaceWith(std::move(fresh)); });
    equalLengthWarningOnce();
}

void TMenuGEN::Apri_Dati_IMGClick()
{
    // The warning is shown before the dialog, even when the dialog is then cancelled.
    equalLengthWarningOnce();
    const auto file = platform.askOpenFile(DialogoApri);
    if (!file) return;
    openTableFile(*file);
}

void TMenuGEN::openDroppedFile(const std::string& path)
{
    equalLengthWarningOnce();
    openTableFile(FileChoice(path));
}

bool TMenuGEN::isCsvChoice(const FileChoice& file) { return file.filter == csvFilter || isCsvName(file.path); }

void TMenuGEN::openTableFile(const FileChoice& file)
{
    // The whole file is read and checked before anything changes, so a
    // failed open leaves the table, the boxes, the separator and the title.
    const std::string bytes = readWholeFile(file.path);
    // The parser reports rows read out of a total; processing events lets the bar repaint during a
    // long read.
    const TableProgress progress = [this](int done, int total) {
        barra.maximum = total;
        barra.position = done;
        platform.processEvents();
    };
    // A file is read as CSV when the CSV filter was chosen or its name looks like CSV; otherwise
    // the native table format is used.
    TableFileContent content = isCsvChoice(file) ? parseCsvFile(bytes, progress) : parseTableFile(bytes, progress);

    changeTable([&] {
        replaceTable(content.grid);
        DecimalSeparator = content.decimalSeparator;
        title = std::string(baseTitle) + " - " + file.path;
    });
    // The bar is shown full once the new table is in place.
    barra.maximum = Tabella_TXT.rowCount();
    barra.position = barra.maximum;
}

void TMenuGEN::SalvaTabella(StringGrid& Tabella)
{
    // A cancelled dialog writes nothing.
    const auto file = platform.askSaveFile(DialogoSalva);
    if (!file) return;
    barra.maximum = Tabella.rowCount();
    const TableProgress progress = [this](int done, int) {
        barra.position = done;
        platform.processEvents();
    };
    // Only CSV gets the current decimal separator; the whole text is formatted before
    // writeWholeFile, so the file is written only after formatting finishes.
    const std::string bytes = isCsvChoice(*file) ? formatCsvFile(Tabella, DecimalSeparator, progress)
                                                 : formatTableFile(Tabella, progress);
    barra.position = barra.maximum;
    writeWholeFile(file->path, bytes);
}

void TMenuGEN::Salva_Dati_IMGClick() { SalvaTabella(Tabella_TXT); }

void TMenuGEN::Equazioni_IMGClick() { showWindowModally("TEquazioni"); }

void TMenuGEN::FiltraDati_IMGClick()
{
    // Throws when the filter window is not registered; its column list is refilled from the
    // current headers before it is shown.
    Window& w = requiredWindow("TFiltraDati");
    if (auto* list = w.findAs<CheckList>("ListaColonne")) RiempiListaColonne(*list);
    platform.showModal(w);
}

void TMenuGEN::Informazioni_IMGClick() { showWindowModally("TInformazioni"); }

namespace {
void fillPicker(ComboBox* box, const StringGrid& table, bool progressive)
{
    // A window without this picker is passed over. PROGRESSIVE goes last, and an empty list gets
    // index -1.
    if (!box) return;
    box->clear();
    for (int c = 0; c < table.columnCount(); ++c) box->add(table.header(c));
    if (progressive) box->add("PROGRESSIVE");
    box->itemIndex = box->items.empty() ? -1 : 0;
}
}  // namespace

void TMenuGEN::Analisi_IMGClick()
{
    // The analysis windows read the main table, so an empty grid is refused before any window
    // opens.
    if (Tabella_TXT.rowCount() == 0 || Tabella_TXT.columnCount() == 0) {
        platform.showMessage("Devi prima inserire o caricare dei dati");
        return;
    }
    const std::string item = TipoAnalisi_LST.selectedText();
    // A selected text that matches no entry leaves the loop and does nothing.
    for (const AnalysisEntry& e : analysisTable()) {
        if (item != e.item) continue;
        Window* w = &requiredWindow(e.className);
        auto list = [&] {
            if (auto* l = w->findAs<CheckList>("ListaColonne")) RiempiListaColonne(*l);
        };
        auto x = [&] { fillPicker(w->findAs<ComboBox>("Colonna_X_LST"), Tabella_TXT, true); };
        auto y = [&] { fillPicker(w->findAs<ComboBox>("Colonna_Y_LST"), Tabella_TXT, true); };
        switch (e.preparation) {
        case Preparation::List: list(); break;
        // Both pickers get PROGRESSIVE, which startRun and readPairs turn into row numbers.
        case Preparation::XAndY: x(); y(); break;
        case Preparation::Y: y(); break;
        case Preparation::X: x(); break;
        case Preparation::XThenList: x(); list(); break;
        case Preparation::YThenList: y(); list(); break;
        // A single-column picker, filled without PROGRESSIVE.
        case Preparation::Column: fillPicker(w->findAs<ComboBox>("Colonna_LST"), Tabella_TXT, false); break;
        case Preparation::Nothing: break;
        }
        platform.showModal(*w);
        return;
    }
}

void TMenuGEN::registerWindow(Window& w) { windows_.push_back(&w); }

Window* TMenuGEN::window(std::string_view className) const
{
    for (Window* w : windows_) {
        // The first registered window with that class name wins.
        if (w->className() == className) return w;
    }
    return nullptr;
}

Window& TMenuGEN::requiredWindow(std::string_view className) const
{
    // A command whose window was never created is a fault of the program,
    // not something to pass over in silence.
    if (Window* w = window(className)) return *w;
    // The exception leaves this function, so the command stops here instead of going on without
    // its window.
    throw std::logic_error("The window " + std::string(className) + " is missing from the program");
}

void TMenuGEN::showWindowModally(std::string_view className) { platform.showModal(requiredWindow(className)); }

}  // namespace velmora
