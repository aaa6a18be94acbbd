/*
 * Checks the occurrences window, opened as the main menu opens it with chosen columns ticked. The
 * fixture's helpers click the count button, read the result grid back as a table with its header
 * row, and copy each chart series into a list of points. The tests cover the default controls and
 * chart, how distinct values are counted with and without rounding, and how shorter columns are
 * padded with zero rows. They also cover which filler rows a drawing leaves out, the switch
 * between the point and the line series, and that stopped or failing counts keep the previous
 * table. A fake platform records messages, tones and shown windows for the checks.
 */
#include "descriptive/occorrenze.h"

#include <gtest/gtest.h>

#include "controls/failures.h"
#include "window_fixture.h"

namespace velmora {
namespace {

using testing::FakePlatform;
using Table = std::vector<std::vector<std::string>>;
using Points = std::vector<std::pair<double, double>>;

// Each helper drives the window through its own event handlers, so a test follows the same path a
// click would.
struct Occurrences : testing::WindowFixture<TOccorrenze> {
    // Opens the window as "Analizza" does and ticks the given columns.
    void open(const Table& table, const std::vector<int>& ticked = {0})
    {
        WindowFixture::open(table, ticked);
        // The menu's analysis picker must already name the occurrences analysis, or the fixture
        // opened a different window; a failure here also returns from open before the caller
        // clicks anything.
        ASSERT_EQ(menu.TipoAnalisi_LST.selectedText(), "Occurrences");
    }
    void count(const Table& table, const std::vector<int>& ticked = {0})
    {
        open(table, ticked);
        // Counting uses whatever the rounding box holds, which is checked with two digits until
        // roundingOff is called.
        window.Analisi_IMGClick();
    }
    void roundingOff()
    {
        window.ArrotondaDato_CHK.checked = false;
        // Setting the flag alone runs no handler, so the change handler is called by hand to let
        // the window react as it would to a real click.
        window.ArrotondaDato_CHKChange();
    }
    // The result table, header row first.
    Table result() const
    {
        const StringGrid& g = window.Tabella_TXT;
        // One row more than the grid: row 0 takes the headers and grid row r lands in row r + 1;
        // the grid indexes cells column first.
        Table t(g.rowCount() + 1);
        for (int c = 0; c < g.columnCount(); ++c) {
            t[0].emplace_back(g.header(c));
            for (int r = 0; r < g.rowCount(); ++r) t[r + 1].emplace_back(g.cell(c, r));
        }
        return t;
    }
    Points points(int series) const
    {
        Points out;
        // Series 0 is the point series and series 1 the line series; points are copied in stored
        // order, not sorted.
        for (const ChartPoint& p : window.Grafico.series[series].points) out.emplace_back(p.x, p.y);
        return out;
    }
    void drawColumn(const std::string& name)
    {
        // Asserted so that a name missing from the picker stops the helper before it draws
        // whatever was selected before.
        ASSERT_TRUE(window.Colonna_LST.selectText(name));
        window.DisegnaDati_IMGClick();
    }
};

TEST_F(Occurrences, ControlsAndDefaults)
{
    EXPECT_EQ(window.title, "Occorrenze");
    EXPECT_EQ(window.width, 940);
    EXPECT_EQ(window.height, 480);
    EXPECT_TRUE(window.ArrotondaDato_CHK.checked);
    EXPECT_TRUE(window.NumeroCifre_TXT.enabled);
    EXPECT_EQ(window.NumeroCifre_TXT.text, "2");
    EXPECT_TRUE(window.Punti_Singoli_CHK.checked);
    EXPECT_FALSE(window.Punti_Uniti_CHK.checked);
    EXPECT_FALSE(window.NonDisegnareValoriNulli_CHK.checked);
    EXPECT_EQ(window.Tipologie_IMG.caption, "Distribuzioni");
    EXPECT_EQ(window.Colonna_LST.caption, "Disegna colonna");
    EXPECT_TRUE(window.Colonna_LST.items.empty());
    EXPECT_EQ(window.Tabella_TXT.columnCount(), 0);
    // The streamed name tells which control could not be found.
    for (const char* name : {"Analisi_IMG", "Ferma_IMG", "DisegnaDati_IMG", "SalvaGrafico_IMG", "SalvaTabella_IMG",
                             "AsseSinistroInZero", "AsseSinistroInAuto", "Tipologie_IMG"})
        EXPECT_NE(window.find(name), nullptr) << name;

    const ChartModel& g = window.Grafico;
    EXPECT_EQ(g.title, "Occurrences");
    EXPECT_EQ(g.bottomAxis.title, "Value");
    EXPECT_EQ(g.leftAxis.title, "Occurrences");
    EXPECT_FALSE(g.legendVisible);
    EXPECT_FALSE(g.leftAxis.automaticMinimum);
    EXPECT_EQ(g.leftAxis.minimum, 0.0);
    ASSERT_EQ(g.series.size(), 2u);
    EXPECT_EQ(g.series[0].kind, SeriesKind::Point);
    EXPECT_EQ(g.series[0].pointer, PointerStyle::Circle);
    EXPECT_FALSE(g.series[0].sortedByX);
    EXPECT_EQ(g.series[1].kind, SeriesKind::Line);
    EXPECT_TRUE(g.series[1].sortedByX);
    for (const ChartSeries& s : g.series) EXPECT_EQ(s.color, 0xFF304871u);

    // The typical curves stay open beside the window.
    platform.shown.clear();
    window.Tipologie_IMGClick();
    // The list was cleared just before, so only the window opened by this click is counted, and it
    // is not shown modally.
    EXPECT_EQ(platform.shown, std::vector<std::string>{"TEquazioniGrafiche"});
    EXPECT_TRUE(platform.shownModal.empty());
}

TEST_F(Occurrences, CountsDistinctValuesInAscendingOrder)
{
    // Values 2, 1, 2, 3, 2 give 1 at 1, 3 at 2 and 1 at 3; each counted column becomes a pair of
    // grid columns, count then value, with rows sorted by value.
    open({{"A"}, {"2"}, {"1"}, {"2"}, {"3"}, {"2"}});
    roundingOff();
    window.Analisi_IMGClick();
    EXPECT_EQ(result(), (Table{{"Occurrences", "A"}, {"1", "1"}, {"3", "2"}, {"1", "3"}}));
    EXPECT_EQ(window.Colonna_LST.items, std::vector<std::string>{"A"});
    EXPECT_EQ(window.Colonna_LST.itemIndex, 0);
    // A finished count plays the completion tones.
    EXPECT_EQ(platform.tones, FakePlatform::completion());
    EXPECT_TRUE(window.Tabella_TXT.readOnly(0));
}

TEST_F(Occurrences, RoundingJoinsCloseValuesAndUncheckingSeparatesThem)
{
    const Table data{{"A"}, {"1.004"}, {"1.001"}};
    // At the default two digits both 1.004 and 1.001 round to 1 and merge into one row of 2;
    // unrounded they stay two rows of 1 each.
    count(data);
    EXPECT_EQ(result(), (Table{{"Occurrences", "A"}, {"2", "1"}}));
    roundingOff();
    window.Analisi_IMGClick();
    EXPECT_EQ(result(), (Table{{"Occurrences", "A"}, {"1", "1.001"}, {"1", "1.004"}}));
}

TEST_F(Occurrences, ShorterColumnsAreFilledWithZeroRows)
{
    // A has three distinct values and B two (5 and 6, twice each), so B's pair gets a third row of
    // count 0 and value 0 to match A's length.
    count({{"A", "B"}, {"1", "5"}, {"2", "6"}, {"3", "5"}, {"1", "6"}}, {0, 1});
    EXPECT_EQ(result(), (Table{{"Occurrences", "A", "Occurrences", "B"},
                               {"2", "1", "2", "5"},
                               {"1", "2", "2", "6"},
                               {"1", "3", "0", "0"}}));
    EXPECT_EQ(window.Colonna_LST.items, (std::vector<std::string>{"A", "B"}));
}

// A 0 row is drawn when it is the first row, or when it is not the last row
// and the row before it is not 0.
TEST_F(Occurrences, DrawingLeavesOutFillerRows)
{
    struct Case {
        const char* name;
        Table data;
        std::string drawn;
        bool noNulls;
        Points expected;
    };
    // A has four distinct values and B two, so B's pair ends with two filler rows of 0, 0.
    const Table fourAndTwo{{"A", "B"}, {"1", "5"}, {"2", "6"}, {"3", "5"}, {"4", "6"}};
    // Traced by the rule above: in "first filler row" B reads (5,2), (6,2), (0,0), (0,0); the
    // third row follows a non-zero row and is not last, so it is drawn, while the fourth is last
    // and is dropped. In "real 0 in the last row" the sorted values -2, -1, 0 end on 0, which is
    // dropped.
    const Case cases[] = {
        {"filler in the last row", {{"A", "B"}, {"1", "5"}, {"2", "6"}, {"3", "5"}}, "B", false, {{5, 2}, {6, 1}}},
        {"first filler row", fourAndTwo, "B", false, {{5, 2}, {6, 2}, {0, 0}}},
        {"filler with no nulls", fourAndTwo, "B", true, {{5, 2}, {6, 2}}},
        {"real 0 inside", {{"A"}, {"2"}, {"0"}, {"-1"}, {"0"}}, "A", false, {{-1, 1}, {0, 2}, {2, 1}}},
        {"real 0 inside, no nulls", {{"A"}, {"2"}, {"0"}, {"-1"}}, "A", true, {{-1, 1}, {2, 1}}},
        {"real 0 in the last row", {{"A"}, {"-2"}, {"0"}, {"-1"}}, "A", false, {{-2, 1}, {-1, 1}}},
        {"real 0 in the first row", {{"A"}, {"0"}, {"1"}, {"0"}}, "A", false, {{0, 2}, {1, 1}}},
    };
    roundingOff();
    for (const Case& c : cases) {
        // Two-column data ticks both columns, otherwise only the first.
        count(c.data, c.data[0].size() == 2 ? std::vector<int>{0, 1} : std::vector<int>{0});
        // The box is set without its handler; the drawing reads it when clicked.
        window.NonDisegnareValoriNulli_CHK.checked = c.noNulls;
        drawColumn(c.drawn);
        EXPECT_EQ(points(0), c.expected) << c.name;
        // With single points, the default, the line series stays empty.
        EXPECT_TRUE(points(1).empty()) << c.name;
        EXPECT_EQ(window.Grafico.title, "Occurrences  - " + c.drawn) << c.name;
    }
    // No case raises a message.
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(Occurrences, JoinedPointsGoToTheLineSeriesInAscendingX)
{
    count({{"A", "B"}, {"1", "5"}, {"2", "6"}, {"3", "5"}, {"4", "6"}}, {0, 1});
    ASSERT_TRUE(window.Colonna_LST.selectText("B"));
    window.Punti_Uniti_CHK.checked = true;
    // changeControl runs the handler as a click would: the radio pair unchecks single points and
    // redraws the selected column B into the line series, which sorts by x, so the drawn filler 0,
    // 0 comes first.
    changeControl(window, window.Punti_Uniti_CHK);
    EXPECT_FALSE(window.Punti_Singoli_CHK.checked);
    EXPECT_TRUE(points(0).empty());
    EXPECT_EQ(points(1), (Points{{0, 0}, {5, 2}, {6, 2}}));
    // Back to single points: the points in the order they were added.
    window.Punti_Singoli_CHK.checked = true;
    changeControl(window, window.Punti_Singoli_CHK);
    // The point series keeps insertion order, so the filler row drawn third is still last.
    EXPECT_EQ(points(0), (Points{{5, 2}, {6, 2}, {0, 0}}));
    EXPECT_TRUE(points(1).empty());
}

TEST_F(Occurrences, DrawingSetsTheAxes)
{
    count({{"A"}, {"200"}, {"300"}, {"300"}});
    window.AsseSinistroInAutoClick();
    window.Grafico.bottomAxis.automaticMinimum = false;
    // The bottom axis is set to a fixed minimum beforehand to show that drawing turns it back to
    // automatic.
    window.DisegnaDati_IMGClick();
    EXPECT_TRUE(window.Grafico.bottomAxis.automaticMinimum);
    EXPECT_TRUE(window.Grafico.bottomAxis.automaticMaximum);
    EXPECT_TRUE(window.Grafico.leftAxis.automaticMaximum);
    EXPECT_FALSE(window.Grafico.leftAxis.automaticMinimum);
    // Whatever the earlier click did to the left axis, drawing leaves its minimum fixed at 0.
    EXPECT_EQ(window.Grafico.leftAxis.minimum, 0.0);
}

TEST_F(Occurrences, ColumnNamedOccurrencesDrawsTheFirstColumn)
{
    // The result grid's headers are Occurrences, X, Occurrences, Occurrences, and the picker lists
    // X and Occurrences.
    count({{"X", "Occurrences"}, {"1", "7"}, {"2", "7"}, {"2", "8"}}, {0, 1});
    drawColumn("Occurrences");
    // The counts drawn are X's (1 once, 2 twice), not the second column's 7 and 8.
    EXPECT_EQ(points(0), (Points{{1, 1}, {2, 2}}));
    EXPECT_EQ(window.Grafico.title, "Occurrences  - Occurrences");
}

TEST_F(Occurrences, DrawingNeedsTwoRowsOfACompleteCounting)
{
    const std::string refused = "Devi prima calcolare i parametri delle occorrenze";
    // Before any count, drawing is refused with the message above.
    open({{"A", "B"}, {"1", "5"}, {"1", "6"}}, {0});
    window.DisegnaDati_IMGClick();
    EXPECT_EQ(platform.lastMessage(), refused);
    // A radio switch without results draws nothing and says nothing.
    platform.messages.clear();
    window.Punti_Uniti_CHK.checked = true;
    changeControl(window, window.Punti_Uniti_CHK);
    EXPECT_TRUE(platform.messages.empty());

    window.Analisi_IMGClick();  // a single distinct value: one row
    window.DisegnaDati_IMGClick();
    // One message only: messages were cleared and the radio switch added none, so this is the
    // refusal after the one-row count.
    EXPECT_EQ(platform.messages, std::vector<std::string>{refused});
}

// A stopped counting refills the column picker but keeps the previous
// table; drawing is refused until a counting completes.
TEST_F(Occurrences, StoppedCountingKeepsTheTableAndRefusesToDraw)
{
    count({{"A", "B", "C"}, {"1", "5", "7"}, {"2", "6", "7"}, {"2", "6", "8"}}, {0});
    const Table before = result();
    // Column 0 was ticked by count, so the first click unticks it and the next two tick B and C.
    window.ListaColonneItemClick(0);
    window.ListaColonneItemClick(1);
    window.ListaColonneItemClick(2);
    // Each time the run yields to the event loop the stop button is clicked, ending the count
    // partway.
    platform.onProcessEvents = [&] { clickControl(window, window.Ferma_IMG); };
    platform.tones.clear();
    window.Analisi_IMGClick();
    EXPECT_EQ(platform.lastMessage(), "Operazioni fermate");
    EXPECT_EQ(result(), before);
    EXPECT_EQ(window.Colonna_LST.items, (std::vector<std::string>{"B", "C"}));
    // A stopped run still leaves the progress bar full and plays no tones.
    EXPECT_EQ(window.barra.position, window.barra.maximum);
    EXPECT_TRUE(platform.tones.empty());

    // A hand-made point shows that the refused drawing leaves the chart as it was.
    window.Grafico.series[0].addXY(9, 9);
    window.DisegnaDati_IMGClick();
    EXPECT_EQ(platform.lastMessage(), "Devi prima calcolare i parametri delle occorrenze");
    EXPECT_EQ(points(0), (Points{{9, 9}}));

    platform.onProcessEvents = nullptr;
    window.Analisi_IMGClick();
    // With the stop hook gone, B and C are counted to the end; C's 7, 7, 8 draws 2 at 7 and 1 at
    // 8.
    drawColumn("C");
    EXPECT_EQ(points(0), (Points{{7, 2}, {8, 1}}));
}

TEST_F(Occurrences, FailuresWriteNothing)
{
    // Column A with 1 and 2 gives the table every failing case must leave unchanged.
    count({{"A"}, {"1"}, {"2"}});
    const Table before = result();
    struct Case {
        Table data;
        std::string digits;
        std::string message;
    };
    // The cases are an empty cell, a word in a cell, a word in the digits box, and 1e308, which
    // overflows while rounding is on at two digits.
    const Case cases[] = {
        {{{"A"}, {"1"}, {""}}, "2", "'' is not a valid floating point value"},
        {{{"A"}, {"1"}, {"x"}}, "2", "'x' is not a valid floating point value"},
        {{{"A"}, {"1"}, {"2"}}, "z", "'z' is not a valid floating point value"},
        {{{"A"}, {"1e308"}, {"2"}}, "2", "Floating point overflow"},
    };
    for (const Case& c : cases) {
        open(c.data);
        window.NumeroCifre_TXT.text = c.digits;
        try {
            window.Analisi_IMGClick();
            // Reaching this line means the click threw nothing.
            ADD_FAILURE() << c.message;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(result(), before) << c.message;
        // The digits box is put back so the next case starts from a valid digit count.
        window.NumeroCifre_TXT.text = "2";
    }

    // With no column ticked the window asks for one, and both the picker and the table stay as
    // they were.
    open({{"A"}, {"1"}}, {});
    window.Analisi_IMGClick();
    EXPECT_EQ(platform.lastMessage(), "Devi selezionare almeno una colonna da calcolare");
    EXPECT_TRUE(window.Colonna_LST.items.empty());
    EXPECT_EQ(result(), before);
}

}  // namespace
}  // namespace velmora
