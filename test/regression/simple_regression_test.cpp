// What every simple regression shares with its frame, run on each window.
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "regression_fixture.h"
#include "table/numbers.h"

namespace velmora::testing {
namespace {

// The alias gives the shared fixture a name that TYPED_TEST_SUITE can bind to.
template <class W>
using SimpleRegression = RegressionFixture<W>;
using Windows = ::testing::Types<TRegressioneLineare, TRegressionePolinomiale, TRegressioneLogaritmica,
                                 TRegressioneEsponenziale, TRegressionePotenza>;
// Each test below runs once for every one of the five windows.
TYPED_TEST_SUITE(SimpleRegression, Windows);

// Positive X and Y, a repeated X, no model fitting exactly.
const Table sample{{"Month", "Sales"}, {"3", "2"}, {"1", "1"}, {"2", "4"}, {"4", "3"}, {"2", "6"}, {"5", "4.5"}};

// Splits on CRLF terminators, so a trailing "\r\n" adds no empty line: "a\r\nb\r\n" gives {"a",
// "b"}.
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

// Splits on tabs and always yields at least one field: "5\t5.2" gives {"5", "5.2"}, "" gives {""},
// and a trailing tab gives an empty last field.
std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    for (std::size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1)
        out.push_back(line.substr(at, tab - at));
    out.push_back(line.substr(at));
    return out;
}

TYPED_TEST(SimpleRegression, WindowShowsItsControlsAndChart)
{
    // texts holds the strings and sizes that differ from window to window.
    const RegressionTexts& t = texts<TypeParam>;
    auto& w = this->window;
    EXPECT_EQ(w.title, t.title);
    EXPECT_EQ(w.width, t.width);
    EXPECT_EQ(w.height, 480);
    // Every window must have all of these controls by name.
    for (const char* name : {"Analisi_IMG", "Ferma_IMG", "ArrotondaDato_CHK", "NumeroCifre_TXT", "Colonna_X_LST",
                             "Colonna_Y_LST", "SalvaTabella_IMG", "SalvaGrafico_IMG", "Esporta_Distribuzione_IMG",
                             "CopiaColonna_IMG", "Tabella_TXT", "Grafico", "barra", "AsseSinistroInZero",
                             "AsseSinistroInAuto", "AsseBassoInZero", "AsseBassoInAuto"})
        EXPECT_NE(w.find(name), nullptr) << name;
    EXPECT_EQ(w.Colonna_X_LST.caption, "Asse delle X");
    EXPECT_EQ(w.Colonna_Y_LST.caption, "Asse delle Y");
    EXPECT_EQ(w.Grafico.title, t.chartTitle);
    EXPECT_FALSE(w.Grafico.legendVisible);
    ASSERT_EQ(w.Grafico.series.size(), 2u);
    EXPECT_EQ(w.Grafico.series[0].title, "Function");
    EXPECT_EQ(w.Grafico.series[0].kind, SeriesKind::Line);
    EXPECT_EQ(w.Grafico.series[0].color, colors::orange);
    EXPECT_EQ(w.Grafico.series[1].title, "Base values");
    EXPECT_EQ(w.Grafico.series[1].kind, SeriesKind::Point);
}

TYPED_TEST(SimpleRegression, CopyAndExportBeforeAnyComputationAskToComputeFirst)
{
    this->open(sample, "Month", "Sales");
    this->window.CopiaColonna_IMGClick();
    this->window.Esporta_Distribuzione_IMGClick();
    EXPECT_EQ(this->platform.messages,
              (std::vector<std::string>(2, "Devi prima calcolare i parametri delle distribuzioni")));
    // No save dialog is opened, and no column is added to the main grid.
    EXPECT_TRUE(this->platform.saveDialogs.empty());
    EXPECT_EQ(this->menu.Tabella_TXT.columnCount(), 2);
}

TYPED_TEST(SimpleRegression, TableChartExportAndCopyShowOneFit)
{
    const RegressionTexts& t = texts<TypeParam>;
    auto& w = this->window;
    this->open(sample, "Month", "Sales");
    w.Analisi_IMGClick();
    EXPECT_EQ(this->platform.tones, FakePlatform::completion());

    const StringGrid& table = w.Tabella_TXT;
    // The row count is the window's own, since each model adds its own statistics.
    EXPECT_EQ(table.rowCount(), t.rows);
    ASSERT_EQ(table.columnCount(), 2);
    EXPECT_EQ(table.width(0), 160);
    EXPECT_TRUE(table.readOnly(0) && table.readOnly(1));
    EXPECT_EQ(this->results().at("Count"), "6");

    EXPECT_EQ(w.Grafico.title, std::string(t.runTitle) + "Sales");
    EXPECT_EQ(w.Grafico.leftAxis.title, "Sales");
    EXPECT_EQ(w.Grafico.bottomAxis.title, "Month");
    // Each x once, with the y the partition sort leaves first: (2,6) before (2,4).
    EXPECT_EQ(this->points(w.Grafico.series[1]), (Points{{1, 1}, {2, 6}, {3, 2}, {4, 3}, {5, 4.5}}));

    // Every exported line holds x, y and the fitted F(x); the copy writes the
    // same F(x) for the same x of the data table.
    const std::vector<std::string> lines = splitLines(this->exported());
    // The header plus one line per distinct x: the six rows hold five x values, since 2 appears
    // twice.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], t.exportHeader);
    std::map<std::string, std::string> fitted;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> f = fields(lines[i]);
        ASSERT_GE(f.size(), 3u) << lines[i];
        // The fit is keyed by x, the first field; the third field is F(x).
        fitted[f[0]] = f[2];
    }
    const auto [header, cells] = this->copied();
    EXPECT_EQ(header, std::string(t.copyPrefix) + "Sales_fMonth");
    EXPECT_TRUE(this->menu.Tabella_TXT.readOnly(2));
    EXPECT_EQ(this->menu.Numero_colonne_TXT.text, "3");
    EXPECT_EQ(this->platform.lastMessage(), "Copia effettuata");
    // The copy has one cell per data row, six in all, so both rows with x = 2 must carry the same
    // fit.
    ASSERT_EQ(cells.size(), sample.size() - 1);
    for (std::size_t r = 0; r < cells.size(); ++r) EXPECT_EQ(cells[r], fitted.at(sample[r + 1][0])) << r;
}

TYPED_TEST(SimpleRegression, ProgressiveXAndTheLaterOfTwoEqualHeaders)
{
    auto& w = this->window;
    // "V" names two columns: the later one is read.
    this->open({{"V", "V"}, {"9", "2"}, {"9", "3"}, {"9", "5"}, {"9", "4"}}, "PROGRESSIVE", "V");
    w.Analisi_IMGClick();
    // X is the row number 1 to 4, and Y is the later "V" column, 2, 3, 5, 4, not the column of 9s.
    EXPECT_EQ(this->points(w.Grafico.series[1]), (Points{{1, 2}, {2, 3}, {3, 5}, {4, 4}}));
    const std::vector<std::string> lines = splitLines(this->exported());
    const auto [header, cells] = this->copied();
    EXPECT_EQ(header, std::string(texts<TypeParam>.copyPrefix) + "V_fPROGRESSIVE");
    // Row i of the copy is the fit at x = i + 1, as exported.
    ASSERT_EQ(cells.size(), 4u);
    // Export line r + 1, after the header, holds the same fit as copy cell r.
    for (int r = 0; r < 4; ++r) EXPECT_EQ(cells[r], fields(lines[r + 1])[2]) << r;
}

TYPED_TEST(SimpleRegression, ProgressStepsThenTheMaximum)
{
    Table table{{"X", "Y"}};
    // 75 rows with x cycling 1 to 7 and y from 1 to 75.
    for (int i = 0; i < 75; ++i) table.push_back({std::to_string(i % 7 + 1), std::to_string(i + 1)});
    this->open(table, "X", "Y");
    std::vector<int> positions;
    // Each time the window yields to the event loop, the bar position is recorded.
    this->platform.onProcessEvents = [&] { positions.push_back(this->window.barra.position); };
    this->window.Analisi_IMGClick();
    // The polynomial steps once per row of its normal matrix (degree 2), the
    // others every 50 data rows.
    const bool polynomial = std::is_same_v<TypeParam, TRegressionePolinomiale>;
    EXPECT_EQ(positions, (polynomial ? std::vector<int>{0, 1, 2} : std::vector<int>{0, 50}));
    // The maximum is the last index: 74 for 75 rows, 2 for the three rows of a degree-2 normal
    // matrix.
    EXPECT_EQ(this->window.barra.maximum, polynomial ? 2 : 74);
    EXPECT_EQ(this->window.barra.position, this->window.barra.maximum);
}

TYPED_TEST(SimpleRegression, StoppedOrFailedRunsKeepTheLastFit)
{
    auto& w = this->window;
    this->open(sample, "Month", "Sales");
    w.Analisi_IMGClick();
    const auto table = this->results();
    const Points drawn = this->points(w.Grafico.series[1]);
    // The table, chart and export of this first fit are the reference that each failing case must
    // leave unchanged.
    const std::string file = this->exported();

    struct Case {
        const char* what;
        Table table;
        bool stop;
        std::vector<std::string> messages;  // any one of them
    };
    const Case cases[] = {
        {"stopped", {{"X", "Y"}, {"1", "1"}, {"2", "3"}, {"3", "2"}}, true, {"Operazioni fermate"}},
        {"not a number", {{"X", "Y"}, {"1", "3"}, {"2", "x"}}, false, {"'x' is not a valid floating point value"}},
        {"empty cell", {{"X", "Y"}, {"", "3"}, {"2", "1"}}, false, {"'' is not a valid floating point value"}},
        // A single row leaves nothing to fit: 0/0, or the polynomial's
        // singular matrix dividing a nonzero residual by a TSS of 0.
        {"single row", {{"X", "Y"}, {"2", "3"}}, false,
         {"Invalid floating point operation", "Floating point division by zero"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        this->open(c.table, "X", "Y");
        this->platform.onProcessEvents = [&] {
            // The stop is clicked from inside the run, at its first yield to the event loop.
            if (c.stop) w.Ferma_IMGClick();
        };
        // A stopped run returns normally and reports through a message; the others throw, and
        // failure() captures their text.
        const std::string message = c.stop ? (w.Analisi_IMGClick(), this->platform.lastMessage()) : this->failure();
        EXPECT_NE(std::find(c.messages.begin(), c.messages.end(), message), c.messages.end()) << message;
        EXPECT_EQ(this->results(), table);
        EXPECT_EQ(this->points(w.Grafico.series[1]), drawn);
        EXPECT_EQ(w.Grafico.title, std::string(texts<TypeParam>.runTitle) + "Sales");
        // The export still writes the first fit, so the failed run left the stored results
        // untouched.
        EXPECT_EQ(this->exported(), file);
    }
    // Only the first, successful run sounded its tones.
    EXPECT_EQ(this->platform.tones, FakePlatform::completion());
}

// Data following each window's own model exactly give back its
// coefficients and a perfect fit.
struct Model {
    double (*f)(double);
    double a, b;
    const char* aLabel;
    const char* bLabel;
};
// The primary template is empty; each window gets its own specialisation. The capture-free lambdas
// convert to plain function pointers, which keeps them constexpr.
template <class W>
inline constexpr Model model{};
template <>
inline constexpr Model model<TRegressioneLineare>{[](double x) { return 3 + 2 * x; }, 3, 2, "A intercepts",
                                                  "B angular coefficient"};
template <>
inline constexpr Model model<TRegressionePolinomiale>{[](double x) { return 1 + 2 * x - 0.5 * x * x; }, 1, 2, "A",
                                                      "B"};
template <>
inline constexpr Model model<TRegressioneLogaritmica>{[](double x) { return 2 + 3 * std::log(x); }, 2, 3,
                                                      "A intercepts", "B angular coefficient"};
template <>
inline constexpr Model model<TRegressioneEsponenziale>{[](double x) { return 2 * std::exp(0.5 * x); }, 2, 0.5,
                                                       "A intercepts", "B angular coefficient"};
template <>
inline constexpr Model model<TRegressionePotenza>{[](double x) { return 2 * std::pow(x, 1.5); }, 2, 1.5,
                                                  "A intercepts", "B angular coefficient"};

TYPED_TEST(SimpleRegression, DataFollowingTheModelGiveItsCoefficients)
{
    const Model& m = model<TypeParam>;
    Table table{{"X", "Y"}};
    // The Y cells are the model's values written as text, so the precision FloatToStr keeps bounds
    // the agreement checked with 1e-9.
    for (int i = 1; i <= 20; ++i) table.push_back({std::to_string(i), FloatToStr(m.f(i), '.')});
    this->open(table, "X", "Y");
    this->window.Analisi_IMGClick();
    const auto r = this->results();
    constexpr double tolerance = 1e-9;
    EXPECT_NEAR(std::stod(r.at(m.aLabel)), m.a, tolerance);
    EXPECT_NEAR(std::stod(r.at(m.bLabel)), m.b, tolerance);
    EXPECT_NEAR(std::stod(r.at("R fitting")), 1, tolerance);
}

TYPED_TEST(SimpleRegression, ANewRunSetsTheAxesBackToAutomatic)
{
    auto& w = this->window;
    // The data sit far from zero, so axes pinned at zero differ from automatic ones.
    this->open({{"X", "Y"}, {"101", "150"}, {"102", "170"}, {"104", "160"}}, "X", "Y");
    ASSERT_TRUE(clickControl(w, w.AsseSinistroInZero));
    ASSERT_TRUE(clickControl(w, w.AsseBassoInZero));
    EXPECT_FALSE(w.Grafico.leftAxis.automaticMinimum);
    // The run puts both axes back to automatic minima.
    w.Analisi_IMGClick();
    EXPECT_TRUE(w.Grafico.leftAxis.automaticMinimum);
    EXPECT_TRUE(w.Grafico.bottomAxis.automaticMinimum);
}

}  // namespace
}  // namespace velmora::testing
