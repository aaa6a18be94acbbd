/*
 * Drives the table menu commands of the main window through a fake platform. Each test fills the
 * grid with setTable, picks the focused cell and the row and column count boxes, and runs a
 * command. It runs the command either by calling its handler directly or through clickControl. It
 * then checks the headers, the cell texts, both boxes and the windows the platform showed or
 * closed. The grid and menu references point into the one Application each test builds, and
 * failureOf turns a thrown Error into its message so a refused command can be compared as text.
 */
#include <gtest/gtest.h>

#include "app/application.h"
#include "controls/failures.h"
#include "fake_platform.h"
#include "table/menu_gen.h"
#include "table/rinomina_colonna.h"
#include "test_tables.h"

namespace velmora {
namespace {

using testing::columnTexts;
using testing::FakePlatform;
using testing::setTable;

// Members are built in declaration order, so platform must stay above app: app takes the platform
// in its constructor, and menu and table are bound to objects inside app.
struct TableEditing : ::testing::Test {
    FakePlatform platform;
    Application app{platform};
    TMenuGEN& menu = app.menu();
    StringGrid& table = menu.Tabella_TXT;
    void SetUp() override { platform.closed.clear(); }  // the splash's

    // Gathers every header from left to right, so a test can compare the whole header row in one
    // check.
    std::vector<std::string> headers() const
    {
        std::vector<std::string> out;
        for (int c = 0; c < table.columnCount(); ++c) out.push_back(table.header(c));
        return out;
    }
    // Runs a command as the ui does and returns the failure's message.
    std::string failureOf(Button& item)
    {
        // A command that succeeds yields an empty string, so comparing against an expected message
        // also catches a command that was not refused; any failure derived from Error is caught.
        try {
            clickControl(menu, item);
        } catch (const Error& e) {
            return e.what();
        }
        return {};
    }
};

// popupMenus pairs a menu name with the control it pops up on; only buttons in the menu area that
// belong to MenuTabella are collected, in control order.
TEST_F(TableEditing, TheMenuIsOnTheGrid)
{
    ASSERT_EQ(menu.popupMenus.size(), 1u);
    EXPECT_EQ(menu.popupMenus[0], std::make_pair(std::string("MenuTabella"), std::string("Tabella_TXT")));
    std::vector<std::string> captions;
    for (Control* c : menu.controls()) {
        auto* b = dynamic_cast<Button*>(c);
        if (b && c->area == Area::Menu && b->menu == "MenuTabella") captions.push_back(b->caption);
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"Aggiungi Riga", "Elimina Riga", "Aggiungi Colonna", "Elimina Colonna",
                                                  "Rinomina Colonna", "Annulla", "Ripeti"}));
}

// Deleting at column 1 drops "B" and its cell, and the column box follows the real count. The
// column added afterwards is headed "C", like the column before it, and is writable and empty.
TEST_F(TableEditing, ColumnNamesComeFromPositions)
{
    setTable(table, {{"A", "B", "C"}, {"1", "2", "3"}});
    menu.Numero_colonne_TXT.text = "3";
    table.currentRow = 0;
    table.currentCol = 1;
    menu.EliminaColonna_MEMClick();
    EXPECT_EQ(headers(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(columnTexts(table, 1), std::vector<std::string>{"3"});
    EXPECT_EQ(menu.Numero_colonne_TXT.text, "2");

    menu.AggiungiColonna_MEMClick();
    EXPECT_EQ(headers(), (std::vector<std::string>{"A", "C", "C"}));
    EXPECT_FALSE(table.readOnly(2));
    EXPECT_EQ(columnTexts(table, 2), std::vector<std::string>{""});
    EXPECT_EQ(menu.Numero_colonne_TXT.text, "3");
}

// The grid has 2 rows while the row box says 7: adding a row writes 8, the box plus one. Adding a
// column writes 2, the grid's real column count, and ignores the 40.
TEST_F(TableEditing, AddingAColumnWritesTheRealCountButRowsCountFromTheBox)
{
    setTable(table, {{"A"}, {"1"}, {"2"}});
    menu.Numero_righe_TXT.text = "7";
    menu.Numero_colonne_TXT.text = "40";
    menu.AggiungiRiga_MENClick();
    EXPECT_EQ(menu.Numero_righe_TXT.text, "8");
    EXPECT_EQ(table.rowCount(), 3);
    EXPECT_EQ(columnTexts(table, 0), (std::vector<std::string>{"1", "2", ""}));
    menu.AggiungiColonna_MEMClick();
    EXPECT_EQ(menu.Numero_colonne_TXT.text, "2");
}

// Deleting row 0 moves a1/b1 and a2/b2 up one place and counts the row box down from 3 to 2.
TEST_F(TableEditing, DeletingARowMovesTheRowsBelowUp)
{
    setTable(table, {{"A", "B"}, {"a0", "b0"}, {"a1", "b1"}, {"a2", "b2"}});
    menu.Numero_righe_TXT.text = "3";
    table.currentRow = 0;
    table.currentCol = 1;
    menu.EliminaRiga_MENClick();
    EXPECT_EQ(columnTexts(table, 0), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(columnTexts(table, 1), (std::vector<std::string>{"b1", "b2"}));
    EXPECT_EQ(menu.Numero_righe_TXT.text, "2");

    table.currentRow = 1;  // the last row goes without moving anything
    menu.EliminaRiga_MENClick();
    EXPECT_EQ(columnTexts(table, 0), std::vector<std::string>{"a1"});
    // After the last row goes, focus moves to the row above.
    EXPECT_EQ(table.currentRow, 0);
}

// Deleting the only row leaves no focused row. A second delete on the empty grid raises nothing
// and changes no cell, yet still counts the box down to -1.
TEST_F(TableEditing, TheRowBoxCountsDownPastAnEmptyTable)
{
    setTable(table, {{"A"}, {"x"}});
    menu.Numero_righe_TXT.text = "1";
    table.currentRow = 0;
    table.currentCol = 0;
    menu.EliminaRiga_MENClick();
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(table.currentRow, -1);
    EXPECT_EQ(menu.Numero_righe_TXT.text, "0");
    menu.EliminaRiga_MENClick();
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(table.columnCount(), 1);
    EXPECT_EQ(menu.Numero_righe_TXT.text, "-1");
}

// No cell is focused here, so the index reported is -1. Each command must fail with that index and
// leave the headers, the cells and both boxes as they were.
TEST_F(TableEditing, NoFocusedCellIsRefusedWithoutChanges)
{
    setTable(table, {{"A", "B"}, {"1", "2"}, {"3", "4"}});
    menu.Numero_righe_TXT.text = "2";
    menu.Numero_colonne_TXT.text = "2";
    const struct {
        Button* item;
        const char* message;
    } cases[] = {
        {&menu.EliminaRiga_MEN, "Row index, -1, out of bounds"},
        {&menu.EliminaColonna_MEM, "Column index, -1, out of bounds"},
        {&menu.RinominaColonna_MEM, "Column index, -1, out of bounds"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failureOf(*c.item), c.message) << c.item->caption;
        EXPECT_EQ(headers(), (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(columnTexts(table, 0), (std::vector<std::string>{"1", "3"}));
        EXPECT_EQ(menu.Numero_righe_TXT.text, "2");
        EXPECT_EQ(menu.Numero_colonne_TXT.text, "2");
    }
    // Renaming is refused before its window is shown.
    EXPECT_TRUE(platform.shownModal.empty());
}

// The cases run in turn on the same grid, so the expected counts add up: adding a row gives 2 to 3
// rows, deleting one gives 2 again, and deleting a column gives 2 to 1. The grid changes first,
// then reading the box fails, so the boxes keep their texts.
TEST_F(TableEditing, ABoxThatIsNoIntegerFailsAfterTheChange)
{
    setTable(table, {{"A", "B"}, {"1", "2"}, {"3", "4"}});
    table.currentRow = 0;
    table.currentCol = 0;
    menu.Numero_righe_TXT.text = "tre";
    menu.Numero_colonne_TXT.text = "";
    const struct {
        Button* item;
        const char* message;
        int rows, columns;
    } cases[] = {
        {&menu.AggiungiRiga_MEN, "'tre' is not a valid integer value", 3, 2},
        {&menu.EliminaRiga_MEN, "'tre' is not a valid integer value", 2, 2},
        {&menu.EliminaColonna_MEM, "'' is not a valid integer value", 2, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failureOf(*c.item), c.message) << c.item->caption;
        EXPECT_EQ(table.rowCount(), c.rows) << c.item->caption;
        EXPECT_EQ(table.columnCount(), c.columns) << c.item->caption;
    }
    EXPECT_EQ(menu.Numero_righe_TXT.text, "tre");
    EXPECT_EQ(menu.Numero_colonne_TXT.text, "");
}

// onShowModal plays the user while the modal window is shown. It checks that the window got the
// current header and column index, types a name, and clicks a button. The cleaned name goes to the
// header and back into the window's box.
TEST_F(TableEditing, RenamingShowsTheWindowAndWritesTheCleanedName)
{
    setTable(table, {{"A", "B"}, {"1", "2"}});
    table.currentRow = 0;
    table.currentCol = 1;
    auto* rename = dynamic_cast<TRinominaColonna*>(app.window("TRinominaColonna"));
    ASSERT_NE(rename, nullptr);
    EXPECT_EQ(rename->title, "Rinomina Colonna");
    EXPECT_EQ(rename->width, 271);
    EXPECT_EQ(rename->height, 132);

    platform.onShowModal = [&](Window& w) {
        ASSERT_EQ(&w, rename);
        EXPECT_EQ(rename->NomeColonna_TXT.text, "B");
        EXPECT_EQ(rename->indiceColonna, 1);
        rename->NomeColonna_TXT.text = "Prezzo (€)";
        clickControl(*rename, rename->Rinomina_BTN);
    };
    clickControl(menu, menu.RinominaColonna_MEM);
    EXPECT_EQ(platform.shownModal, std::vector<std::string>{"TRinominaColonna"});
    EXPECT_EQ(headers(), (std::vector<std::string>{"A", "Prezzo_€"}));
    EXPECT_EQ(rename->NomeColonna_TXT.text, "Prezzo_€");
    EXPECT_EQ(platform.closed, std::vector<std::string>{"TRinominaColonna"});

    platform.onShowModal = [&](Window&) {
        rename->NomeColonna_TXT.text = "altro";
        clickControl(*rename, rename->Annulla_BTN);
    };
    clickControl(menu, menu.RinominaColonna_MEM);
    EXPECT_EQ(headers(), (std::vector<std::string>{"A", "Prezzo_€"}));
    // Cancelling still closes the window, a second entry in closed, and leaves the header
    // unchanged.
    EXPECT_EQ(platform.closed.size(), 2u);

    platform.onShowModal = [&](Window&) {
        rename->NomeColonna_TXT.text = "";
        clickControl(*rename, rename->Rinomina_BTN);
    };
    table.currentCol = 0;
    clickControl(menu, menu.RinominaColonna_MEM);
    // An empty name is accepted and written as an empty header.
    EXPECT_EQ(headers(), (std::vector<std::string>{"", "Prezzo_€"}));
}

// Blanks become underscores, the listed lower-case accented letters lose their accent, and the
// listed signs are dropped. Other letters and signs stay. Characters are taken as whole UTF-8
// sequences, so the lone byte E0 is not read as the letter it would be in a code page.
TEST(ControlloAccenti, CleansCharacterByCharacter)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Prezzo (€)", "Prezzo_€"},
        {"Città ò", "Citta_o"},
        {"a+b", "ab"},
        {"x.y,z", "x.y,z"},
        {"", ""},
        {"àèéìòù", "aeeiou"},
        {"ÀÉ ñ ü", "ÀÉ_ñ_ü"},  // other accented letters stay
        {"!\"#$%&'()*+-/:;<=>?@[\\]^{}£°", ""},
        {"_`|~09", "_`|~09"},
        {"\xE0x", "\xE0x"},  // a stray byte is no à
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(TRinominaColonna::ControlloAccenti(in), out) << in;
}

}  // namespace
}  // namespace velmora
