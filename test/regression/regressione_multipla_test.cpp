// The four multiple regressions through their window logic. Expected
// figures: by hand, or by the short computation noted beside them
// (ordinary least squares in Python floats on the same rows).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "app/application.h"
#include "controls/failures.h"
#include "fake_platform.h"
#include "regression/regressione_multipla_esponenziale.h"
#include "regression/regressione_multipla_lineare.h"
#include "regression/regressione_multipla_logaritmica.h"
#include "regression/regressione_multipla_potenza.h"
#include "stats/log_relative_error.h"
#include "table/numbers.h"
#include "table/table_file.h"
#include "test_tables.h"

namespace velmora {
namespace {

using testing::FakePlatform;
using Table = std::vector<std::vector<std::string>>;

// Fixture that builds the application on a fake platform and reaches its main window through menu,
// whose Tabella_TXT is the data grid. Members initialise in declaration order, so platform must
// stay above app and app above menu; dir holds the exported files.
struct MultipleRegression : ::testing::Test {
    FakePlatform platform;
    Application app{platform};
    TMenuGEN& menu = app.menu();
    testing::TempDir dir;

    // Opens the window as "Analizza" does, picks Y and ticks the regressors.
    template <class W>
    W& open(const char* analysis, const Table& table, const std::string& y, const std::vector<std::string>& ticked)
    {
        // An empty table keeps whatever the grid already holds, which lets a test fill the grid
        // itself before opening the window.
        if (!table.empty()) testing::setTable(menu.Tabella_TXT, table);
        menu.TipoAnalisi_LST.selectText(analysis);
        menu.Analisi_IMGClick();
        // The analysis window is the last one the platform showed modally, cast to the window type
        // the test asks for.
        W& w = *dynamic_cast<W*>(platform.shownModal.empty() ? nullptr : app.window(platform.shownModal.back()));
        // EXPECT rather than ASSERT: an unknown Y name fails the test, but the window is still
        // returned and ticked.
        EXPECT_TRUE(w.Colonna_Y_LST.selectText(y));
        // Every list item whose text matches is ticked, so a repeated header ticks each copy; a
        // name with no item is silently ignored.
        for (const std::string& name : ticked) {
            for (std::size_t i = 0; i < w.ListaColonne.items.size(); ++i)
                if (w.ListaColonne.items[i].text == name) w.ListaColonne.items[i].checked = true;
        }
        return w;
    }
    // Column 0 holds the labels and column 1 the values; if a label repeats, the later row's value
    // wins.
    static std::map<std::string, std::string> results(const AnalysisWindow& w)
    {
        std::map<std::string, std::string> out;
        for (int r = 0; r < w.Tabella_TXT.rowCount(); ++r) out[w.Tabella_TXT.cellText(0, r)] = w.Tabella_TXT.cellText(1, r);
        return out;
    }
    static double value(const AnalysisWindow& w, const std::string& label)
    {
        // at() throws if the label is absent, so a missing row fails loudly instead of reading as
        // zero.
        return StrToFloat(results(w).at(label), '.');
    }
    template <class W>
    std::string exported(W& w)
    {
        // The file name is numbered by the save dialogs shown so far, so a second export in one
        // test writes a new file, for example export1.txt after one dialog.
        const std::string path = dir.file("export" + std::to_string(platform.saveDialogs.size()) + ".txt");
        // The fake save dialog answers with the queued path.
        platform.saveAnswers.push_back(path);
        w.Esporta_Distribuzione_IMGClick();
        return testing::readBytes(path);
    }
    // The column a copy appends, header first.
    template <class W>
    std::vector<std::string> copied(W& w)
    {
        w.CopiaColonna_IMGClick();
        // A copy appends its column at the right, so the last column of the main grid is the new
        // one.
        const int last = menu.Tabella_TXT.columnCount() - 1;
        std::vector<std::string> out{menu.Tabella_TXT.header(last)};
        for (const std::string& cell : testing::columnTexts(menu.Tabella_TXT, last)) out.push_back(cell);
        return out;
    }
};

// With Y ticked as its own regressor the exact fit is Y = 1*Y: B0 and B1 (for X) are 0, B2 is 1
// and R is 1.
TEST_F(MultipleRegression, DependentColumnTickedAsRegressorFitsItself)
{
    auto& w = open<TRegressioneMultiplaLineare>("Regression Multiple Linear",
                                               {{"X", "Y"}, {"2", "1"}, {"1", "3"}, {"4", "2"}, {"3", "5"}, {"5", "4"}}, "Y",
                                               {"X", "Y"});
    w.Analisi_IMGClick();
    // Eight rows: four statistics, a "Coefficients" heading with an empty value, then B0 for the
    // intercept and one B per ticked column.
    ASSERT_EQ(w.Tabella_TXT.rowCount(), 8);
    EXPECT_EQ(w.Tabella_TXT.header(0), "Multiple Linear Regression");
    EXPECT_EQ(w.Tabella_TXT.header(1), "Y = B0+B1*X1+B2*X2 .. + Bn*Xn");
    EXPECT_EQ(w.Tabella_TXT.width(0), 150);
    EXPECT_EQ(w.Tabella_TXT.width(1), 250);
    const std::vector<std::string> labels{"Count", "RSS Residual Sum of Squares", "TSS Total Sum of Squares", "R fitting",
                                          "Coefficients", "B0", "B1", "B2"};
    EXPECT_EQ(testing::columnTexts(w.Tabella_TXT, 0), labels);
    EXPECT_EQ(results(w)["Count"], "5");
    EXPECT_EQ(results(w)["Coefficients"], "");
    EXPECT_NEAR(value(w, "B0"), 0, 1e-12);
    EXPECT_NEAR(value(w, "B1"), 0, 1e-12);
    EXPECT_NEAR(value(w, "B2"), 1, 1e-12);
    EXPECT_NEAR(value(w, "R fitting"), 1, 1e-12);
    // Y is 1, 3, 2, 5, 4 with mean 3, so TSS = 4 + 0 + 1 + 4 + 1 = 10, printed as an exact
    // integer.
    EXPECT_EQ(results(w)["TSS Total Sum of Squares"], "10");
    EXPECT_EQ(platform.tones.size(), 4u);
    EXPECT_EQ(w.Grafico.title, "Multiple Linear Regression - Y");
}

// PROGRESSIVE as Y gives the row numbers 1 to 6, which equal N, so B0 = 0 and B1 = 1. Rounding to
// 6 digits turns near-zero residue into the exact texts "0" and "1".
TEST_F(MultipleRegression, ProgressiveYOnTheRowNumberIsAPerfectFit)
{
    auto& w = open<TRegressioneMultiplaLineare>("Regression Multiple Linear",
                                               {{"N"}, {"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}}, "PROGRESSIVE", {"N"});
    w.ArrotondaDato_CHK.checked = true;
    w.NumeroCifre_TXT.text = "6";
    w.Analisi_IMGClick();
    EXPECT_EQ(results(w)["B0"], "0");
    EXPECT_EQ(results(w)["B1"], "1");
    EXPECT_EQ(results(w)["R fitting"], "1");
    EXPECT_EQ(results(w)["RSS Residual Sum of Squares"], "0");
    EXPECT_EQ(w.ValoriY, (std::vector<double>{1, 2, 3, 4, 5, 6}));
}

TEST_F(MultipleRegression, OnePointPerChangeOfYInChartAndExport)
{
    // Y = 5 + 0.2 X by hand: fitted 5.2, 5.4, 5.6, 5.8.
    auto& w = open<TRegressioneMultiplaLineare>("Regression Multiple Linear",
                                               {{"X", "Y"}, {"1", "5"}, {"2", "5"}, {"3", "7"}, {"4", "5"}}, "Y", {"X"});
    w.Analisi_IMGClick();
    // Series 0 is the fitted function and series 1 the data.
    const ChartSeries& function = w.Grafico.series[0];
    const ChartSeries& base = w.Grafico.series[1];
    // Y runs 5, 5, 7, 5: the second row repeats the previous Y and is dropped, leaving rows 1, 3
    // and 4. Their x is the point index 0, 1, 2, and their fits are 5.2, 5.6 and 5.8.
    ASSERT_EQ(base.points.size(), 3u);
    ASSERT_EQ(function.points.size(), 3u);
    const double xs[] = {0, 1, 2}, ys[] = {5, 7, 5}, fs[] = {5.2, 5.6, 5.8};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(base.points[i].x, xs[i]);
        EXPECT_EQ(base.points[i].y, ys[i]);
        EXPECT_EQ(function.points[i].x, xs[i]);
        EXPECT_NEAR(function.points[i].y, fs[i], 1e-12);
    }
    // The export follows the chart, one line per kept row, while the copy has the fit of all four
    // rows.
    EXPECT_EQ(exported(w), "y\tF(x)\r\n5\t5.2\r\n7\t5.6\r\n5\t5.8\r\n");
    EXPECT_EQ(copied(w), (std::vector<std::string>{"RegMLR_Y", "5.2", "5.4", "5.6", "5.8"}));
    // The appended column is read-only, and the column-count box now reads 3.
    EXPECT_TRUE(menu.Tabella_TXT.readOnly(2));
    EXPECT_EQ(menu.Numero_colonne_TXT.text, "3");
    EXPECT_EQ(platform.messages.back(), "Copia effettuata");
}

TEST_F(MultipleRegression, TwelveRegressorsGiveEighteenRows)
{
    // Thirteen columns C0 to C12 with 20 rows of integers 0 to 16; C0 is Y, and the other twelve
    // are regressors.
    Table table{{}};
    for (int c = 0; c < 13; ++c) table[0].push_back("C" + std::to_string(c));
    for (int r = 0; r < 20; ++r) {
        table.emplace_back();
        for (int c = 0; c < 13; ++c) table.back().push_back(std::to_string((r * 7 + c * c * 3 + r * c) % 17));
    }
    std::vector<std::string> regressors(table[0].begin() + 1, table[0].end());
    auto& w = open<TRegressioneMultiplaLineare>("Regression Multiple Linear", table, "C0", regressors);
    w.Analisi_IMGClick();
    // 4 statistics + the heading + B0 to B12 (13 rows) = 18, so B12 is row 17 and B10 is row 15.
    ASSERT_EQ(w.Tabella_TXT.rowCount(), 18);
    EXPECT_EQ(w.Tabella_TXT.cellText(0, 17), "B12");
    EXPECT_EQ(w.Tabella_TXT.cellText(0, 15), "B10");
}

TEST_F(MultipleRegression, RefusalsAndFailuresKeepTheResultsAndBlockCopyAndExport)
{
    auto& w = open<TRegressioneMultiplaLineare>("Regression Multiple Linear",
                                               {{"X", "Y"}, {"1", "5"}, {"2", "5"}, {"3", "7"}, {"4", "5"}}, "Y", {});
    // Before any run, copy and export both refuse with the same message.
    w.CopiaColonna_IMGClick();
    w.Esporta_Distribuzione_IMGClick();
    EXPECT_EQ(platform.messages, (std::vector<std::string>(2, "Devi prima calcolare i parametri delle distribuzioni")));
    // No regressor ticked: the run is refused and the result grid stays empty.
    w.Analisi_IMGClick();
    EXPECT_EQ(platform.messages.back(), "Devi selezionare almeno una colonna\r\nYou must select at least one column");
    EXPECT_EQ(w.Tabella_TXT.rowCount(), 0);

    w.ListaColonne.items[0].checked = true;
    w.Analisi_IMGClick();
    const auto before = results(w);
    // A constant Y has no spread to explain: TSS = 0 fails the run.
    testing::setTable(menu.Tabella_TXT, {{"X", "Y"}, {"1", "5"}, {"2", "5"}, {"3", "5"}, {"4", "5"}});
    // The MathError escapes the click, yet the table of the previous run is left as it was.
    EXPECT_THROW(w.Analisi_IMGClick(), MathError);
    EXPECT_EQ(results(w), before);
    platform.messages.clear();
    // A failed run also withdraws the last run's figures from copy.
    w.CopiaColonna_IMGClick();
    EXPECT_EQ(platform.messages, std::vector<std::string>{"Devi prima calcolare i parametri delle distribuzioni"});

    // A table that gained a row since the run is not the run's table.
    testing::setTable(menu.Tabella_TXT, {{"X", "Y"}, {"1", "5"}, {"2", "5"}, {"3", "7"}, {"4", "5"}});
    w.Analisi_IMGClick();
    // After a successful run the grid grows by a row; copy then refuses, and no third column
    // appears.
    menu.Tabella_TXT.setRowCount(5);
    platform.messages.clear();
    w.CopiaColonna_IMGClick();
    EXPECT_EQ(platform.messages, std::vector<std::string>{"Devi prima calcolare i parametri delle distribuzioni"});
    EXPECT_EQ(menu.Tabella_TXT.columnCount(), 2);

    // The unparsable cell surfaces as a ConvertError carrying the cell text.
    testing::setTable(menu.Tabella_TXT, {{"X", "Y"}, {"1", "5"}, {"x", "5"}});
    try {
        w.Analisi_IMGClick();
        ADD_FAILURE() << "no failure";
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "'x' is not a valid floating point value");
    }
}

TEST_F(MultipleRegression, LogarithmicLeavesAZeroOutOnlyWithFixZeri)
{
    const Table table{{"X", "Y"}, {"1", "3"}, {"2", "4.5"}, {"0", "9"}, {"4", "6"}, {"5", "6.2"},
                      {"6", "7"}, {"7", "7.1"}, {"8", "8"}, {"9", "8.3"}, {"10", "9"}};
    auto& w = open<TRegressioneMultiplaLogaritmica>("Regression Multiple Logarithmic", table, "Y", {"X"});
    w.Analisi_IMGClick();
    // Without FixZeri the X of 0 in row 3 refuses the whole run.
    EXPECT_EQ(platform.messages.back(),
              "Impossibile proseguire, sono presenti in X valori <= 0\r\nUnable to proceed, there are X values <= 0");
    EXPECT_EQ(w.Tabella_TXT.rowCount(), 0);

    w.AggiustaZeri_CHK.checked = true;
    w.Analisi_IMGClick();
    EXPECT_EQ(w.Tabella_TXT.header(1), "Y = B0 + B1*ln(X1) + B2*ln(X2) +..+ Bn*ln(Xn)");
    // With FixZeri the row with X = 0 is left out of the fit: 9 of 10 rows are used.
    EXPECT_EQ(results(w)["Count"], "9/10");
    // Y on ln X over the nine other rows.
    EXPECT_NEAR(value(w, "B0"), 2.750036899480882, 1e-12);
    EXPECT_NEAR(value(w, "B1"), 2.452531608844472, 1e-12);
    EXPECT_NEAR(value(w, "RSS Residual Sum of Squares"), 40.007930996818835, 1e-10);
    // RSS and TSS both cover all ten rows. The left-out row is fitted as B0 alone, 2.75 against 9,
    // adding about 39.06 to RSS. TSS over the ten Y (mean 6.81) is about 34.229, and 1 - 40.0079 /
    // 34.229 gives about -0.1688.
    EXPECT_NEAR(value(w, "R fitting"), -0.16883142939667617, 1e-12);
    // Row 3 keeps only B0: its X has no logarithm.
    const auto column = copied(w);
    EXPECT_EQ(column[0], "RegMLnR_Y");
    // Index 3 is the third data row, since index 0 is the header.
    EXPECT_NEAR(StrToFloat(column[3], '.'), 2.750036899480882, 1e-12);
}

TEST_F(MultipleRegression, ExponentialKeepsAZeroYInTheFiguresAndTheChart)
{
    auto& w = open<TRegressioneMultiplaEsponenziale>(
        "Regression Multiple Exponential", {{"X", "Y"}, {"1", "2"}, {"2", "0"}, {"3", "5"}, {"4", "9"}, {"5", "14"}, {"6", "25"}},
        "Y", {"X"});
    w.Analisi_IMGClick();
    // Without FixZeri the Y of 0 refuses the run.
    EXPECT_EQ(platform.messages.back(),
              "Impossibile proseguire, sono presenti in Y valori <= 0\r\nUnable to proceed, there are Y values <= 0");
    w.AggiustaZeri_CHK.checked = true;
    w.Analisi_IMGClick();
    EXPECT_EQ(results(w)["Count"], "5/6");
    // ln Y on X over the five rows with Y > 0; RSS and TSS over all six.
    EXPECT_NEAR(value(w, "B0"), 0.15627716342478726, 1e-12);
    EXPECT_NEAR(value(w, "B1"), 0.50401878987841, 1e-12);
    EXPECT_NEAR(value(w, "RSS Residual Sum of Squares"), 11.583118468672875, 1e-9);
    // Y is 2, 0, 5, 9, 14, 25 with mean 55/6, giving TSS 426.83 over all six rows.
    EXPECT_NEAR(value(w, "TSS Total Sum of Squares"), 426.8333333333333, 1e-9);
    // The chart keeps all six data points, the zero Y included.
    EXPECT_EQ(w.Grafico.series[1].points.size(), 6u);
    EXPECT_EQ(w.Grafico.series[1].points[1].y, 0);
    // At X = 2 the fit is exp(0.15628 + 2 * 0.50402) = exp(1.16432), about 3.2037, though that
    // row's Y is 0.
    EXPECT_NEAR(w.Grafico.series[0].points[1].y, 3.20372675522963, 1e-12);
    EXPECT_EQ(w.Grafico.title, "Multiple Exponential Regression - Y");
    EXPECT_EQ(copied(w)[0], "RegMER_Y");
}

TEST_F(MultipleRegression, PowerFittedValueIsZeroWhereAnXIsNotPositive)
{
    auto& w = open<TRegressioneMultiplaPotenza>(
        "Regression Multiple Power",
        {{"X", "Y"}, {"1", "1.5"}, {"2", "3.1"}, {"-2", "4"}, {"4", "8.2"}, {"5", "11"}, {"6", "14.5"}}, "Y", {"X"});
    w.Analisi_IMGClick();
    // Without FixZeri the negative X refuses the run with the combined X-or-Y message.
    EXPECT_EQ(platform.messages.back(), "Impossibile proseguire, sono presenti in X o in Y valori <= 0\r\n"
                                        "Unable to proceed, there are X or Y values <= 0");
    w.AggiustaZeri_CHK.checked = true;
    w.Analisi_IMGClick();
    EXPECT_EQ(results(w)["Count"], "5/6");
    // The fit is exp(B0) * X^B1 over the five rows with X > 0. At X = 4, exp(0.34403) * 4^1.27592
    // gives about 1.4106 * 5.864 = 8.2717.
    EXPECT_NEAR(value(w, "B0"), 0.3440335256312117, 1e-12);
    EXPECT_NEAR(value(w, "B1"), 1.2759238048242354, 1e-12);
    EXPECT_EQ(w.Grafico.series[0].points[2].y, 0);
    const auto column = copied(w);
    EXPECT_EQ(column[0], "RegMPR_Y");
    // The row with X = -2 gets a fitted value of exactly 0 in the copy, as it does in the chart.
    EXPECT_EQ(column[3], "0");
    EXPECT_NEAR(StrToFloat(column[4], '.'), 8.271695461268479, 1e-12);
    const std::string lines = exported(w);
    // The export line of that row pairs its Y of 4 with a fit of 0.
    EXPECT_NE(lines.find("\r\n4\t0\r\n"), std::string::npos) << lines;
}

TEST_F(MultipleRegression, NoUsableRowGivesZeroCoefficients)
{
    // Every coefficient 0; fitted values 0 (logarithmic), 1 (exponential),
    // 1 or 0 (power).
    const Table table{{"X", "Y"}, {"-1", "-1"}, {"-2", "-3"}, {"0", "-2"}};
    struct Case {
        const char* analysis;
        std::vector<std::string> fitted;
    } cases[] = {
        {"Regression Multiple Logarithmic", {"0", "0", "0"}},
        {"Regression Multiple Exponential", {"1", "1", "1"}},
        {"Regression Multiple Power", {"0", "0", "0"}},
    };
    for (const Case& c : cases) {
        testing::setTable(menu.Tabella_TXT, table);
        // The grid is set just above, so the empty table keeps it. The common base type serves all
        // three windows, and the checkbox is reached by name.
        auto& w = open<MultipleRegressionWindow>(c.analysis, {}, "Y", {"X"});
        w.findAs<CheckBox>("AggiustaZeri_CHK")->checked = true;
        w.Analisi_IMGClick();
        EXPECT_EQ(results(w)["Count"], "0/3") << c.analysis;
        EXPECT_EQ(results(w)["B0"], "0") << c.analysis;
        EXPECT_EQ(results(w)["B1"], "0") << c.analysis;
        std::vector<std::string> fitted(copied(w));
        fitted.erase(fitted.begin());
        // With B0 = B1 = 0 the logarithmic fit is 0 and the exponential exp(0) = 1; the power fit
        // is 0 here because every X is not positive.
        EXPECT_EQ(fitted, c.fitted) << c.analysis;
    }
}

TEST_F(MultipleRegression, ExactExponentialModelGivesItsCoefficients)
{
    // Y = exp(0.5 + 0.2 X1 - 0.1 X2), written with 16 digits.
    auto& w = open<TRegressioneMultiplaEsponenziale>(
        "Regression Multiple Exponential",
        {{"X1", "X2", "Y"}, {"1", "2", "1.648721270700128"}, {"2", "1", "2.225540928492468"},
         {"3", "4", "2.0137527074704766"}, {"4", "3", "2.718281828459045"}, {"5", "6", "2.4596031111569494"},
         {"6", "5", "3.320116922736548"}},
        "Y", {"X1", "X2"});
    // ln Y is exactly linear in X1 and X2, so the fit recovers B0, B1 and B2 and R is 1.
    w.Analisi_IMGClick();
    EXPECT_EQ(results(w)["Count"], "6/6");
    EXPECT_NEAR(value(w, "B0"), 0.5, 1e-12);
    EXPECT_NEAR(value(w, "B1"), 0.2, 1e-12);
    EXPECT_NEAR(value(w, "B2"), -0.1, 1e-12);
    EXPECT_NEAR(value(w, "R fitting"), 1, 1e-12);
}

TEST_F(MultipleRegression, LongleyCertifiedCoefficients)
{
    // The NIST StRD Longley data (16 years, six predictors).
    TableFileContent longley = parseTableFile(readWholeFile(std::string(VELMORA_SOURCE_DIR) + "/test/regression/longley.tsv"));
    // The parsed grid is swapped straight into the main table, which is why open gets an empty
    // table.
    menu.Tabella_TXT.swap(longley.grid);
    auto& w = open<TRegressioneMultiplaLineare>("Regression Multiple Linear", {}, "y",
                                               {"x1", "x2", "x3", "x4", "x5", "x6"});
    w.Analisi_IMGClick();
    const double certified[] = {-3482258.63459582, 15.0618722713733, -0.358191792925910E-01, -2.02022980381683,
                                -1.03322686717359, -0.511041056535807E-01, 1829.15146461355};
    // The normal equations square the condition of Longley's design: the
    // coefficients keep 8.6 (B2) to 10.5 (B4) correct digits.
    for (int q = 0; q < 7; ++q) {
        // The check is that at least eight digits agree with the certified value; the stream
        // prints the failing coefficient.
        EXPECT_GE(stats::logRelativeError(w.Coefficienti[q], certified[q]), 8.0) << "B" << q << " " << w.Coefficienti[q];
    }
    // The tolerance on R is looser than 1e-12 to allow for the lost digits.
    EXPECT_NEAR(value(w, "R fitting"), 0.995479004577296, 1e-9);
}

}  // namespace
}  // namespace velmora
