/*
 * Tests the trends window TAndamenti through a `WindowFixture`. Each test loads a table the way
 * "Analizza" does, picks the X column, ticks Y columns through the item-click handler, then
 * triggers drawing. It then checks the resulting `ChartModel` series, points, colours and axes,
 * the progress bar `barra`, and the tones, messages and saved charts recorded by `FakePlatform`.
 * The `Trends` helpers build on each other: `draw` calls `open`, and `points` reads back one
 * series for comparison.
 */
#include "descriptive/andamenti.h"

#include <gtest/gtest.h>

#include "controls/failures.h"
#include "window_fixture.h"

namespace velmora {
namespace {

using testing::FakePlatform;
using Table = std::vector<std::vector<std::string>>;
using Points = std::vector<std::pair<double, double>>;

// Adds helpers on top of the shared fixture, which owns `window`, `menu` and the fake `platform`
// used by every test below.
struct Trends : testing::WindowFixture<TAndamenti> {
    // Opens the window as "Analizza" does, picks X and ticks the columns.
    void open(const Table& table, const std::string& x, const std::vector<int>& ticked)
    {
        // The first row of each table holds the column names, and the rows after it hold the
        // cells.
        WindowFixture::open(table);
        // This check makes sure the menu's analysis list has "Trends" selected, so the window
        // under test is the one opened for that analysis.
        ASSERT_EQ(menu.TipoAnalisi_LST.selectedText(), "Trends");
        ASSERT_TRUE(window.Colonna_X_LST.selectText(x));
        // Columns are ticked by position through the same handler a user click runs, so indices
        // follow the table's column order.
        for (int i : ticked) window.ListaColonneItemClick(i);
    }
    void draw(const Table& table, const std::string& x, const std::vector<int>& ticked)
    {
        open(table, x, ticked);
        // `draw` reopens the table every time, so a second `draw` in one test starts from the new
        // table.
        window.DisegnaDati_IMGClick();
    }
    Points points(int series) const
    {
        Points out;
        // `at` throws on a missing series index, so an absent series fails the test instead of
        // reading out of range.
        for (const ChartPoint& p : window.Grafico.series.at(series).points) out.emplace_back(p.x, p.y);
        return out;
    }
};

TEST_F(Trends, ControlsAndDefaults)
{
    EXPECT_EQ(window.title, "Andamento grafico");
    EXPECT_EQ(window.width, 900);
    EXPECT_EQ(window.height, 500);
    EXPECT_EQ(window.DisegnaDati_IMG.caption, "Disegna Dati");
    EXPECT_EQ(window.TitoloGrafico_TXT.caption, "Titolo del Grafico");
    EXPECT_EQ(window.TitoloGrafico_TXT.text, "Trend");
    EXPECT_EQ(window.Colonna_X_LST.caption, "Asse delle X");
    EXPECT_EQ(window.ListaColonne.caption, "Assi delle Y");
    EXPECT_FALSE(window.ArrotondaDato_CHK.checked);
    EXPECT_FALSE(window.NumeroCifre_TXT.enabled);
    EXPECT_TRUE(window.Punti_Singoli_CHK.checked);
    EXPECT_EQ(window.Punti_Singoli_CHK.group, window.Punti_Uniti_CHK.group);
    // These two loops check which controls this window offers and which it leaves out.
    for (const char* absent : {"Analisi_IMG", "Ferma_IMG", "Tabella_TXT", "SalvaTabella_IMG", "AsseBassoInZero"})
        EXPECT_EQ(window.find(absent), nullptr) << absent;
    for (const char* present : {"SalvaGrafico_IMG", "AsseSinistroInZero", "AsseSinistroInAuto", "Tipologie_IMG"})
        EXPECT_NE(window.find(present), nullptr) << present;
    const ChartModel& g = window.Grafico;
    EXPECT_EQ(g.title, "Trend");
    EXPECT_EQ(g.bottomAxis.title, "Value X");
    EXPECT_EQ(g.leftAxis.title, "Value");
    EXPECT_TRUE(g.series.empty());
}

TEST_F(Trends, ProgressiveXCountsRowsFromZero)
{
    window.TitoloGrafico_TXT.text = "Misure";
    // With PROGRESSIVE as X, each data row's index from 0 becomes its x, so three rows give x = 0,
    // 1, 2.
    draw({{"A"}, {"5"}, {"7"}, {"6"}}, "PROGRESSIVE", {0});
    ASSERT_EQ(window.Grafico.series.size(), 1u);
    const ChartSeries& s = window.Grafico.series[0];
    EXPECT_EQ(points(0), (Points{{0, 5}, {1, 7}, {2, 6}}));
    EXPECT_EQ(s.title, "A");
    EXPECT_EQ(s.kind, SeriesKind::Point);
    EXPECT_EQ(s.pointer, PointerStyle::Circle);
    EXPECT_EQ(s.pointerSize, 1);
    EXPECT_EQ(s.color, 0xFF0000FFu);
    EXPECT_EQ(window.Grafico.title, "Misure");
    EXPECT_EQ(window.Grafico.bottomAxis.title, "PROGRESSIVE");
    EXPECT_TRUE(window.Grafico.legendVisible);
    // The bar counts drawn series, so after one series it stands at 1.
    EXPECT_EQ(window.barra.position, 1);
    // One successful drawing plays the tones given by `completion()`.
    EXPECT_EQ(platform.tones, FakePlatform::completion());
}

// Rows stay in table order, so joined points follow the rows.
TEST_F(Trends, OneSeriesPerColumnAgainstTheXColumn)
{
    // Column A holds 2 and then 1. The points keep that row order rather than being sorted by x.
    draw({{"A", "B", "C"}, {"2", "10", "-1"}, {"1", "20", "-2"}}, "A", {1, 2});
    ASSERT_EQ(window.Grafico.series.size(), 2u);
    EXPECT_EQ(window.Grafico.series[0].title, "B");
    EXPECT_EQ(window.Grafico.series[1].title, "C");
    EXPECT_EQ(window.Grafico.series[0].color, 0xFF0000FFu);
    EXPECT_EQ(window.Grafico.series[1].color, 0xFF008000u);
    EXPECT_EQ(points(0), (Points{{2, 10}, {1, 20}}));
    EXPECT_EQ(points(1), (Points{{2, -1}, {1, -2}}));
    EXPECT_EQ(window.Grafico.bottomAxis.title, "A");

    // A checked column may be X itself; two columns named alike give the later as X.
    draw({{"T", "T", "Y"}, {"1", "4", "7"}, {"2", "5", "8"}}, "T", {0, 2});
    EXPECT_EQ(points(0), (Points{{4, 1}, {5, 2}}));
    EXPECT_EQ(points(1), (Points{{4, 7}, {5, 8}}));
}

TEST_F(Trends, ColoursByPositionAndProgressEveryFiftySeries)
{
    // These are the colours for the first 26 positions. The test expects every series past them to
    // get the same value as the last two entries.
    const std::vector<Color> expected{
        0xFF0000FF, 0xFF008000, 0xFFFFA500, 0xFFFF0000, 0xFF808080, 0xFF808000, 0xFF800080, 0xFFFFD700,
        0xFFADFF2F, 0xFF00FA9A, 0xFF800000, 0xFFE9967A, 0xFFD2691E, 0xFF228B22, 0xFF5F9EA0, 0xFFBA55D3,
        0xFF9370DB, 0xFFFF6347, 0xFF66CDAA, 0xFFC71585, 0xFF2F4F4F, 0xFF006400, 0xFF00008B, 0xFF696969,
        0xFF000000, 0xFF000000};
    for (const int columns : {26, 101}) {
        Table t(2);
        std::vector<int> all;
        for (int c = 0; c < columns; ++c) {
            t[0].push_back("C" + std::to_string(c));
            t[1].push_back(std::to_string(c));
            all.push_back(c);
        }
        // `onProcessEvents` records the bar position each time the window lets events run.
        platform.processEventsCalls = 0;
        std::vector<int> positions;
        platform.onProcessEvents = [&] { positions.push_back(window.barra.position); };
        draw(t, "PROGRESSIVE", all);
        ASSERT_EQ(window.Grafico.series.size(), static_cast<std::size_t>(columns));
        for (int k = 0; k < columns; ++k)
            EXPECT_EQ(window.Grafico.series[k].color, k < 26 ? expected[k] : 0xFF000000u) << k;
        // Events run after the first series and after every fiftieth one past it. For 101 series
        // that is at positions 1, 51 and 101; for 26 series it is only at 1.
        const std::vector<int> expectedPositions = columns == 26 ? std::vector<int>{1} : std::vector<int>{1, 51, 101};
        EXPECT_EQ(positions, expectedPositions);
        EXPECT_EQ(window.barra.maximum, columns);
        EXPECT_EQ(window.barra.position, columns);
    }
}

TEST_F(Trends, RadioSwitchRedrawsAsLines)
{
    // No column is ticked yet.
    open({{"A"}, {"5"}, {"7"}}, "PROGRESSIVE", {});
    window.Punti_Uniti_CHK.checked = true;
    // `changeControl` runs the radio button's change handler, which redraws. With nothing ticked,
    // it shows the message and leaves the chart empty.
    changeControl(window, window.Punti_Uniti_CHK);
    EXPECT_EQ(platform.messages, std::vector<std::string>{"Devi selezionare almeno una colonna da calcolare"});
    EXPECT_TRUE(window.Grafico.series.empty());

    window.ListaColonneItemClick(0);
    window.Punti_Singoli_CHK.checked = true;
    // Once column 0 is ticked, each switch of the radio pair redraws the chart in the chosen
    // style.
    changeControl(window, window.Punti_Singoli_CHK);
    ASSERT_EQ(window.Grafico.series.size(), 1u);
    EXPECT_EQ(window.Grafico.series[0].kind, SeriesKind::Point);
    window.Punti_Uniti_CHK.checked = true;
    changeControl(window, window.Punti_Uniti_CHK);
    ASSERT_EQ(window.Grafico.series.size(), 1u);
    EXPECT_EQ(window.Grafico.series[0].kind, SeriesKind::Line);
    EXPECT_EQ(window.Grafico.series[0].lineWidth, 1);
    EXPECT_EQ(points(0), (Points{{0, 5}, {1, 7}}));
    // Two successful redraws give `completion(2)`. The attempt with no column ticked added no
    // tones.
    EXPECT_EQ(platform.tones, FakePlatform::completion(2));
}

TEST_F(Trends, RedrawMakesEveryAxisAutomatic)
{
    draw({{"A"}, {"150"}, {"170"}}, "PROGRESSIVE", {0});
    // The zero click fixes the left minimum at 0 and turns its automatic minimum off.
    window.AsseSinistroInZeroClick();
    EXPECT_FALSE(window.Grafico.leftAxis.automaticMinimum);
    EXPECT_EQ(window.Grafico.leftAxis.minimum, 0.0);
    window.Grafico.bottomAxis.automaticMaximum = false;
    // A redraw sets both axes back to automatic limits, including the bottom maximum that was
    // turned off by hand.
    window.DisegnaDati_IMGClick();
    for (const ChartAxis* axis : {&window.Grafico.leftAxis, &window.Grafico.bottomAxis}) {
        EXPECT_TRUE(axis->automaticMinimum);
        EXPECT_TRUE(axis->automaticMaximum);
    }
}

TEST_F(Trends, RoundingAppliesToXAndY)
{
    open({{"A", "B"}, {"1.26", "2.04"}, {"1.24", "3.06"}}, "A", {1});
    window.ArrotondaDato_CHK.checked = true;
    // The handler is called as a user tick would call it, so `NumeroCifre_TXT` follows the
    // checkbox.
    window.ArrotondaDato_CHKChange();
    // The comma text "0,6" is rewritten to "1", and one decimal is then used for both axes. So
    // 1.26 becomes 1.3, 1.24 becomes 1.2, 2.04 becomes 2.0 and 3.06 becomes 3.1.
    window.NumeroCifre_TXT.text = "0,6";
    window.DisegnaDati_IMGClick();
    EXPECT_EQ(window.NumeroCifre_TXT.text, "1");
    EXPECT_EQ(points(0), (Points{{1.3, 2.0}, {1.2, 3.1}}));
}

// A bad cell ends the drawing; the series drawn so far stay.
TEST_F(Trends, BadCellLeavesTheSeriesDrawnSoFar)
{
    // Column A draws all three rows. Column B stops at "x" in its second row, keeping only (0, 4).
    open({{"A", "B"}, {"1", "4"}, {"2", "x"}, {"3", "6"}}, "PROGRESSIVE", {0, 1});
    try {
        window.DisegnaDati_IMGClick();
        ADD_FAILURE() << "no failure";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "'x' is not a valid floating point value");
    }
    ASSERT_EQ(window.Grafico.series.size(), 2u);
    EXPECT_EQ(points(0), (Points{{0, 1}, {1, 2}, {2, 3}}));
    EXPECT_EQ(points(1), (Points{{0, 4}}));
    // A drawing that throws plays no tone.
    EXPECT_TRUE(platform.tones.empty());
}

TEST_F(Trends, SalvaGraficoSavesThePictureOrNothing)
{
    draw({{"A"}, {"5"}, {"7"}}, "PROGRESSIVE", {0});
    // The first dialog answer cancels and saves nothing. The second saves the chart under its
    // default title to the given path.
    platform.saveAnswers = {std::nullopt, std::string("/tmp/trend.png")};
    window.SalvaGrafico_IMGClick();
    EXPECT_TRUE(platform.savedCharts.empty());
    window.SalvaGrafico_IMGClick();
    ASSERT_EQ(platform.savedCharts.size(), 1u);
    EXPECT_EQ(platform.savedCharts[0], std::make_pair(std::string("Trend"), std::string("/tmp/trend.png")));
    // The save dialog offers the png filter first.
    EXPECT_EQ(platform.saveDialogs[0].filters[0].pattern, "*.png");
}

}  // namespace
}  // namespace velmora
