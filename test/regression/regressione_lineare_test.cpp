/*
 * Tests the linear regression in two layers: the fitLine kernel called directly, against a
 * certified reference set and against a floating-point flag already pending, and the
 * TRegressioneLineare window driven through RegressionFixture. The window tests open the window as
 * "Analizza" does, pick X and Y, then call its handlers in the order a user would:
 * Analisi_IMGClick to fit, then export, copy or stop. Copy and export work from the last
 * successful fit, so several tests check that stopped or failed runs leave the table, chart and
 * exported file as they were.
 */
#include "regression/regressione_lineare.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "regression_fixture.h"

namespace velmora {
namespace {

using testing::FakePlatform;
using testing::Points;
using testing::Table;

// Splits at each CRLF pair; with a trailing CRLF the last line is pushed and at lands on
// file.size(), so the loop ends without an empty last entry.
std::vector<std::string> splitLines(const std::string& file)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < file.size();) {
        const std::size_t end = file.find("\r\n", at);
        lines.push_back(file.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// The kernel against NIST's Norris set (columns x, y, as "Apri dati" reads
// them) and its certified values. The tolerances leave about two digits
// over what the two-pass sums lose here (a hand replay in doubles misses B0
// by 4e-14: the intercept is the difference of the means, about 430 times
// larger).
TEST(LinearFitKernel, NistNorrisWithinItsCertifiedValues)
{
    // Norris has 36 observations; the means are formed here and handed to the kernel, which takes
    // them as given.
    const auto [x, y] = testing::readXYColumns(std::string(VELMORA_SOURCE_DIR) + "/test/accuracy/nist/Norris.tsv");
    ASSERT_EQ(x.size(), 36u);
    const int n = static_cast<int>(x.size());
    double sx = 0, sy = 0;
    for (int i = 0; i < n; ++i) {
        sx += x[i];
        sy += y[i];
    }
    // Passing the means separately lets the kernel centre its sums on them in a second pass
    // instead of summing raw squares.
    const LinearFit fit = fitLine(x.data(), y.data(), n, sx / n, sy / n);

    constexpr double interceptTolerance = 1e-11;
    constexpr double slopeTolerance = 1e-13;
    constexpr double residualSdTolerance = 1e-12;
    constexpr double rSquaredTolerance = 1e-14;
    EXPECT_NEAR(fit.a, -0.262323073774029, interceptTolerance);
    EXPECT_NEAR(fit.b, 1.00211681802045, slopeTolerance);
    // The residual standard deviation divides RSS by n - 2, the degrees of freedom left after
    // fitting two parameters; rFit is checked against the certified R-squared.
    EXPECT_NEAR(std::sqrt(fit.rss / (n - 2)), 0.884796396144373, residualSdTolerance);
    EXPECT_NEAR(fit.rFit, 0.999993745883712, rSquaredTolerance);
}

TEST(LinearFitKernel, AFaultLeftPendingBeforeItIsReportedNotDropped)
{
    const double x[] = {1, 2, 3}, y[] = {2, 4, 7};
    // The data alone would fit without fault (means 2 and 13/3); the flag raised beforehand must
    // come out as a MathError rather than be cleared by the kernel.
    std::feraiseexcept(FE_DIVBYZERO);
    try {
        fitLine(x, y, 3, 2, 13.0 / 3);
        FAIL() << "no failure";
    } catch (const MathError& e) {
        EXPECT_STREQ(e.what(), "Floating point division by zero");
    }
}

using LinearRegression = testing::RegressionFixture<TRegressioneLineare>;

TEST_F(LinearRegression, BothProgressiveFitTheIdentity)
{
    // Both axes PROGRESSIVE give x = y = 1..4 over the four rows, so the fit is exactly A = 0, B =
    // 1, RSS = 0.
    open({{"A"}, {"7"}, {"8"}, {"9"}, {"10"}}, "PROGRESSIVE", "PROGRESSIVE");
    EXPECT_EQ(window.Colonna_X_LST.items, (std::vector<std::string>{"A", "PROGRESSIVE"}));
    window.Analisi_IMGClick();

    const auto r = results();
    EXPECT_EQ(r.at("A intercepts"), "0");
    EXPECT_EQ(r.at("B angular coefficient"), "1");
    EXPECT_EQ(r.at("RSS Residual Sum of Squares"), "0");
    EXPECT_EQ(r.at("R fitting"), "1");
    EXPECT_EQ(r.at("Count"), "4");
    EXPECT_EQ(platform.tones, FakePlatform::completion());
    EXPECT_EQ(points(window.Grafico.series[1]), (Points{{1, 1}, {2, 2}, {3, 3}, {4, 4}}));

    // The copied column is named prefix + Y name + "_f" + X name, is read-only, and the column
    // count field follows the new total.
    window.CopiaColonna_IMGClick();
    ASSERT_EQ(menu.Tabella_TXT.columnCount(), 2);
    EXPECT_EQ(menu.Tabella_TXT.header(1), "RegLIN_PROGRESSIVE_fPROGRESSIVE");
    EXPECT_EQ(testing::columnTexts(menu.Tabella_TXT, 1), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_TRUE(menu.Tabella_TXT.readOnly(1));
    EXPECT_EQ(menu.Numero_colonne_TXT.text, "2");
    EXPECT_EQ(platform.lastMessage(), "Copia effettuata");
}

TEST_F(LinearRegression, ResultTableChartAndExportFileOfASmallTable)
{
    // The comma as decimal separator shows in every number written.
    open({{"Month", "Sales"}, {"3", "2"}, {"1", "1"}, {"2", "3"}}, "Month", "Sales");
    // Set after open, before the run. Trace: x 1,2,3, y 1,3,2 give means 2 and 2, variance 2/3 and
    // covariance 1/3 (divided by n), so B = 0.5, A = 1, fitted 1.5, 2, 2.5, RSS 1.5, TSS 2 and R =
    // 1 - 1.5/2 = 0.25.
    menu.DecimalSeparator = ',';
    window.Analisi_IMGClick();

    const StringGrid& t = window.Tabella_TXT;
    ASSERT_EQ(t.rowCount(), 10);
    ASSERT_EQ(t.columnCount(), 2);
    EXPECT_EQ(t.header(0), "Linear Regression");
    EXPECT_EQ(t.header(1), "Y = A + B * X");
    EXPECT_EQ(t.width(0), 160);
    EXPECT_TRUE(t.readOnly(0) && t.readOnly(1));
    EXPECT_EQ(testing::columnTexts(t, 0),
              (std::vector<std::string>{"X Average", "Y Average", "X Variance", "XY Covariance", "Count", "A intercepts",
                                        "B angular coefficient", "RSS Residual Sum of Squares",
                                        "TSS Total Sum of Squares", "R fitting"}));
    EXPECT_EQ(testing::columnTexts(t, 1), (std::vector<std::string>{"2", "2", "0,666666666666667", "0,333333333333333",
                                                                     "3", "1", "0,5", "1,5", "2", "0,25"}));

    const ChartModel& g = window.Grafico;
    EXPECT_EQ(g.title, "Linear Regression - Sales");
    EXPECT_EQ(g.leftAxis.title, "Sales");
    EXPECT_EQ(g.bottomAxis.title, "Month");
    EXPECT_FALSE(g.legendVisible);
    // The points are drawn sorted by x; the line has only its two end points, at the smallest and
    // largest x.
    EXPECT_EQ(points(g.series[1]), (Points{{1, 1}, {2, 3}, {3, 2}}));
    EXPECT_EQ(points(g.series[0]), (Points{{1, 1.5}, {3, 2.5}}));

    // Each row holds a sorted point's x, y and F(x); the line's two end points fill the fourth and
    // fifth fields of the first two rows only.
    EXPECT_EQ(exported(), "x\tf(x)\tF(x)\t\tx\tF(x)\r\n"
                          "1\t1\t1,5\t1\t1,5\r\n"
                          "2\t3\t2\t3\t2,5\r\n"
                          "3\t2\t2,5\r\n");
    EXPECT_EQ(platform.saveDialogs.back().filters[0].name, "Tabella delimitata da tabulatura");
    // The completion tone from the run is the only one heard, so the export added none.
    EXPECT_EQ(platform.tones, FakePlatform::completion());  // export plays nothing

    window.CopiaColonna_IMGClick();
    // The column lands at index 2 after X and Y and follows the table's row order: x = 3, 1, 2
    // give 2.5, 1.5, 2.
    EXPECT_EQ(menu.Tabella_TXT.header(2), "RegLIN_Sales_fMonth");
    EXPECT_EQ(testing::columnTexts(menu.Tabella_TXT, 2), (std::vector<std::string>{"2,5", "1,5", "2"}));
}

TEST_F(LinearRegression, RepeatedXShowTheYThatTheSortLeavesFirst)
{
    // The partition sort leaves the pairs (1,40) (1,20) (2,10) (2,30): a
    // stable sort would show 20 for x = 1.
    open({{"X", "Y"}, {"2", "10"}, {"1", "20"}, {"2", "30"}, {"1", "40"}}, "X", "Y");
    window.Analisi_IMGClick();
    // With x 1,1,2,2 and y mean 25: B = -2.5/0.25 = -10, A = 40, residuals ±10 give RSS 400
    // against TSS 500, so R = 1 - 400/500 = 0.2.
    EXPECT_EQ(points(window.Grafico.series[1]), (Points{{1, 40}, {2, 10}}));
    EXPECT_EQ(results().at("R fitting"), "0.2");
    EXPECT_EQ(exported(), "x\tf(x)\tF(x)\t\tx\tF(x)\r\n1\t40\t30\t1\t30\r\n2\t10\t20\t2\t20\r\n");
}

TEST_F(LinearRegression, AFirstSortedXAtTheStartingMarkIsNeitherDrawnNorExported)
{
    open({{"X", "Y"}, {"1", "7"}, {"-1e12", "5"}, {"0", "6"}}, "X", "Y");
    window.Analisi_IMGClick();
    EXPECT_EQ(points(window.Grafico.series[1]), (Points{{0, 6}, {1, 7}}));
    EXPECT_EQ(window.Grafico.series[0].points.front().x, -1e12);  // the line still spans every x
    const std::vector<std::string> lines = splitLines(exported());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[1].starts_with("0\t6\t")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("1\t7\t")) << lines[2];
    // The end point of the line at -1e12 is there, in the fourth field.
    std::vector<std::string> fields;
    // Splits the first data line at tabs to reach the line's end point.
    std::stringstream in(lines[1]);
    for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[3], "-1000000000000");
}

TEST_F(LinearRegression, WithASingleDrawnPointTheExportStillHoldsBothEndPoints)
{
    // Two distinct x but only one drawn: line 2 carries the far end alone.
    open({{"X", "Y"}, {"-1e12", "1"}, {"1", "2"}}, "X", "Y");
    window.Analisi_IMGClick();
    const std::string file = exported();
    const std::string header = "x\tf(x)\tF(x)\t\tx\tF(x)\r\n";
    ASSERT_TRUE(file.starts_with(header + "1\t2\t2\t-1000000000000\t1\r\n")) << file;
    // The last row leaves its first three fields empty and carries only the near end of the line,
    // (1, 2).
    EXPECT_TRUE(file.ends_with("\r\n\t\t\t1\t2\r\n")) << file;
}

TEST_F(LinearRegression, ProgressAtRowsZeroAndFiftyThenAtTheMaximum)
{
    Table table{{"X", "Y"}};
    // 75 rows, so the bar's maximum is 74 and events are processed at rows 0 and 50 only.
    for (int i = 0; i < 75; ++i) table.push_back({std::to_string(i % 7), std::to_string(i)});
    open(table, "X", "Y");
    std::vector<int> positions;
    platform.onProcessEvents = [&] { positions.push_back(window.barra.position); };
    window.Analisi_IMGClick();
    EXPECT_EQ(positions, (std::vector<int>{0, 50}));
    EXPECT_EQ(window.barra.maximum, 74);
    EXPECT_EQ(window.barra.position, 74);
}

TEST_F(LinearRegression, StoppedRunKeepsTheLastResultsForCopyAndExport)
{
    open({{"X", "Y"}, {"1", "1"}, {"2", "3"}, {"3", "2"}}, "X", "Y");
    window.Analisi_IMGClick();
    const std::string before = exported();

    Table big{{"X", "Y"}};
    for (int i = 0; i < 120; ++i) big.push_back({std::to_string(i), std::to_string(2 * i)});
    // The second run swaps X and Y on a 120-row table and is stopped once the bar reaches 50; the
    // bar still ends at 119.
    open(big, "Y", "X");
    platform.onProcessEvents = [&] {
        if (window.barra.position == 50) window.Ferma_IMGClick();
    };
    window.Analisi_IMGClick();
    EXPECT_EQ(platform.lastMessage(), "Operazioni fermate");
    EXPECT_EQ(window.barra.position, 119);
    // Count, title and export all still come from the three-row run before.
    EXPECT_EQ(results().at("Count"), "3");
    EXPECT_EQ(window.Grafico.title, "Linear Regression - Y");
    EXPECT_EQ(exported(), before);
    EXPECT_EQ(platform.tones, FakePlatform::completion());
}

TEST_F(LinearRegression, FailuresKeepThePreviousTableAndChart)
{
    struct Case {
        const char* what;
        Table table;
        std::string message;
        int bar;  // where the failure leaves the progress bar (the previous run leaves 2)
        bool rounded = false;  // to 2 digits
    };
    const Case cases[] = {
        {"rounding overflows", {{"X", "Y"}, {"1", "3"}, {"1e307", "x"}}, "Floating point overflow", 2, true},
        {"sum overflows", {{"X", "Y"}, {"1.7e308", "3"}, {"1.7e308", "2"}}, "Floating point overflow", 0},
        {"equal X", {{"X", "Y"}, {"4", "1"}, {"4", "2"}, {"4", "5"}}, "Invalid floating point operation", 2},
        {"equal Y", {{"X", "Y"}, {"1", "3"}, {"2", "3"}, {"5", "3"}}, "Invalid floating point operation", 2},
        {"single row", {{"X", "Y"}, {"1", "3"}}, "Invalid floating point operation", 0},
        {"not a number", {{"X", "Y"}, {"1", "3"}, {"2", "x"}}, "'x' is not a valid floating point value", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case first makes a fresh successful run on a good table, so the comparisons below
        // have a baseline.
        open({{"Month", "Sales"}, {"1", "1"}, {"2", "3"}, {"3", "2"}}, "Month", "Sales");
        window.Analisi_IMGClick();
        const auto table = results();
        const Points drawn = points(window.Grafico.series[1]);
        const std::string file = exported();

        open(c.table, "X", "Y");
        window.ArrotondaDato_CHK.checked = c.rounded;
        // failure() yields the text of the Error the handler throws; rounding is switched off
        // afterwards so the next baseline is unrounded.
        EXPECT_EQ(failure(), c.message);
        window.ArrotondaDato_CHK.checked = false;
        EXPECT_EQ(window.barra.position, c.bar);
        EXPECT_EQ(results(), table);
        EXPECT_EQ(points(window.Grafico.series[1]), drawn);
        EXPECT_EQ(window.Grafico.title, "Linear Regression - Sales");
        // Export goes on with the last successful fit and its picks; the copy
        // refuses, since that fit came from the table before this one.
        EXPECT_EQ(exported(), file);
        const int columns = menu.Tabella_TXT.columnCount();
        window.CopiaColonna_IMGClick();
        EXPECT_EQ(platform.lastMessage(), "Devi prima calcolare i parametri delle distribuzioni");
        // The refused copy adds no column to the main table.
        EXPECT_EQ(menu.Tabella_TXT.columnCount(), columns);
    }
}

TEST_F(LinearRegression, RoundingWithZeroDigitsLeavesTheCopyUnrounded)
{
    open({{"X", "Y"}, {"0.6", "2.5"}, {"1.5", "-2.5"}, {"3.4", "1.6"}}, "X", "Y");
    window.ArrotondaDato_CHK.checked = true;
    window.NumeroCifre_TXT.text = "0";
    // Rounding to 0 digits turns x into 1, 2, 3 and y into 3, -3, 2; means 2 and 2/3, covariance
    // -1/3 and variance 2/3 give B = -0.5 and A = 5/3.
    window.Analisi_IMGClick();
    // 2.5 becomes 3 and -2.5 becomes -3; the fit of (1,3) (2,-3) (3,2) is 5/3 - 0.5 x.
    EXPECT_EQ(points(window.Grafico.series[1]), (Points{{1, 3}, {2, -3}, {3, 2}}));
    // The result table shows the rounded values, while the export below writes F(x) unrounded:
    // 7/6, 2/3 and 1/6 at x = 1, 2, 3.
    EXPECT_EQ(results().at("A intercepts"), "2");
    EXPECT_EQ(results().at("B angular coefficient"), "-1");  // -0.5 rounded away from zero
    EXPECT_EQ(exported(), "x\tf(x)\tF(x)\t\tx\tF(x)\r\n1\t3\t1.16666666666667\t1\t1.16666666666667\r\n"
                          "2\t-3\t0.666666666666667\t3\t0.166666666666667\r\n3\t2\t0.166666666666667\r\n");
    window.CopiaColonna_IMGClick();
    // The copy evaluates the fit at the original unrounded x: 0.6, 1.5 and 3.4 give 5/3 - 0.3, 5/3
    // - 0.75 and 5/3 - 1.7.
    EXPECT_EQ(testing::columnTexts(menu.Tabella_TXT, 2), (std::vector<std::string>{"1.36666666666667", "0.916666666666667", "-0.0333333333333334"}));
}

TEST_F(LinearRegression, CopyAndExportBeforeAnyComputationAskToComputeFirst)
{
    open({{"X", "Y"}, {"1", "2"}, {"2", "3"}}, "X", "Y");
    window.CopiaColonna_IMGClick();
    window.Esporta_Distribuzione_IMGClick();
    // Both commands show the same message; no save dialog opens and no column is added.
    EXPECT_EQ(platform.messages, (std::vector<std::string>(2, "Devi prima calcolare i parametri delle distribuzioni")));
    EXPECT_TRUE(platform.saveDialogs.empty());
    EXPECT_EQ(menu.Tabella_TXT.columnCount(), 2);
}

TEST_F(LinearRegression, WindowShowsItsControlsAndTheAxisMenu)
{
    // These checks read the window as the fixture leaves it, before this test's own open.
    EXPECT_EQ(window.title, "Regressione Lineare");
    EXPECT_EQ(window.width, 960);
    EXPECT_EQ(window.height, 480);
    for (const char* name : {"Analisi_IMG", "Ferma_IMG", "ArrotondaDato_CHK", "NumeroCifre_TXT", "Colonna_X_LST",
                             "Colonna_Y_LST", "SalvaTabella_IMG", "SalvaGrafico_IMG", "Esporta_Distribuzione_IMG",
                             "CopiaColonna_IMG", "Tabella_TXT", "Grafico", "barra", "AsseSinistroInZero",
                             "AsseSinistroInAuto", "AsseBassoInZero", "AsseBassoInAuto"})
        EXPECT_NE(window.find(name), nullptr) << name;
    EXPECT_EQ(window.Colonna_X_LST.caption, "Asse delle X");
    EXPECT_EQ(window.Colonna_Y_LST.caption, "Asse delle Y");
    const ChartSeries& line = window.Grafico.series[0];
    EXPECT_EQ(line.title, "Function");
    EXPECT_EQ(line.kind, SeriesKind::Line);
    EXPECT_EQ(line.color, colors::orange);
    EXPECT_EQ(line.lineWidth, 2);
    EXPECT_EQ(window.Grafico.series[1].title, "Base values");
    EXPECT_EQ(window.Grafico.series[1].kind, SeriesKind::Point);

    // A new run sets the axes back to automatic.
    open({{"X", "Y"}, {"101", "150"}, {"102", "170"}}, "X", "Y");
    // clickControl reports true here, and the click turns off the automatic minimum of the left
    // axis until the next run.
    ASSERT_TRUE(clickControl(window, window.AsseSinistroInZero));
    EXPECT_FALSE(window.Grafico.leftAxis.automaticMinimum);
    window.Analisi_IMGClick();
    EXPECT_TRUE(window.Grafico.leftAxis.automaticMinimum);
}

}  // namespace
}  // namespace velmora
