/*
 * Tests the tab-separated text that carries cells between the grid and the clipboard, and the
 * menu's paste into its table. Parsing and formatting are checked to undo each other on cells with
 * tabs and quotes. The paste tests show how a block grows the grid, passes over read-only columns,
 * names new columns by letter and rewrites the count boxes.
 */
#include <gtest/gtest.h>

#include "fake_platform.h"
#include "table/clipboard_text.h"
#include "table/menu_gen.h"
#include "test_tables.h"

namespace velmora {
namespace {

using testing::columnTexts;
using testing::FakePlatform;
using testing::setTable;
using Rows = std::vector<std::vector<std::string>>;

// Rows may end in CR LF, LF or a lone CR, and a final terminator adds no empty row. Only a cell
// that opens with a quote and closes it before its tab is unquoted, with doubled quotes made
// single; any other quote stays as written.
TEST(CellBlock, ParsesWhatSpreadsheetsPut)
{
    const struct {
        const char* what;
        std::string text;
        Rows rows;
    } cases[] = {
        {"CR LF, last row ended", "1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}},
        {"LF, last row open", "1\t2\n3\t4", {{"1", "2"}, {"3", "4"}}},
        {"lone CR", "a\rb\r", {{"a"}, {"b"}}},
        {"empty cells and rows", "\t\r\n\r\nx\t", {{"", ""}, {""}, {"x", ""}}},
        {"ragged rows", "a\tb\tc\r\nd\r\n", {{"a", "b", "c"}, {"d"}}},
        {"quoted cell with tab, line end and quotes", "\"a\tb\r\nc \"\"q\"\"\"\t2\r\n", {{"a\tb\r\nc \"q\"", "2"}}},
        {"a quote inside a cell is plain", "5\" disk\t\"x\"y\r\n", {{"5\" disk", "\"x\"y"}}},
        {"unclosed quote is plain", "\"abc\tz", {{"\"abc", "z"}}},
        {"nothing", "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(parseCellBlock(c.text), c.rows) << c.what;
}

// The block is {top row, left column, bottom row, right column}, clipped to the grid: {1, 0, 9, 0}
// yields row 1 alone, and row 2 lies past the two rows, so it yields nothing. Cells with a tab or
// quote are quoted, with their quotes doubled.
TEST(CellBlock, FormatsTheBlockClippedToTheGrid)
{
    StringGrid g;
    setTable(g, {{"A", "B", "C"}, {"1", "2", "3"}, {"4", "a\tb", "\"q"}});
    EXPECT_EQ(formatCellBlock(g, {0, 1, 1, 2}), "2\t3\r\n\"a\tb\"\t\"\"\"q\"\r\n");
    EXPECT_EQ(formatCellBlock(g, {1, 0, 9, 0}), "4\r\n");
    EXPECT_EQ(formatCellBlock(g, {2, 0, 2, 0}), "");
    EXPECT_EQ(parseCellBlock(formatCellBlock(g, {0, 0, 1, 2})), (Rows{{"1", "2", "3"}, {"4", "a\tb", "\"q"}}));
}

// Headers are quoted like cells. A grid with headers but no rows gives the header line alone.
TEST(CellBlock, TheWholeGridStartsWithItsHeaders)
{
    StringGrid g;
    setTable(g, {{"X", "\"Y\" fit"}, {"1", "2"}});
    EXPECT_EQ(formatWholeGrid(g), "X\t\"\"\"Y\"\" fit\"\r\n1\t2\r\n");
    setTable(g, {{"A", "B"}});
    EXPECT_EQ(formatWholeGrid(g), "A\tB\r\n");
    EXPECT_EQ(formatWholeGrid(StringGrid{}), "");
}

// Tests reach the menu's own table through the reference.
struct Clipboard : ::testing::Test {
    FakePlatform platform;
    TMenuGEN menu{platform};
    StringGrid& table = menu.Tabella_TXT;
};

// From row 1, column 0, a 3x3 block needs rows 1..3 and columns 0..2, so the grid becomes 4 by 3.
// The new column is named C and is writable. Read-only column 1 keeps f1 and f2, and the block's
// 11, 21 and 31 are dropped, not shifted.
TEST_F(Clipboard, APastedBlockGrowsTheTableAndSkipsReadOnlyColumns)
{
    setTable(table, {{"X", "Fit"}, {"1", "f1"}, {"2", "f2"}});
    table.setReadOnly(1, true);
    // Both boxes start at 9 so the checks show the growth rewrote them with the real size.
    menu.Numero_righe_TXT.text = "9";
    menu.Numero_colonne_TXT.text = "9";
    table.currentRow = 1;
    table.currentCol = 0;

    // A block as a spreadsheet copies it: three rows of three cells.
    menu.pasteCells("10\t11\t12\r\n20\t21\t22\r\n30\t31\t32\r\n");
    ASSERT_EQ(table.columnCount(), 3);
    ASSERT_EQ(table.rowCount(), 4);
    EXPECT_EQ(table.header(2), "C");
    EXPECT_FALSE(table.readOnly(2));
    EXPECT_EQ(columnTexts(table, 0), (std::vector<std::string>{"1", "10", "20", "30"}));
    EXPECT_EQ(columnTexts(table, 1), (std::vector<std::string>{"f1", "f2", "", ""}));
    EXPECT_EQ(columnTexts(table, 2), (std::vector<std::string>{"", "12", "22", "32"}));
    EXPECT_EQ(menu.Numero_righe_TXT.text, "4");
    EXPECT_EQ(menu.Numero_colonne_TXT.text, "3");

    // What it copies comes back the same, pasted elsewhere.
    const std::string copied = formatCellBlock(table, {1, 0, 3, 0});
    EXPECT_EQ(copied, "10\r\n20\r\n30\r\n");
    table.currentRow = 0;
    table.currentCol = 2;
    menu.pasteCells(copied);
    EXPECT_EQ(columnTexts(table, 2), (std::vector<std::string>{"10", "20", "30", "32"}));
    // A block inside the table leaves the boxes alone.
    menu.Numero_righe_TXT.text = "7";
    menu.pasteCells("x\r\n");
    EXPECT_EQ(menu.Numero_righe_TXT.text, "7");
    EXPECT_EQ(table.cell(2, 0), "x");
}

// With no current cell and no columns, the paste starts at the top-left and creates columns A and
// B. Text stays as typed: 2,5 is not converted, the quoted cell keeps its tab, and the short
// second row leaves B empty.
TEST_F(Clipboard, PastingIntoAnEmptyTableMakesItsColumns)
{
    table.currentRow = -1;
    table.currentCol = -1;
    menu.pasteCells("Città\t2,5\n\"a\tb\"");
    ASSERT_EQ(table.columnCount(), 2);
    EXPECT_EQ(table.header(0), "A");
    EXPECT_EQ(table.header(1), "B");
    EXPECT_EQ(columnTexts(table, 0), (std::vector<std::string>{"Città", "a\tb"}));
    EXPECT_EQ(columnTexts(table, 1), (std::vector<std::string>{"2,5", ""}));
    EXPECT_EQ(menu.Numero_righe_TXT.text, "2");
    EXPECT_EQ(menu.Numero_colonne_TXT.text, "2");

    // Empty text parses to no rows, so the table keeps its two rows.
    menu.pasteCells("");
    EXPECT_EQ(table.rowCount(), 2);
}

}  // namespace
}  // namespace velmora
