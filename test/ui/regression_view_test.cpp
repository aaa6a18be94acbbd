// The polynomial, power and multiple regression windows in real widgets, on
// two hundred noisy measurements.
#include <gtest/gtest.h>

#include <qcustomplot.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>

#include <cmath>
#include <random>

#include "app/application.h"
#include "regression/regressione_multipla_lineare.h"
#include "regression/regressione_multipla_potenza.h"
#include "regression/regressione_polinomiale.h"
#include "regression/regressione_potenza.h"
#include "screenshot.h"
#include "table/numbers.h"
#include "test_tables.h"
#include "ui/window_view.h"
#include "ui_test_platform.h"

namespace velmora {
namespace {

// Two hundred (x, y) rows: x spread over (0, 20], y = model(x) with noise.
template <class Model>
std::vector<std::vector<std::string>> noisyTable(Model model, double noise)
{
    // The fixed seed 11 gives the same 200 rows on every run.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> x(0.1, 20.0);
    std::normal_distribution<double> e(0.0, noise);
    // The header row names the columns the pickers select by name.
    std::vector<std::vector<std::string>> rows{{"Dose", "Response"}};
    for (int i = 0; i < 200; ++i) {
        // x is rounded to one decimal, e.g. a draw of 7.34 becomes 7.3, so values repeat across
        // the 200 rows.
        const double v = std::round(x(random) * 10) / 10;
        // The model is evaluated at the rounded x and the result is rounded to two decimals, so
        // noise reaches only y; each row draws x before its noise, and reordering them changes
        // every row.
        rows.push_back({FloatToStr(v, '.'), FloatToStr(std::round((model(v) + e(random)) * 100) / 100, '.')});
    }
    return rows;
}

// The pickers filled as "Analizza" fills them (without its message box).
QCustomPlot* computeInView(testing::UiTestPlatform& platform, SimpleRegressionWindow& window)
{
    // X is "Dose" and Y is "Response", matching the headers from noisyTable.
    testing::pickXY(window, "Dose", "Response");
    ui::WindowView& view = platform.viewOf(window);
    // The view takes the window's own declared size.
    view.resize(window.width, window.height);
    view.show();
    view.findChild<QToolButton*>("Analisi_IMG")->click();
    return view.findChild<QCustomPlot*>("Grafico");
}

TEST(RegressionViews, PolynomialCurveThroughTheData)
{
    testing::UiTestPlatform platform;
    Application app(platform);
    // A cubic curve with noise of deviation 0.8, fitted below at degree 3.
    testing::setTable(app.menu().Tabella_TXT, noisyTable([](double x) { return 5 + 2 * x - 0.4 * x * x + 0.015 * x * x * x; }, 0.8));
    auto& window = *static_cast<TRegressionePolinomiale*>(app.window("TRegressionePolinomiale"));
    // The degree is set in the window's field before the click reads it.
    window.Grado_TXT.text = "3";
    QCustomPlot* plot = computeInView(platform, window);
    ASSERT_NE(plot, nullptr);
    ui::WindowView& view = platform.viewOf(window);
    ASSERT_NE(view.findChild<QLineEdit*>("Grado_TXT"), nullptr);
    // The result table has 12 rows.
    EXPECT_EQ(window.Tabella_TXT.rowCount(), 12);
    // The curve and the points at the distinct x of the data.
    EXPECT_EQ(plot->plottableCount(), 2);
    // The first graph is the fitted curve, drawn with more than 100 points.
    EXPECT_GT(plot->graph(0)->dataCount(), 100);
    EXPECT_GT(std::stod(window.Tabella_TXT.cellText(1, 6)), 0.9);  // R fitting of a good fit
    testing::screenshot(view, "polynomial_regression");
}

TEST(RegressionViews, PowerCurveWithItsFixZerosBox)
{
    testing::UiTestPlatform platform;
    Application app(platform);
    // y = 3x^0.6 with noise of deviation 0.4; x stays at or above 0.1, so every power is defined.
    testing::setTable(app.menu().Tabella_TXT, noisyTable([](double x) { return 3 * std::pow(x, 0.6); }, 0.4));
    auto& window = *static_cast<TRegressionePotenza*>(app.window("TRegressionePotenza"));
    QCustomPlot* plot = computeInView(platform, window);
    ASSERT_NE(plot, nullptr);
    ui::WindowView& view = platform.viewOf(window);
    auto* fix = view.findChild<QCheckBox*>("AggiustaZeri_CHK");
    ASSERT_NE(fix, nullptr);
    EXPECT_EQ(fix->text(), "FixZeri");
    EXPECT_EQ(window.Tabella_TXT.rowCount(), 13);
    // The exponent B, at column 1 of row 9, must come out within 0.05 of the 0.6 used to make the
    // data.
    EXPECT_NEAR(std::stod(window.Tabella_TXT.cellText(1, 9)), 0.6, 0.05);  // B
    EXPECT_EQ(plot->plottableCount(), 2);
    testing::screenshot(view, "power_regression");
}

// Two hundred rows of Y on two regressors: y = model(a, b) with noise.
template <class Model>
std::vector<std::vector<std::string>> noisyTwoRegressors(Model model, double noise)
{
    // One generator with seed 5 draws both regressors and then the noise, in that order, for every
    // row.
    std::mt19937 random(5);
    std::uniform_real_distribution<double> x(0.5, 10.0);
    std::normal_distribution<double> e(0.0, noise);
    std::vector<std::vector<std::string>> rows{{"Temp", "Press", "Yield"}};
    for (int i = 0; i < 200; ++i) {
        const double a = std::round(x(random) * 10) / 10, b = std::round(x(random) * 10) / 10;
        rows.push_back({FloatToStr(a, '.'), FloatToStr(b, '.'), FloatToStr(std::round((model(a, b) + e(random)) * 100) / 100, '.')});
    }
    return rows;
}

// Y "Yield" on the ticked "Temp" and "Press", as "Analizza" fills the pickers.
QCustomPlot* computeMultipleInView(testing::UiTestPlatform& platform, MultipleRegressionWindow& window)
{
    // The Y picker lists the three columns and "PROGRESSIVE"; index 2 picks "Yield".
    window.Colonna_Y_LST.items = {"Temp", "Press", "Yield", "PROGRESSIVE"};
    window.Colonna_Y_LST.itemIndex = 2;
    // Both regressors are ticked and "Yield", the Y column, is left unticked.
    window.ListaColonne.items = {{"Temp", true}, {"Press", true}, {"Yield", false}};
    ui::WindowView& view = platform.viewOf(window);
    view.resize(window.width, window.height);
    view.show();
    view.findChild<QToolButton*>("Analisi_IMG")->click();
    return view.findChild<QCustomPlot*>("Grafico");
}

TEST(RegressionViews, MultipleLinearObservedAndFitted)
{
    testing::UiTestPlatform platform;
    Application app(platform);
    // A plane 4 + 1.5a - 0.8b with noise of deviation 0.5.
    testing::setTable(app.menu().Tabella_TXT, noisyTwoRegressors([](double a, double b) { return 4 + 1.5 * a - 0.8 * b; }, 0.5));
    auto& window = *static_cast<TRegressioneMultiplaLineare*>(app.window("TRegressioneMultiplaLineare"));
    QCustomPlot* plot = computeMultipleInView(platform, window);
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(window.Tabella_TXT.rowCount(), 3 + 5);  // B0, B1, B2 and five rows
    // The coefficients end the table, so its last row is labelled "B2" in column 0.
    EXPECT_EQ(window.Tabella_TXT.cellText(0, window.Tabella_TXT.rowCount() - 1), "B2");
    EXPECT_EQ(plot->plottableCount(), 2);
    // The first graph holds more than 150 points.
    EXPECT_GT(plot->graph(0)->dataCount(), 150);
    testing::screenshot(platform.viewOf(window), "multiple_linear_regression");
}

TEST(RegressionViews, MultiplePowerWithItsFixZerosBox)
{
    testing::UiTestPlatform platform;
    Application app(platform);
    testing::setTable(app.menu().Tabella_TXT,
                      noisyTwoRegressors([](double a, double b) { return 2 * std::pow(a, 0.7) * std::pow(b, 0.3); }, 0.2));
    auto& window = *static_cast<TRegressioneMultiplaPotenza*>(app.window("TRegressioneMultiplaPotenza"));
    QCustomPlot* plot = computeMultipleInView(platform, window);
    ASSERT_NE(plot, nullptr);
    ui::WindowView& view = platform.viewOf(window);
    ASSERT_NE(view.findChild<QCheckBox*>("AggiustaZeri_CHK"), nullptr);
    EXPECT_EQ(window.Tabella_TXT.cellText(0, window.Tabella_TXT.rowCount() - 1), "B2");
    // B1 sits in the row above B2 and must come within 0.05 of the exponent 0.7 given to a.
    EXPECT_NEAR(std::stod(window.Tabella_TXT.cellText(1, window.Tabella_TXT.rowCount() - 2)), 0.7, 0.05);  // B1
    EXPECT_EQ(plot->plottableCount(), 2);
    testing::screenshot(view, "multiple_power_regression");
}

}  // namespace
}  // namespace velmora
