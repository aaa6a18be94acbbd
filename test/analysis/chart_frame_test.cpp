// The chart pieces of the analysis frame: picture saving, the axis menu,
// chart-data export and the copy into the data table.
#include <gtest/gtest.h>

#include <functional>

#include "analysis/analysis_window.h"
#include "controls/failures.h"
#include "fake_platform.h"
#include "test_tables.h"

namespace velmora {
namespace {

using testing::FakePlatform;

// A window with no analysis of its own that declares only the chart picture button, the export and
// copy buttons, the result table and a chart, so these tests reach the chart steps AnalysisWindow
// shares with every analysis.
class ChartWindow : public AnalysisWindow {
public:
    explicit ChartWindow(TMenuGEN& m) : AnalysisWindow(m, "TChartWindow", "Chart", 600, 400)
    {
        declare(SalvaGrafico_IMG);
        declare(Esporta_Distribuzione_IMG);
        declare(CopiaColonna_IMG);
        declare(Tabella_TXT);
        declareChart(true);
    }
};

// Members are built in declaration order, and each one is built from the one before it: the menu
// from the platform, the window from the menu. Reordering them would hand a member an object that
// is not yet constructed. Each test gets its own temporary directory.
struct ChartFrame : ::testing::Test {
    FakePlatform platform;
    TMenuGEN menu{platform};
    ChartWindow window{menu};
    testing::TempDir dir;

    // Results of `rows` rows published as a run publishes them.
    void computed(int rows)
    {
        // PulisciTabella sizes an empty grid to `rows` by 1. That row count is what saveChartData
        // and copyColumnToTable compare with their first argument: against 6, computed(5) is
        // refused while computed(6) and computed(10) are accepted.
        StringGrid results;
        TMenuGEN::PulisciTabella(rows, 1, results, true);
        // beginRun comes before showResults, as in a real run, so the published rows count as the
        // results of a run on the data table as it stands now.
        window.beginRun();
        window.showResults(std::move(results));
    }
};

TEST_F(ChartFrame, SaveChartAsksForAPngAndSavesOnlyOnConfirmation)
{
    window.Grafico.title = "Linear Regression - Y";
    // Each dialog takes the next answer. nullopt is a cancelled dialog, so the first click saves
    // nothing; the second returns a path, so exactly one chart is saved.
    platform.saveAnswers = {std::nullopt, dir.file("c.png")};
    window.SalvaGrafico_IMGClick();
    EXPECT_TRUE(platform.savedCharts.empty());
    window.SalvaGrafico_IMGClick();
    // Both clicks opened a dialog, including the cancelled one, and each offered PNG as its first
    // filter with overwrite confirmation.
    ASSERT_EQ(platform.saveDialogs.size(), 2u);
    EXPECT_EQ(platform.saveDialogs[0].filters[0].name, "Portable Network Graphics");
    EXPECT_EQ(platform.saveDialogs[0].filters[0].pattern, "*.png");
    EXPECT_TRUE(platform.saveDialogs[0].confirmOverwrite);
    ASSERT_EQ(platform.savedCharts.size(), 1u);
    // The chart's title is saved together with the chosen path.
    EXPECT_EQ(platform.savedCharts[0], std::make_pair(std::string("Linear Regression - Y"), dir.file("c.png")));
}

TEST_F(ChartFrame, ThePictureTypeFollowsTheExtensionOrTheChosenFilter)
{
    // Filter 0 is the PNG filter checked above, which makes three picture types in all.
    const auto& filters = window.DialogoSalva_Grafico.filters;
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters[1].name, "Scalable Vector Graphics");
    EXPECT_EQ(filters[1].pattern, "*.svg");
    EXPECT_EQ(filters[2].name, "Portable Document Format");
    EXPECT_EQ(filters[2].pattern, "*.pdf");
    // A name without an extension gets the chosen filter's extension: "grafico" with filter 1
    // becomes "grafico.svg". An extension in any case is kept as typed. "grafico.v2" still gets
    // ".pdf" from filter 2, while "grafico.jpg" is kept even under the PNG filter.
    const struct {
        FileChoice answer;
        std::string saved;
    } cases[] = {
        {{"grafico", 1}, "grafico.svg"},
        {{"grafico.SVG", 1}, "grafico.SVG"},
        {{"grafico.v2", 2}, "grafico.v2.pdf"},
        {{"grafico.pdf", 0}, "grafico.pdf"},  // the name's extension, whatever the first filter
        {{"grafico.jpg", 0}, "grafico.jpg"},
    };
    // Each case answers exactly one dialog, so savedCharts.back() is the save of that case.
    for (const auto& c : cases) {
        platform.saveAnswers = {c.answer};
        window.SalvaGrafico_IMGClick();
        EXPECT_EQ(platform.savedCharts.back().second, c.saved);
    }
}

TEST_F(ChartFrame, AxisMenuTouchesOnlyTheMinimumOfItsAxis)
{
    ChartModel& g = window.Grafico;
    // The maximum is made manual beforehand, so that its value after the click shows the item left
    // it alone.
    g.leftAxis.automaticMaximum = false;
    g.leftAxis.maximum = 500;
    g.leftAxis.minimum = 120;
    ASSERT_TRUE(clickControl(window, *window.find("AsseSinistroInZero")));
    EXPECT_FALSE(g.leftAxis.automaticMinimum);
    EXPECT_EQ(g.leftAxis.minimum, 0.0);
    EXPECT_FALSE(g.leftAxis.automaticMaximum);
    EXPECT_EQ(g.leftAxis.maximum, 500.0);
    // The left axis item does not reach the bottom axis.
    EXPECT_TRUE(g.bottomAxis.automaticMinimum);

    ASSERT_TRUE(clickControl(window, *window.find("AsseBassoInZero")));
    EXPECT_FALSE(g.bottomAxis.automaticMinimum);
    // Each "Auto" item restores the automatic minimum of its own axis only; the bottom axis stays
    // manual until its own item is clicked.
    ASSERT_TRUE(clickControl(window, *window.find("AsseSinistroInAuto")));
    EXPECT_TRUE(g.leftAxis.automaticMinimum);
    EXPECT_FALSE(g.bottomAxis.automaticMinimum);
    ASSERT_TRUE(clickControl(window, *window.find("AsseBassoInAuto")));
    EXPECT_TRUE(g.bottomAxis.automaticMinimum);

    // All four items hang from a single pop-up menu, registered once and paired with the chart
    // control.
    ASSERT_EQ(window.popupMenus.size(), 1u);
    EXPECT_EQ(window.popupMenus[0], std::make_pair(std::string("MenuGrafico"), std::string("Grafico")));
    // Each item is a Button placed in the menu area of that menu, not on the window itself.
    for (const char* item : {"AsseSinistroInZero", "AsseSinistroInAuto", "AsseBassoInZero", "AsseBassoInAuto"}) {
        auto* b = window.findAs<Button>(item);
        ASSERT_NE(b, nullptr) << item;
        EXPECT_EQ(b->area, Area::Menu);
        EXPECT_EQ(b->menu, "MenuGrafico");
    }
}

TEST_F(ChartFrame, ExportGuardsOnTheResultRowsAndWritesCrLfLinesInTheTableEncoding)
{
    bool built = false;
    // `built` records whether the lines were ever produced, so the tests can prove that the guard
    // and the dialog both act before the lines are built.
    const auto lines = [&] {
        built = true;
        return std::vector<std::string>{"x\tf(x)", "1\t2\xC3\xA8"};  // "2è"
    };
    // Five result rows fall short of the 6 asked for. The export is refused with a message before
    // any dialog opens and before the lines are built.
    computed(5);
    window.saveChartData(6, lines);
    EXPECT_EQ(platform.lastMessage(), "Devi prima calcolare i parametri delle distribuzioni");
    EXPECT_TRUE(platform.saveDialogs.empty());
    EXPECT_FALSE(built);

    computed(6);
    platform.saveAnswers = {dir.file("d.txt")};
    window.saveChartData(6, lines);
    ASSERT_EQ(platform.saveDialogs.size(), 1u);
    EXPECT_EQ(platform.saveDialogs[0].filters[0].name, "Tabella delimitata da tabulatura");
    // Under the tab-delimited filter the file is written in Windows-1252: the UTF-8 "è" becomes
    // the single byte 0xE8, and each line ends with CR LF.
    EXPECT_EQ(testing::readBytes(dir.file("d.txt")), "x\tf(x)\r\n1\t2\xE8\r\n");

    // The same lines as comma-separated values, by the dialog's second filter.
    platform.saveAnswers = {FileChoice(dir.file("d.csv"), TMenuGEN::csvFilter)};
    // Under the CSV filter the tabs become commas, and the file is written as UTF-8 with a
    // byte-order mark.
    window.saveChartData(6, lines);
    EXPECT_EQ(testing::readBytes(dir.file("d.csv")), "\xEF\xBB\xBFx,f(x)\r\n1,2\xC3\xA8\r\n");

    // Text beyond Windows-1252 keeps every character in UTF-8.
    platform.saveAnswers = {dir.file("e.txt")};
    window.saveChartData(6, [] { return std::vector<std::string>{"\xE2\x88\x91"}; });
    // A character that Windows-1252 cannot hold turns even the .txt file into UTF-8 with a
    // byte-order mark.
    EXPECT_EQ(testing::readBytes(dir.file("e.txt")), "\xEF\xBB\xBF\xE2\x88\x91\r\n");

    platform.saveAnswers = {std::nullopt};
    built = false;
    // A cancelled dialog also skips building the lines: they are built only once a file has been
    // chosen.
    window.saveChartData(6, lines);
    EXPECT_FALSE(built);
}

TEST_F(ChartFrame, CopyAppendsAReadOnlyColumnAndUpdatesTheColumnCount)
{
    testing::setTable(menu.Tabella_TXT, {{"X", "Y"}, {"1", "2"}, {"3", "4"}});
    const auto column = [](int index) {
        return AnalysisWindow::CopiedColumn{"C" + std::to_string(index), {"10", "20"}};
    };
    // No run has published results yet, so the copy is refused and the table keeps its two
    // columns.
    window.copyColumnToTable(6, column);
    EXPECT_EQ(platform.lastMessage(), "Devi prima calcolare i parametri delle distribuzioni");
    EXPECT_EQ(menu.Tabella_TXT.columnCount(), 2);

    computed(10);
    window.copyColumnToTable(6, column);
    ASSERT_EQ(menu.Tabella_TXT.columnCount(), 3);
    // The column builder receives the index the new column will take. With X and Y already in
    // place that index is 2, which gives the header "C2".
    EXPECT_EQ(menu.Tabella_TXT.header(2), "C2");
    EXPECT_TRUE(menu.Tabella_TXT.readOnly(2));
    EXPECT_EQ(testing::columnTexts(menu.Tabella_TXT, 2), (std::vector<std::string>{"10", "20"}));
    // The column-count box on the menu follows the table: 2 + 1 = 3.
    EXPECT_EQ(menu.Numero_colonne_TXT.text, "3");
    EXPECT_EQ(platform.lastMessage(), "Copia effettuata");

    // A failure while the column is built leaves the table as it was.
    EXPECT_THROW(window.copyColumnToTable(6, [](int) -> AnalysisWindow::CopiedColumn { throw Error("bad"); }),
                 Error);
    EXPECT_EQ(menu.Tabella_TXT.columnCount(), 3);
    EXPECT_EQ(menu.Numero_colonne_TXT.text, "3");
}

TEST_F(ChartFrame, CopyRefusesResultsOfAnotherTable)
{
    testing::setTable(menu.Tabella_TXT, {{"X", "Y"}, {"1", "2"}, {"3", "4"}});
    const auto column = [](int index) {
        return AnalysisWindow::CopiedColumn{"C" + std::to_string(index), {"10", "20"}};
    };
    computed(6);
    // Copying twice is fine: the first copy only appends.
    window.copyColumnToTable(6, column);
    // Appending a column does not count as a change to the table, so the results of the same run
    // still allow a second copy: 2 + 2 = 4 columns.
    window.copyColumnToTable(6, column);
    EXPECT_EQ(menu.Tabella_TXT.columnCount(), 4);

    // Every kind of change to the data table since the run: a cell, a
    // header, a row, a whole new table.
    const std::function<void()> changes[] = {
        [&] { menu.Tabella_TXT.setCell(0, 0, "5"); },
        [&] { menu.Tabella_TXT.setHeader(1, "Z"); },
        [&] { menu.Tabella_TXT.setRowCount(3); },
        [&] { testing::setTable(menu.Tabella_TXT, {{"P", "Q"}, {"1", "2"}}); },
    };
    // Each change follows a fresh run. The copy must then give exactly one refusal message and add
    // no column.
    for (const auto& change : changes) {
        computed(6);
        change();
        const int before = menu.Tabella_TXT.columnCount();
        platform.messages.clear();
        window.copyColumnToTable(6, column);
        EXPECT_EQ(platform.messages, std::vector<std::string>{"Devi prima calcolare i parametri delle distribuzioni"});
        EXPECT_EQ(menu.Tabella_TXT.columnCount(), before);
    }

    // A run that fails after it started keeps the old results' revision:
    // those results still belong to the table before the change.
    computed(6);
    // The table changes after the results were published. The next run starts but publishes
    // nothing, so the results still belong to the old table and the copy is refused.
    menu.Tabella_TXT.setCell(0, 0, "7");
    window.beginRun();
    platform.messages.clear();
    window.copyColumnToTable(6, column);
    EXPECT_EQ(platform.lastMessage(), "Devi prima calcolare i parametri delle distribuzioni");
}

}  // namespace
}  // namespace velmora
