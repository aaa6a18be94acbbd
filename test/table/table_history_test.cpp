#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/application.h"
#include "fake_platform.h"
#include "regression/regressione_lineare.h"
#include "table/menu_gen.h"
#include "table/rinomina_colonna.h"
#include "test_tables.h"
#include "transform/operazioni.h"

namespace velmora {
namespace {

using testing::FakePlatform;
using testing::setTable;
using testing::TempDir;
using testing::writeBytes;

// All that an undo must bring back.
struct Snapshot {
    int rows;
    std::vector<std::string> headers;
    std::vector<bool> readOnly;
    std::vector<std::vector<std::string>> cells;  // column by column
    std::string rowsBox, columnsBox, title;
    char separator;
    bool operator==(const Snapshot&) const = default;
};

struct TableHistoryTest : ::testing::Test {
    FakePlatform platform;
    Application app{platform};
    TMenuGEN& menu = app.menu();
    GridBox& table = menu.Tabella_TXT;
    TempDir dir;

    void SetUp() override
    {
        table.limits = {};
        // The starting table, made as a user would (and then forgotten by the
        // history, so that every test starts with nothing to undo).
        setTable(table, {{"A", "B", "C"}, {"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}});
        table.setReadOnly(2, true);
        menu.Numero_righe_TXT.text = "3";
        menu.Numero_colonne_TXT.text = "3";
        clickControl(menu, menu.Annulla_MEN);  // takes the set-up back...
        clickControl(menu, menu.Ripeti_MEN);   // ...and puts it again
        menu.clearHistory();
        platform.messages.clear();
    }

    Snapshot snapshot() const
    {
        Snapshot s{table.rowCount(), {}, {}, {}, menu.Numero_righe_TXT.text, menu.Numero_colonne_TXT.text, menu.title,
                   menu.DecimalSeparator};
        for (int c = 0; c < table.columnCount(); ++c) {
            s.headers.push_back(table.header(c));
            s.readOnly.push_back(table.readOnly(c));
            s.cells.push_back(testing::columnTexts(table, c));
        }
        return s;
    }
    // The shape and texts of a table too large for a snapshot, as one number.
    std::size_t fingerprint() const
    {
        std::size_t h = std::hash<int>{}(table.rowCount());
        const auto mix = [&](std::string_view text) { h = h * 1'000'003 ^ std::hash<std::string_view>{}(text); };
        for (int c = 0; c < table.columnCount(); ++c) {
            mix(table.header(c));
            for (int r = 0; r < table.rowCount(); ++r) mix(table.cell(c, r));
        }
        return h;
    }
    void undo() { clickControl(menu, menu.Annulla_MEN); }
    void redo() { clickControl(menu, menu.Ripeti_MEN); }
    void focus(int col, int row)
    {
        table.currentCol = col;
        table.currentRow = row;
    }
};

// Each change, as the user or a window makes it.
struct Change {
    const char* name;
    std::function<void(TableHistoryTest&)> make;
};

const std::vector<Change>& changes()
{
    static const std::vector<Change> all{
        {"cell typed", [](TableHistoryTest& t) { t.table.change([&] { t.table.setCell(1, 2, "80.5"); }); }},
        {"paste growing the table",
         [](TableHistoryTest& t) {
             t.focus(1, 2);
             t.table.onPaste("x\ty\tz\r\nu\tv\tw\r\n");
         }},
        {"Nuovi dati",
         [](TableHistoryTest& t) {
             t.menu.Numero_righe_TXT.text = "5";
             t.menu.Numero_colonne_TXT.text = "2";
             clickControl(t.menu, t.menu.Nuovi_Dati_IMG);
         }},
        {"Apri dati",
         [](TableHistoryTest& t) {
             const std::string path = t.dir.file("aperta.txt");
             writeBytes(path, "P;Q\r\n1,5;2\r\n3;4,25\r\n");
             t.platform.openAnswers.push_back(path);
             clickControl(t.menu, t.menu.Apri_Dati_IMG);
         }},
        {"Aggiungi Riga", [](TableHistoryTest& t) { clickControl(t.menu, t.menu.AggiungiRiga_MEN); }},
        {"Elimina Riga",
         [](TableHistoryTest& t) {
             t.focus(0, 1);
             clickControl(t.menu, t.menu.EliminaRiga_MEN);
         }},
        {"Aggiungi Colonna", [](TableHistoryTest& t) { clickControl(t.menu, t.menu.AggiungiColonna_MEM); }},
        {"Elimina Colonna",
         [](TableHistoryTest& t) {
             t.focus(0, 0);
             clickControl(t.menu, t.menu.EliminaColonna_MEM);
         }},
        {"Rinomina Colonna",
         [](TableHistoryTest& t) {
             t.focus(1, 0);
             t.platform.onShowModal = [](Window& w) {
                 auto& rename = dynamic_cast<TRinominaColonna&>(w);
                 rename.NomeColonna_TXT.text = "Peso";
                 clickControl(rename, rename.Rinomina_BTN);
             };
             clickControl(t.menu, t.menu.RinominaColonna_MEM);
         }},
        {"column dragged", [](TableHistoryTest& t) { t.table.change([&] { t.table.moveColumn(0, 2); }); }},
        {"Aggiungi contatore",
         [](TableHistoryTest& t) {
             auto* w = dynamic_cast<TOperazioni*>(t.menu.window("TOperazioni"));
             ASSERT_NE(w, nullptr);
             clickControl(*w, w->Image1);
         }},
        {"Usa questa tabella",
         [](TableHistoryTest& t) {
             StringGrid replacement;
             setTable(replacement, {{"R"}, {"0.1"}, {"0.2"}, {"0.3"}, {"0.4"}});
             t.menu.replaceTable(replacement);
         }},
        {"column copied by a regression",
         [](TableHistoryTest& t) {
             ASSERT_TRUE(t.menu.TipoAnalisi_LST.selectText("Regression Linear"));
             clickControl(t.menu, t.menu.Analisi_IMG);
             auto& w = dynamic_cast<TRegressioneLineare&>(*t.menu.window("TRegressioneLineare"));
             ASSERT_TRUE(w.Colonna_X_LST.selectText("A"));
             ASSERT_TRUE(w.Colonna_Y_LST.selectText("B"));
             clickControl(w, w.Analisi_IMG);
             clickControl(w, w.CopiaColonna_IMG);
         }},
        {"column copied by the column operations",
         [](TableHistoryTest& t) {
             ASSERT_TRUE(t.menu.TipoAnalisi_LST.selectText("Operations"));
             clickControl(t.menu, t.menu.Analisi_IMG);
             auto& w = dynamic_cast<TOperazioni&>(*t.menu.window("TOperazioni"));
             w.Operazione_TXT.text = "[A]*2";
             clickControl(w, w.Analisi_IMG);
             w.NomeColonna_TXT.text = "Doppio";
             clickControl(w, w.CopiaColonna_IMG);
         }},
    };
    return all;
}

const Change& changeNamed(const std::string& name)
{
    for (const Change& c : changes()) {
        if (c.name == name) return c;
    }
    throw std::invalid_argument("no change named " + name);
}

TEST_F(TableHistoryTest, EachChangeIsUndoneAndRedoneExactly)
{
    for (const Change& change : changes()) {
        SCOPED_TRACE(change.name);
        SetUp();
        EXPECT_FALSE(menu.Annulla_MEN.enabled);
        const Snapshot before = snapshot();
        change.make(*this);
        const Snapshot after = snapshot();
        ASSERT_NE(before, after);
        EXPECT_TRUE(menu.Annulla_MEN.enabled);
        EXPECT_FALSE(menu.Ripeti_MEN.enabled);

        undo();
        EXPECT_EQ(snapshot(), before);
        EXPECT_FALSE(menu.Annulla_MEN.enabled);
        EXPECT_TRUE(menu.Ripeti_MEN.enabled);
        redo();
        EXPECT_EQ(snapshot(), after);
        undo();
        EXPECT_EQ(snapshot(), before);
        platform.onShowModal = nullptr;
    }
}

TEST_F(TableHistoryTest, AChainOfMixedStepsGoesBackToTheStartAndForwardToTheEnd)
{
    std::vector<Snapshot> states{snapshot()};
    for (const char* name : {"cell typed", "Aggiungi Riga", "Apri dati", "Aggiungi contatore", "Rinomina Colonna",
                             "paste growing the table", "Elimina Colonna", "column dragged", "Nuovi dati",
                             "Usa questa tabella"}) {
        changeNamed(name).make(*this);
        states.push_back(snapshot());
    }
    ASSERT_EQ(menu.history().steps(), 10u);
    for (int i = 9; i >= 0; --i) {
        undo();
        EXPECT_EQ(snapshot(), states[i]) << "after undoing step " << i + 1;
    }
    undo();  // nothing left: ignored
    EXPECT_EQ(snapshot(), states[0]);
    for (int i = 1; i <= 10; ++i) {
        redo();
        EXPECT_EQ(snapshot(), states[i]) << "after redoing step " << i;
    }
}

TEST_F(TableHistoryTest, ANewChangeAfterUndoingDropsTheRedoSteps)
{
    clickControl(menu, menu.AggiungiRiga_MEN);
    clickControl(menu, menu.AggiungiColonna_MEM);
    undo();
    ASSERT_TRUE(menu.Ripeti_MEN.enabled);
    table.change([&] { table.setCell(0, 0, "new"); });
    EXPECT_FALSE(menu.Ripeti_MEN.enabled);
    const Snapshot now = snapshot();
    redo();
    EXPECT_EQ(snapshot(), now);
    undo();
    undo();
    EXPECT_EQ(table.rowCount(), 3);
    EXPECT_EQ(table.cell(0, 0), "1");
}

TEST_F(TableHistoryTest, AChangeMadeOutsideTheCommandsIsStillUndone)
{
    const Snapshot before = snapshot();
    table.setCell(0, 0, "stray");
    table.addColumn("D");
    EXPECT_TRUE(menu.Annulla_MEN.enabled);
    undo();
    EXPECT_EQ(snapshot(), before);

    // A row inserted first does not make the old rows' cells look new.
    table.insertRow(0);
    table.setCell(0, 2, "stray");
    undo();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(TableHistoryTest, AFailedChangeIsKeptAsAStep)
{
    // The paste writes what it can before it meets the failure.
    const Snapshot before = snapshot();
    EXPECT_ANY_THROW(menu.changeTable([&] {
        table.setCell(0, 0, "half");
        table.setCell(0, 99, "out of range");
    }));
    EXPECT_EQ(table.cell(0, 0), "half");
    undo();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(TableHistoryTest, UndoIsIgnoredWhileAComputationRuns)
{
    table.change([&] { table.setCell(0, 0, "edited"); });
    Window computing("TComputing", "", 100, 100);
    menu.registerWindow(computing);
    computing.run([&] { undo(); });
    EXPECT_EQ(table.cell(0, 0), "edited");
    // Nor in the middle of a change.
    menu.changeTable([&] { undo(); });
    EXPECT_EQ(table.cell(0, 0), "edited");
    undo();
    EXPECT_EQ(table.cell(0, 0), "1");
}

// Every way a column comes into the table meets the size limit, lowered here
// to the cells the table has: the change is refused with its message, the
// table is kept and there is nothing to undo.
TEST_F(TableHistoryTest, AColumnBeyondTheSizeLimitIsRefusedAndTheTableKept)
{
    for (const char* name : {"Aggiungi Colonna", "Aggiungi contatore", "column copied by a regression",
                             "column copied by the column operations", "paste growing the table"}) {
        SCOPED_TRACE(name);
        SetUp();
        table.limits.cells = 4 * 3;  // the header row and three rows, three columns
        const Snapshot before = snapshot();
        EXPECT_EQ(testing::failureOf([&] { changeNamed(name).make(*this); }),
                  "Tabella troppo grande: al massimo 50000000 righe e 12 celle\r\n"
                  "Table too large: at most 50000000 rows and 12 cells");
        EXPECT_EQ(snapshot(), before);
        EXPECT_FALSE(menu.Annulla_MEN.enabled);
        for (const char* done : {"Contatore inserito", "Copia effettuata"})
            EXPECT_EQ(std::count(platform.messages.begin(), platform.messages.end(), done), 0);
    }
}

TEST_F(TableHistoryTest, TheHistoryKeepsItsLastHundredSteps)
{
    for (int i = 0; i < 130; ++i) table.change([&] { table.setCell(0, 0, std::to_string(i)); });
    EXPECT_EQ(menu.history().steps(), 100u);
    for (int i = 0; i < 130; ++i) undo();
    EXPECT_EQ(table.cell(0, 0), "29");  // the value before the oldest step kept
}

// Opening a million rows and adding the counter, then taking both back: the
// steps keep the tables and the column they moved aside, nothing per cell,
// and the history stays within its bound but for the next undo and redo.
TEST_F(TableHistoryTest, AMillionRowsOpenedAndCountedAreUndoneToTheStartWithinTheBound)
{
    clickControl(menu, menu.AggiungiRiga_MEN);
    const Snapshot before = snapshot();
    std::string file = "X;Y\r\n";
    for (int r = 0; r < 1'000'000; ++r) file += std::to_string(r) + ";" + std::to_string(r % 97) + "\r\n";
    const std::string path = dir.file("huge.txt");
    writeBytes(path, file);
    platform.openAnswers.push_back(path);
    clickControl(menu, menu.Apri_Dati_IMG);
    ASSERT_EQ(table.rowCount(), 1'000'000);
    const std::size_t opened = fingerprint();
    const std::size_t openedBytes = table.bytes();
    // The step keeps the small table it replaced, not a copy of the big one.
    EXPECT_LT(menu.history().bytes(), TableHistory::minBoundBytes);

    changeNamed("Aggiungi contatore").make(*this);
    ASSERT_EQ(table.columnCount(), 3);
    EXPECT_EQ(table.cell(2, 999'999), "1000000");
    // One entry for the new column, none for its million cells.
    EXPECT_LT(menu.history().bytes(), TableHistory::minBoundBytes);

    undo();
    EXPECT_EQ(fingerprint(), opened);
    // The redo step holds the counter column itself.
    EXPECT_LE(menu.history().bytes(), 2 * table.bytes());
    undo();
    EXPECT_EQ(snapshot(), before);
    // The step back to the big table is the next redo and stays; the
    // counter's, beyond it, does not fit the small table's bound.
    EXPECT_LE(menu.history().bytes(), openedBytes + TableHistory::minBoundBytes);
    redo();
    EXPECT_EQ(fingerprint(), opened);
    EXPECT_FALSE(menu.Ripeti_MEN.enabled);
    undo();
    EXPECT_EQ(snapshot(), before);
    // The small table's own steps are kept.
    undo();
    EXPECT_EQ(table.rowCount(), 3);
}

// A paste that grows the table writes mostly into the rows and the column it
// added: their cells cost no entry each, in the step nor in its redo.
TEST_F(TableHistoryTest, CellsOfRowsAndColumnsAddedByAStepCostNoEntryEach)
{
    std::string block;
    for (int r = 0; r < 10'000; ++r) block += std::to_string(r) + "\t-\t" + std::to_string(-r) + "\r\n";
    focus(1, 2);
    table.onPaste(block);
    ASSERT_EQ(table.rowCount(), 10'002);
    ASSERT_EQ(table.columnCount(), 4);
    EXPECT_LT(menu.history().bytes(), 1'000u);
    const std::size_t pasted = fingerprint();
    const std::size_t pastedBytes = table.bytes();
    undo();
    EXPECT_EQ(table.rowCount(), 3);
    // The redo step keeps the column and the rows cut off, packed as the
    // table kept them.
    EXPECT_LE(menu.history().bytes(), pastedBytes + 1'000);
    redo();
    EXPECT_EQ(fingerprint(), pasted);
}

TEST_F(TableHistoryTest, NuoviDatiOverATableBeyondTheBoundCanBeTakenBack)
{
    StringGrid big;
    big.addColumn("X");
    big.addColumn("Y");
    big.setRowCount(200'000);
    for (int r = 0; r < big.rowCount(); ++r) {
        big.setCell(0, r, std::to_string(r));
        big.setCell(1, r, std::to_string(r % 97) + ".5");
    }
    menu.replaceTable(big);
    ASSERT_GT(table.bytes(), TableHistory::minBoundBytes);
    const Snapshot before = snapshot();
    menu.Numero_righe_TXT.text = "1";
    menu.Numero_colonne_TXT.text = "1";
    clickControl(menu, menu.Nuovi_Dati_IMG);
    ASSERT_EQ(table.rowCount(), 1);
    undo();
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace velmora
