/*
 * Drives two transform windows through their Qt views on the test platform. Each test fills the
 * menu's Tabella_TXT grid, gets the window from the Application, shows its ui::WindowView at the
 * window's size, works controls found by object name, and checks what the result table and the
 * controls show. Choices in a combo box are made with setCurrentIndex followed by an explicit
 * activated signal, because Qt emits activated only for a user's choice. screenshot saves pictures
 * only when VELMORA_SCREENSHOTS is set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QToolButton>

#include <qcustomplot.h>

#include "app/application.h"
#include "screenshot.h"
#include "table/numbers.h"
#include "transform/filtri_smoothing.h"
#include "transform/matrice.h"
#include "ui/window_view.h"
#include "ui_test_platform.h"

namespace velmora {
namespace {

using testing::screenshot;

TEST(MatrixView, ExponentBoxGoesWithThePowerAndTheInverseIsListed)
{
    testing::UiTestPlatform platform;
    Application app(platform);
    StringGrid& data = app.menu().Tabella_TXT;
    const int n = 6;
    TMenuGEN::PulisciTabella(n, n, data, false);
    for (int c = 0; c < n; ++c) {
        data.setHeader(c, TMenuGEN::letterName(c));
        // The diagonal holds 10 + r, and the other cells hold (r*7 + c*3) % 5 - 2, which lies in
        // -2 ... 2. For example, r = 1 and c = 2 give 13 % 5 - 2 = 1.
        for (int r = 0; r < n; ++r) data.setCell(c, r, IntToStr(r == c ? 10 + r : (r * 7 + c * 3) % 5 - 2));
    }
    auto& window = *static_cast<TMatrice*>(app.window("TMatrice"));
    ui::WindowView& view = platform.viewOf(window);
    view.resize(window.width, window.height);
    view.show();
    EXPECT_EQ(view.windowTitle(), "Operazioni su matrici");

    auto* exponent = view.findChild<QLineEdit*>("esponente_TXT");
    ASSERT_NE(exponent, nullptr);
    EXPECT_TRUE(exponent->isVisible());
    auto* operation = view.findChild<QComboBox*>("Operazione_LST");
    ASSERT_NE(operation, nullptr);
    operation->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, so without this line the exponent box would
    // stay as it was.
    emit operation->activated(1);
    EXPECT_FALSE(exponent->isVisible());

    view.findChild<QToolButton*>("Analisi_IMG")->click();
    // The result of the chosen operation on the 6 × 6 matrix fills n rows.
    EXPECT_EQ(view.findChild<QTableView*>("Tabella_TXT")->model()->rowCount(), n);
    screenshot(view, "matrix_inverse");

    operation->setCurrentIndex(0);
    emit operation->activated(0);
    EXPECT_TRUE(exponent->isVisible());
}

TEST(SmoothingView, DrawsAColumnAgainstItsSmoothedValues)
{
    testing::UiTestPlatform platform;
    Application app(platform);
    // 300 hourly temperatures: a daily swing with noise, one decimal.
    StringGrid& data = app.menu().Tabella_TXT;
    TMenuGEN::PulisciTabella(300, 2, data, false);
    data.setHeader(0, "Ora");
    data.setHeader(1, "Temperatura");
    std::mt19937_64 random(9);
    std::normal_distribution<double> noise(0.0, 0.8);
    for (int r = 0; r < 300; ++r) {
        data.setCell(0, r, IntToStr(r));
        // 6.2832 / 24 makes one sine period every 24 rows around 15 ± 5, plus noise. Rounding
        // times 10 over 10 keeps one decimal, for example 20.37 becomes 20.4. The fixed seed 9
        // gives the same table on every run.
        data.setCell(1, r, FloatToStr(std::round((15 + 5 * std::sin(r * 6.2832 / 24) + noise(random)) * 10) / 10, '.'));
    }
    auto& window = *static_cast<TFiltriSmoothing*>(app.window("TFiltriSmoothing"));
    app.menu().RiempiListaColonne(window.ListaColonne);
    ui::WindowView& view = platform.viewOf(window);
    view.resize(window.width, window.height);
    view.show();
    EXPECT_EQ(view.windowTitle(), "Filtri Smoothing");

    auto* list = view.findChild<QListWidget*>("ListaColonne");
    ASSERT_NE(list, nullptr);
    // The signal a user's click sends: item 1 is the second entry that RiempiListaColonne put in
    // the list.
    emit list->itemClicked(list->item(1));
    auto* filter = view.findChild<QComboBox*>("Tipo_Filtro_LST");
    ASSERT_NE(filter, nullptr);
    filter->setCurrentIndex(1);
    emit filter->activated(1);
    view.findChild<QToolButton*>("Analisi_IMG")->click();
    view.findChild<QToolButton*>("DisegnaDati_IMG")->click();
    EXPECT_EQ(view.findChild<QTableView*>("Tabella_TXT")->model()->rowCount(), 300);

    auto* plot = view.findChild<QCustomPlot*>();
    ASSERT_NE(plot, nullptr);
    EXPECT_FALSE(plot->legend->visible());
    // The column and its smoothed values make exactly two plottables, with no legend.
    EXPECT_EQ(plot->plottableCount(), 2);
    screenshot(view, "smoothing_exponential");
}

}  // namespace
}  // namespace velmora
