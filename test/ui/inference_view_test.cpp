// The analysis of variance, correlation and autocorrelation windows in their
// real views, computed from the real buttons on a few hundred measurements.
#include <gtest/gtest.h>

#include <qcustomplot.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include <cmath>
#include <random>

#include "app/application.h"
#include "inference/autocorrelazione.h"
#include "inference/correlazione.h"
#include "screenshot.h"
#include "table/numbers.h"
#include "ui/window_view.h"
#include "ui_test_platform.h"

namespace velmora {
namespace {

using testing::screenshot;

// 300 days of temperature (one decimal) and ice creams sold, and a third
// series of yields.
void fillMeasurements(TMenuGEN& menu)
{
    // The grid gets 300 rows of three columns; the fixed seed 11 makes every run draw the same
    // values, so the verdict strings asserted below stay the same between runs.
    const int rows = 300;
    TMenuGEN::PulisciTabella(rows, 3, menu.Tabella_TXT, false);
    menu.Tabella_TXT.setHeader(0, "Temperatura");
    menu.Tabella_TXT.setHeader(1, "Gelati");
    menu.Tabella_TXT.setHeader(2, "Resa");
    std::mt19937_64 random(11);
    std::normal_distribution<double> noise(0.0, 1.0);
    for (int r = 0; r < rows; ++r) {
        // Temperature is a slow sine around 18 with amplitude 7 plus noise, rounded to one decimal
        // by scaling by 10 and back; for example r = 0 with a noise draw of 0.2 gives 18.3.
        const double t = std::round((18 + 7 * std::sin(r / 30.0) + 1.5 * noise(random)) * 10) / 10;
        menu.Tabella_TXT.setCell(0, r, FloatToStr(t, '.'));
        // Ice creams follow 40 + 3t plus noise of deviation 6, rounded to whole numbers, so this
        // column tracks column 0 closely, while the yield column is independent noise around 20;
        // each row draws its three noise values in this order, so reordering the lines changes all
        // the data.
        menu.Tabella_TXT.setCell(1, r, FloatToStr(std::round(40 + 3 * t + 6 * noise(random)), '.'));
        menu.Tabella_TXT.setCell(2, r, FloatToStr(std::round((20 + 2 * noise(random)) * 10) / 10, '.'));
    }
}

// Members are initialised in declaration order, so the platform exists before the application and
// the menu reference is bound after it.
struct InferenceView : ::testing::Test {
    testing::UiTestPlatform platform;
    Application app{platform};
    TMenuGEN& menu = app.menu();

    // Filled before each test so every window works on the same 300 rows.
    void SetUp() override { fillMeasurements(menu); }

    // The window's view, shown with its column list filled as "Analizza"
    // fills it (its modal showing would wait for a user).
    ui::WindowView& open(const char* className)
    {
        // The column list is filled only when the window has a "ListaColonne" check list; windows
        // without one are shown as they are.
        Window& window = *app.window(className);
        if (auto* list = window.findAs<CheckList>("ListaColonne")) menu.RiempiListaColonne(*list);
        ui::WindowView& view = platform.viewOf(window);
        view.resize(960, 600);
        view.show();
        return view;
    }
    static void tickAll(Window& w)
    {
        // Ticks every listed column; the window must have a "ListaColonne" list filled by open
        // first.
        for (auto& item : w.findAs<CheckList>("ListaColonne")->items) item.checked = true;
    }
};

TEST_F(InferenceView, AnovaShowsItsTableWithTheVerdict)
{
    Window& window = *app.window("TTestANOVA");
    ui::WindowView& view = open("TTestANOVA");
    // Ticking comes after open, because open is what fills the list.
    tickAll(window);
    view.findChild<QToolButton*>("Analisi_IMG")->click();
    auto* grid = view.findChild<QTableView*>("Tabella_TXT");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->rowCount(), 16);
    EXPECT_EQ(grid->model()->columnCount(), 3);
    // The verdict sits in the last of the 16 rows, column 0.
    EXPECT_EQ(grid->model()->index(15, 0).data().toString(), "T > F");
    screenshot(view, "anova");
}

TEST_F(InferenceView, CorrelationShowsSpearmanRanks)
{
    auto& window = *static_cast<TCorrelazione*>(app.window("TCorrelazione"));
    ui::WindowView& view = open("TCorrelazione");
    // Only the first two columns, temperature and ice creams, are ticked, the pair built to move
    // together.
    window.ListaColonne.items[0].checked = true;
    window.ListaColonne.items[1].checked = true;
    window.TipoAnalisi_LST.selectText("Spearman");
    view.findChild<QToolButton*>("Analisi_IMG")->click();
    auto* grid = view.findChild<QTableView*>("Tabella_TXT");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->rowCount(), 309);
    // Row 6 holds the verdict; the 3t link between the two series gives the best grade.
    EXPECT_EQ(grid->model()->index(6, 1).data().toString(), "Ottima correlazione tra le serie");
    screenshot(view, "correlation");
}

TEST_F(InferenceView, AutocorrelationDrawsOneBarPerLag)
{
    auto& window = *static_cast<TAutocorrelazione*>(app.window("TAutocorrelazione"));
    // The picker is filled by hand, since open fills only check lists; index 0 picks Temperatura.
    window.Colonna_LST.items = {"Temperatura", "Gelati", "Resa"};
    window.Colonna_LST.itemIndex = 0;
    ui::WindowView& view = open("TAutocorrelazione");
    auto* limited = view.findChild<QCheckBox*>("Limite_K_CHK");
    auto* lower = view.findChild<QLineEdit*>("Limite_K_inf_TXT");
    ASSERT_TRUE(limited && lower);
    // The lower lag limit is editable only while the limit box is ticked; the second click unticks
    // it, so the analysis runs without a limit.
    EXPECT_FALSE(lower->isEnabled());
    limited->click();
    EXPECT_TRUE(lower->isEnabled());
    limited->click();

    view.findChild<QToolButton*>("Analisi_IMG")->click();
    auto* grid = view.findChild<QTableView*>("Tabella_TXT");
    auto* plot = view.findChild<QCustomPlot*>("Grafico");
    ASSERT_TRUE(grid && plot);
    EXPECT_EQ(grid->model()->rowCount(), 75);  // lags 1 to 300 div 4
    ASSERT_EQ(plot->plottableCount(), 1);
    auto* bars = qobject_cast<QCPBars*>(plot->plottable(0));
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->data()->size(), 75);
    // The axis must cover every bar, from position 0 to 74 for the 75 lags.
    EXPECT_EQ(plot->xAxis->range().lower <= 0 && plot->xAxis->range().upper >= 74, true);
    screenshot(view, "autocorrelation");
}

}  // namespace
}  // namespace velmora
