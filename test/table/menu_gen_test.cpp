/*
 * Drives the main window's handlers on a FakePlatform: new tables from the count boxes, opening,
 * dropping and saving delimited files, replacing the table with a result grid, sorting one column
 * of Valori, and building the application. Each handler reads the boxes or a queued dialog answer,
 * so tests set those first and then inspect what the platform recorded. The failure cases require
 * that a thrown Error leaves the table, separator, boxes and title as they were.
 */
#include "table/menu_gen.h"

#include <gtest/gtest.h>

#include "app/application.h"
#include "controls/failures.h"
#include "fake_platform.h"
#include "test_tables.h"

namespace velmora {
namespace {

using testing::FakePlatform;
using testing::TempDir;

// Compared exactly against platform.messages, including the lone CR inside it.
const char* const warning =
    "ATTENZIONE.\rAttualmente le colonne devono contenere lo stesso numero di valori, dove la cella risulta vuota "
    "mettere 0 o un altro valore simbolico.";

// Each test gets a fresh menu and platform. Opening a dialog with no answer queued fails the test.
struct MainWindow : ::testing::Test {
    FakePlatform platform;
    TMenuGEN menu{platform};
};

// Every case fits this rule: n below 26 is one letter, and from 26 on the name is the character
// 'A' + n/26 - 1 followed by 'A' + n%26. So 27 gives AB, 52 gives BA and 701 gives ZZ. Past ZZ the
// first character continues in character-code order, giving [ and then \.
TEST(LetterName, PositionsToNames)
{
    const std::pair<int, const char*> cases[] = {{0, "A"},    {25, "Z"},   {26, "AA"},  {27, "AB"},
                                                 {51, "AZ"},  {52, "BA"},  {701, "ZZ"}, {702, "[A"},
                                                 {703, "[B"}, {728, "\\A"}};
    for (const auto& [index, name] : cases) EXPECT_EQ(TMenuGEN::letterName(index), name) << index;
}

// The arguments are rows, columns, grid and read-only flag. It clears headers and cells and
// applies the flag to every column. A negative row count keeps the rows, and 0 columns removes
// them all.
TEST(PulisciTabella, ShapesAnyGrid)
{
    StringGrid g;
    testing::setTable(g, {{"x", "y"}, {"1", "2"}, {"3", "4"}});
    TMenuGEN::PulisciTabella(3, 2, g, true);
    EXPECT_EQ(g.rowCount(), 3);
    ASSERT_EQ(g.columnCount(), 2);
    EXPECT_EQ(g.header(0), "");
    EXPECT_EQ(g.cell(1, 1), "");
    EXPECT_TRUE(g.readOnly(0) && g.readOnly(1));

    TMenuGEN::PulisciTabella(-1, 0, g, false);  // a negative count keeps the rows
    EXPECT_EQ(g.rowCount(), 3);
    EXPECT_EQ(g.columnCount(), 0);
}

// 28 columns reach the two-letter names from AA on. The cells start empty and writable.
TEST_F(MainWindow, NewTableNamesColumnsByPositionAndWarnsOnce)
{
    menu.Numero_righe_TXT.text = "3";
    menu.Numero_colonne_TXT.text = "28";
    menu.Nuovi_Dati_IMGClick();
    ASSERT_EQ(menu.Tabella_TXT.columnCount(), 28);
    EXPECT_EQ(menu.Tabella_TXT.rowCount(), 3);
    EXPECT_EQ(menu.Tabella_TXT.header(0), "A");
    EXPECT_EQ(menu.Tabella_TXT.header(25), "Z");
    EXPECT_EQ(menu.Tabella_TXT.header(26), "AA");
    EXPECT_EQ(menu.Tabella_TXT.header(27), "AB");
    EXPECT_EQ(menu.Tabella_TXT.cell(27, 2), "");
    EXPECT_FALSE(menu.Tabella_TXT.readOnly(0));
    EXPECT_EQ(platform.messages, std::vector<std::string>{warning});

    // A second new table adds no message.
    menu.Nuovi_Dati_IMGClick();
    EXPECT_EQ(platform.messages.size(), 1u);
}

// A box that is not an integer throws ConvertError before the table changes, so the typed 5
// survives.
TEST_F(MainWindow, NewTableWithBadCountsKeepsTheTable)
{
    menu.Numero_righe_TXT.text = "2";
    menu.Numero_colonne_TXT.text = "2";
    menu.Nuovi_Dati_IMGClick();
    menu.Tabella_TXT.setCell(0, 0, "5");
    menu.Numero_righe_TXT.text = "abc";
    try {
        menu.Nuovi_Dati_IMGClick();
        FAIL() << "accepted abc";
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
    }
    EXPECT_EQ(menu.Tabella_TXT.cell(0, 0), "5");

    // Negative rows keep the row count; negative columns give no columns.
    menu.Numero_righe_TXT.text = "-1";
    // The row count stays 2, but the cells are still cleared.
    menu.Nuovi_Dati_IMGClick();
    EXPECT_EQ(menu.Tabella_TXT.rowCount(), 2);
    EXPECT_EQ(menu.Tabella_TXT.cell(0, 0), "");
    menu.Numero_colonne_TXT.text = "-3";
    menu.Nuovi_Dati_IMGClick();
    EXPECT_EQ(menu.Tabella_TXT.columnCount(), 0);
}

// A table with zero rows counts as no data: a message is shown and no modal window opens.
TEST_F(MainWindow, AnalyzeAnEmptyTableAsksForData)
{
    menu.Numero_righe_TXT.text = "0";
    menu.Numero_colonne_TXT.text = "3";
    menu.Nuovi_Dati_IMGClick();
    menu.Analisi_IMGClick();
    EXPECT_EQ(platform.lastMessage(), "Devi prima inserire o caricare dei dati");
    EXPECT_TRUE(platform.shownModal.empty());
}

// The file uses semicolons and decimal commas and is opened through the first, tab-delimited
// filter. Cells keep their text, DecimalSeparator becomes ',', the boxes show 2 by 2, the title
// gains the path, and barra ends at 2, the number of data rows. Saving through the first filter
// writes tabs and CR LF with the commas as loaded, and the save dialog must ask before
// overwriting.
TEST_F(MainWindow, OpenReplacesTheTableAndSaveWritesItBack)
{
    TempDir dir;
    const std::string in = dir.file("dati.txt");
    testing::writeBytes(in, "A;B\r\n1,5;2\r\n3;4,25\r\n");
    platform.openAnswers.push_back(in);
    menu.Apri_Dati_IMGClick();

    EXPECT_EQ(platform.messages, std::vector<std::string>{warning});
    ASSERT_EQ(platform.openDialogs.size(), 1u);
    EXPECT_EQ(platform.openDialogs[0].filters[0].name, "Tabella delimitata da tabulatura");
    EXPECT_EQ(platform.openDialogs[0].filters[0].pattern, "*.txt");
    ASSERT_EQ(menu.Tabella_TXT.columnCount(), 2);
    EXPECT_EQ(menu.Tabella_TXT.header(1), "B");
    EXPECT_EQ(menu.Tabella_TXT.cell(0, 0), "1,5");
    EXPECT_EQ(menu.Tabella_TXT.cell(1, 1), "4,25");
    EXPECT_EQ(menu.DecimalSeparator, ',');
    EXPECT_EQ(menu.Numero_righe_TXT.text, "2");
    EXPECT_EQ(menu.Numero_colonne_TXT.text, "2");
    EXPECT_EQ(menu.title, "Korvane Velmora - " + in);
    EXPECT_EQ(menu.barra.position, 2);

    const std::string out = dir.file("copia.txt");
    platform.saveAnswers.push_back(out);
    menu.Salva_Dati_IMGClick();
    EXPECT_TRUE(platform.saveDialogs.at(0).confirmOverwrite);
    EXPECT_EQ(testing::readBytes(out), "A\tB\r\n1,5\t2\r\n3\t4,25\r\n");
}

// replaceTable copies the result in, clears the current cell to -1, -1 and writes the result's
// size into the boxes. A following new table is therefore 3 by 2, not the 5 by 4 typed earlier.
TEST_F(MainWindow, ReplacedTableShowsItsSizeSoTheNextNewTableStartsFromIt)
{
    menu.Numero_righe_TXT.text = "5";
    menu.Numero_colonne_TXT.text = "4";
    menu.Nuovi_Dati_IMGClick();
    menu.Tabella_TXT.currentRow = 3;
    menu.Tabella_TXT.currentCol = 2;

    StringGrid result;
    testing::setTable(result, {{"K", "Correlation"}, {"1", "0.5"}, {"2", "0.25"}, {"3", "0"}});
    menu.replaceTable(result);

    ASSERT_EQ(menu.Tabella_TXT.columnCount(), 2);
    EXPECT_EQ(menu.Tabella_TXT.header(1), "Correlation");
    EXPECT_EQ(menu.Tabella_TXT.cell(1, 1), "0.25");
    EXPECT_EQ(menu.Tabella_TXT.currentRow, -1);
    EXPECT_EQ(menu.Tabella_TXT.currentCol, -1);
    EXPECT_EQ(menu.Numero_righe_TXT.text, "3");
    EXPECT_EQ(menu.Numero_colonne_TXT.text, "2");

    menu.Nuovi_Dati_IMGClick();
    EXPECT_EQ(menu.Tabella_TXT.rowCount(), 3);
    EXPECT_EQ(menu.Tabella_TXT.columnCount(), 2);
}

// The warning is shown before the dialog. An empty answer cancels, and the title keeps no path.
TEST_F(MainWindow, WarningComesBeforeTheDialogEvenWhenCancelled)
{
    platform.openAnswers.push_back(std::nullopt);
    menu.Apri_Dati_IMGClick();
    EXPECT_EQ(platform.messages, std::vector<std::string>{warning});
    EXPECT_EQ(menu.title, "Korvane Velmora");
}

// The three failures are a data row wider than the header, an empty file and a missing file. After
// each one the 1 by 2 table, its keep cell, header B, the '.' separator, the row box and the plain
// title must be unchanged, so nothing may be replaced until the file has fully loaded.
TEST_F(MainWindow, FailedOpenLeavesEverythingAsItWas)
{
    TempDir dir;
    menu.Numero_righe_TXT.text = "1";
    menu.Numero_colonne_TXT.text = "2";
    menu.Nuovi_Dati_IMGClick();
    menu.Tabella_TXT.setCell(0, 0, "keep");

    const std::string tooWide = dir.file("largo.txt");
    testing::writeBytes(tooWide, "A\tB\r\n1\t2\r\n1\t2\t3,5\r\n");
    const std::string empty = dir.file("vuoto.txt");
    testing::writeBytes(empty, "");
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {tooWide, "Column index, 2, out of bounds"},
        {empty, "List index out of bounds (0)"},
        {dir.file("manca.txt"), "Cannot open file \"" + dir.file("manca.txt") + "\". No such file or directory"},
    };
    for (const auto& c : cases) {
        platform.openAnswers.push_back(c.path);
        try {
            menu.Apri_Dati_IMGClick();
            ADD_FAILURE() << "opened " << c.path;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(menu.Tabella_TXT.columnCount(), 2);
        EXPECT_EQ(menu.Tabella_TXT.cell(0, 0), "keep");
        EXPECT_EQ(menu.Tabella_TXT.header(1), "B");
        EXPECT_EQ(menu.DecimalSeparator, '.');
        EXPECT_EQ(menu.Numero_righe_TXT.text, "1");
        EXPECT_EQ(menu.title, "Korvane Velmora");
    }
}

// Comma rules apply when the name ends in .csv in any letter case, or when the chosen filter is
// csvFilter. A .txt name through the first filter keeps each line X,Y whole and reads the comma as
// a decimal comma, so it gives 1 column and ','. All three files hold 3 data rows.
TEST_F(MainWindow, CommaSeparatedFilesByTheirFilterOrTheirName)
{
    TempDir dir;
    ASSERT_EQ(menu.DialogoApri.filters.size(), 2u);
    EXPECT_EQ(menu.DialogoApri.filters[1].name, "Valori separati da virgola");
    EXPECT_EQ(menu.DialogoApri.filters[1].pattern, "*.csv");
    EXPECT_EQ(menu.DialogoSalva.filters[1].name, "Valori separati da virgola");

    const std::string plain = "X,Y\r\n1,2\r\n3,4\r\n5,9\r\n";
    const struct {
        const char* what;
        FileChoice file;
        int columns;
        char decimal;
    } opens[] = {
        {"a .csv name through the first filter", {dir.file("Misure.CSV"), 0}, 2, '.'},
        {"any name through the comma filter", {dir.file("misure.txt"), TMenuGEN::csvFilter}, 2, '.'},
        {"a .txt name through the first filter keeps its rules", {dir.file("misure.txt"), 0}, 1, ','},
    };
    for (const auto& c : opens) {
        testing::writeBytes(c.file.path, plain);
        platform.openAnswers.push_back(c.file);
        menu.Apri_Dati_IMGClick();
        EXPECT_EQ(menu.Tabella_TXT.columnCount(), c.columns) << c.what;
        EXPECT_EQ(menu.DecimalSeparator, c.decimal) << c.what;
        EXPECT_EQ(menu.Numero_righe_TXT.text, "3") << c.what;
        EXPECT_EQ(menu.title, "Korvane Velmora - " + c.file.path) << c.what;
    }
    // The last open kept each line whole, so row 2 holds 5,9.
    EXPECT_EQ(menu.Tabella_TXT.cell(0, 2), "5,9");

    // Saved with the comma filter, the decimal comma of the numbers becomes a point.
    testing::setTable(menu.Tabella_TXT, {{"Luogo", "Temperatura"}, {"Roma, centro", "12,5"}, {"Bari", "-3"}});
    // With ',' as separator, saving through csvFilter quotes a cell that contains a comma and
    // turns 12,5 into 12.5. Saving the same table as .txt keeps tabs and the decimal comma.
    menu.DecimalSeparator = ',';
    const std::string out = dir.file("tabella");
    platform.saveAnswers.push_back(FileChoice(out, TMenuGEN::csvFilter));
    menu.Salva_Dati_IMGClick();
    EXPECT_EQ(testing::readBytes(out), "Luogo,Temperatura\r\n\"Roma, centro\",12.5\r\nBari,-3\r\n");
    EXPECT_EQ(menu.barra.position, 2);
    platform.saveAnswers.push_back(FileChoice(dir.file("tabella.txt"), 0));
    menu.Salva_Dati_IMGClick();
    EXPECT_EQ(testing::readBytes(dir.file("tabella.txt")), "Luogo\tTemperatura\r\nRoma, centro\t12,5\r\nBari\t-3\r\n");
}

TEST_F(MainWindow, ADroppedFileOpensAsApriDatiWouldOpenIt)
{
    TempDir dir;
    const std::string good = dir.file("vendite.csv");
    testing::writeBytes(good, "Mese,Vendite\r\n1,12.5\r\n2,15\r\n");
    menu.openDroppedFile(good);
    EXPECT_EQ(platform.messages, std::vector<std::string>{warning});
    EXPECT_TRUE(platform.openDialogs.empty());
    ASSERT_EQ(menu.Tabella_TXT.columnCount(), 2);
    EXPECT_EQ(menu.Tabella_TXT.cell(1, 0), "12.5");
    EXPECT_EQ(menu.Numero_righe_TXT.text, "2");
    EXPECT_EQ(menu.title, "Korvane Velmora - " + good);

    const std::string bad = dir.file("rotto.csv");
    testing::writeBytes(bad, "A,B\r\n1,2,3\r\n");
    EXPECT_EQ(testing::failureOf([&] { menu.onFileDrop(bad); }), "Column index, 2, out of bounds");
    EXPECT_EQ(menu.Tabella_TXT.cell(1, 0), "12.5");
    EXPECT_EQ(menu.title, "Korvane Velmora - " + good);
    EXPECT_EQ(platform.messages.size(), 1u);
}

// The grid has no columns, so IndexError reports column 0, and the test requires that no file is
// created before that failure.
TEST_F(MainWindow, SavingATableWithoutColumnsWritesNothing)
{
    TempDir dir;
    platform.saveAnswers.push_back(dir.file("niente.txt"));
    StringGrid empty;
    EXPECT_THROW(
        {
            try {
                menu.SalvaTabella(empty);
            } catch (const IndexError& e) {
                EXPECT_STREQ(e.what(), "Column index, 0, out of bounds");
                throw;
            }
        },
        IndexError);
    EXPECT_FALSE(std::filesystem::exists(dir.file("niente.txt")));
}

// With bounds 0 and 2 and column 0, the rows are sorted in place by that column alone. Column 1
// keeps 10, 20 and 30 in their rows instead of following the moved keys.
TEST_F(MainWindow, SortingValoriTouchesOneColumnOnly)
{
    menu.Valori.resize(3, 2);
    const double a[] = {3, 1, 2}, b[] = {10, 20, 30};
    for (int r = 0; r < 3; ++r) {
        menu.Valori(r, 0) = a[r];
        menu.Valori(r, 1) = b[r];
    }
    menu.OrdinaMatriceAlgoritmoQuickSort(0, 2, 0);
    EXPECT_EQ(menu.Valori(0, 0), 1);
    EXPECT_EQ(menu.Valori(2, 0), 3);
    EXPECT_EQ(menu.Valori(0, 1), 10);
    EXPECT_EQ(menu.Valori(2, 1), 30);
}

// Application builds the main window with its size, the 23 analysis entries with the first one
// selected, a row box of 1 and '.' as separator. find must return each listed control by name.
TEST(Application, CreatesTheMainWindowWithItsControls)
{
    FakePlatform platform;
    Application app(platform);
    TMenuGEN& menu = app.menu();
    EXPECT_EQ(menu.title, "Korvane Velmora");
    EXPECT_EQ(menu.width, 1024);
    EXPECT_EQ(menu.height, 720);
    ASSERT_EQ(menu.TipoAnalisi_LST.items.size(), 23u);
    EXPECT_EQ(menu.TipoAnalisi_LST.selectedText(), "Descriptive statistics");
    EXPECT_EQ(menu.TipoAnalisi_LST.items[22], "Smoothing filters");
    EXPECT_EQ(menu.Numero_righe_TXT.text, "1");
    EXPECT_EQ(menu.DecimalSeparator, '.');
    for (const char* name : {"Nuovi_Dati_IMG", "Apri_Dati_IMG", "Salva_Dati_IMG", "Equazioni_IMG", "FiltraDati_IMG",
                             "Analisi_IMG", "Informazioni_IMG", "Tabella_TXT", "barra", "Numero_colonne_TXT"})
        EXPECT_NE(menu.find(name), nullptr) << name;
}

}  // namespace
}  // namespace velmora
