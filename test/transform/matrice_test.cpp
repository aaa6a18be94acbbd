/*
 * Checks the matrix kernels directly and then the TMatrice window as a user drives it. The kernel
 * tests call invert, power and multiply on SquareMatrix values and check exact and near results,
 * the row exchange when a pivot is zero or tiny, singular input leaving the output untouched,
 * where the progress callback is called and how it stops a run, and overflow reporting. The window
 * tests load a table into the menu, choose an operation, type the exponent and press the analysis
 * button. They then compare the result grid's texts, tones, messages and progress bar, and check
 * that failures, singular matrices and stops keep the earlier result.
 */
#include "transform/matrice.h"

#include <cfenv>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/failures.h"
#include "transform/matrix_algebra.h"
#include "window_fixture.h"

namespace velmora {
namespace {

using testing::FakePlatform;
using Rows = std::vector<std::vector<double>>;
using Table = std::vector<std::vector<std::string>>;

// The size comes from the number of rows, and only the first n entries of each row are read, so
// every row must be at least that long.
SquareMatrix matrixOf(const Rows& rows)
{
    SquareMatrix m(static_cast<int>(rows.size()));
    for (int r = 0; r < m.n; ++r)
        for (int c = 0; c < m.n; ++c) m(r, c) = rows[r][c];
    return m;
}

// A progress callback that never asks to stop; a callback returning true makes the kernel end with
// Stopped.
const MatrixProgress never = [](int) { return false; };

TEST(MatrixInverse, KnownInversesWithPivoting)
{
    struct Case {
        const char* what;
        Rows a, inverse;
        // A tolerance of 0 demands exact equality.
        double tolerance;
    };
    const Case cases[] = {
        {"diagonal", {{2, 0}, {0, 4}}, {{0.5, 0}, {0, 0.25}}, 0},
        {"full", {{1, 2}, {3, 4}}, {{-2, 1}, {1.5, -0.5}}, 1e-15},
        // A zero first pivot: the rows are exchanged, and the result is exact.
        {"zero diagonal", {{0, 1}, {1, 0}}, {{0, 1}, {1, 0}}, 0},
        // A tiny first pivot would lose every digit without the exchange.
        {"tiny diagonal", {{1e-20, 1}, {1, 1}}, {{-1, 1}, {1, 0}}, 1e-15},
        {"three by three", {{0, 2, 0}, {0, 0, 3}, {4, 0, 0}}, {{0, 0, 0.25}, {0.5, 0, 0}, {0, 1.0 / 3, 0}}, 0},
    };
    for (const Case& c : cases) {
        SquareMatrix inverse;
        // ASSERT ends the test at the first case that does not finish; the elements are then
        // compared one by one through the flat storage a.
        ASSERT_EQ(invert(matrixOf(c.a), inverse, never), MatrixOutcome::Done) << c.what;
        const SquareMatrix expected = matrixOf(c.inverse);
        for (std::size_t i = 0; i < expected.a.size(); ++i)
            EXPECT_NEAR(inverse.a[i], expected.a[i], c.tolerance) << c.what << " element " << i;
    }
}

TEST(MatrixInverse, RandomWellConditionedMatrixTimesItsInverseIsTheIdentity)
{
    // Random entries in [-1, 1] with a diagonal of 60: rows dominate, so the
    // condition number stays small.
    const int n = 50;
    // A fixed seed makes every run draw the same matrix.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> entry(-1.0, 1.0);
    SquareMatrix a(n);
    for (double& x : a.a) x = entry(random);
    // Each row's 49 off-diagonal entries sum to at most 49 in size, while its diagonal entry is at
    // least 59 in size, so every row is strictly dominant.
    for (int i = 0; i < n; ++i) a(i, i) += (i % 2 ? 60.0 : -60.0);

    SquareMatrix inverse;
    ASSERT_EQ(invert(a, inverse, never), MatrixOutcome::Done);
    const SquareMatrix product = multiply(a, inverse);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) EXPECT_NEAR(product(r, c), r == c ? 1.0 : 0.0, 1e-12) << r << "," << c;
}

TEST(MatrixInverse, ZeroPivotAfterTheExchangeIsSingular)
{
    // Equal rows, the zero matrix, and a second row that is twice the first.
    for (const Rows& a : {Rows{{1, 1}, {1, 1}}, Rows{{0, 0}, {0, 0}}, Rows{{1, 2, 3}, {2, 4, 6}, {0, 1, 5}}}) {
        // A 1×1 sentinel holding 9 shows any write to the output, including a resize.
        SquareMatrix inverse = matrixOf({{9}});
        EXPECT_EQ(invert(matrixOf(a), inverse, never), MatrixOutcome::Singular);
        EXPECT_EQ(inverse, matrixOf({{9}}));  // untouched
    }
}

TEST(MatrixPower, RepeatedProductsAndTheSmallExponents)
{
    const SquareMatrix a = matrixOf({{1, 2}, {3, 4}});
    const std::pair<int, Rows> cases[] = {
        {0, {{1, 0}, {0, 1}}},
        {1, {{1, 2}, {3, 4}}},
        {2, {{7, 10}, {15, 22}}},
        {3, {{37, 54}, {81, 118}}},
        {5, {{1069, 1558}, {2337, 3406}}},
    };
    for (const auto& [e, expected] : cases) {
        SquareMatrix result;
        ASSERT_EQ(power(a, e, result, never), MatrixOutcome::Done) << e;
        EXPECT_EQ(result, matrixOf(expected)) << e;
    }
}

TEST(MatrixProgress, StepsAtTheirPivotsAndProductsAndStopWhenAsked)
{
    std::vector<int> steps;
    const auto record = [&](int s) {
        steps.push_back(s);
        return false;
    };
    SquareMatrix result;
    SquareMatrix a = SquareMatrix::identity(12);
    invert(a, result, record);
    // For 12 pivots the callback comes at every fifth: 0, 5 and 10.
    EXPECT_EQ(steps, (std::vector<int>{0, 5, 10}));

    steps.clear();
    power(a, 105, result, record);
    // With exponent 105 the power reports 50 apart, starting at 3.
    EXPECT_EQ(steps, (std::vector<int>{3, 53, 103}));

    steps.clear();
    result = a;
    EXPECT_EQ(invert(matrixOf({{2, 0}, {0, 4}}), result, [&](int s) { return record(s), true; }), MatrixOutcome::Stopped);
    EXPECT_EQ(power(a, 200, result, [&](int s) { return record(s), s == 53; }), MatrixOutcome::Stopped);
    // The invert callback stops at once after logging 0; the power stops at 53 and logs nothing
    // after it.
    EXPECT_EQ(steps, (std::vector<int>{0, 3, 53}));
}

TEST(MatrixPower, OverflowIsReportedAsOverflow)
{
    SquareMatrix result;
    // The first product overflows; the sum then adds -inf to +inf, which
    // must not hide the overflow.
    try {
        power(matrixOf({{1e200, 1e200}, {-1e200, 1e200}}), 2, result, never);
        FAIL() << "no failure";
    } catch (const MathError& e) {
        // The message is compared in full.
        EXPECT_STREQ(e.what(), "Floating point overflow");
    }
}

TEST(MatrixKernels, AFaultLeftPendingBeforeThemIsReportedNotDropped)
{
    const SquareMatrix a = matrixOf({{1, 2}, {3, 4}});
    SquareMatrix result;
    const std::pair<const char*, std::function<void()>> kernels[] = {
        {"multiply", [&] { multiply(a, a); }},
        {"invert", [&] { invert(a, result, never); }},
        {"power", [&] { power(a, 3, result, never); }},
    };
    for (const auto& [name, run] : kernels) {
        // The flag is raised before each kernel runs, and each kernel is expected to throw for it.
        std::feraiseexcept(FE_OVERFLOW);
        try {
            run();
            ADD_FAILURE() << name << ": no failure";
        } catch (const MathError& e) {
            EXPECT_STREQ(e.what(), "Floating point overflow") << name;
        }
    }
}

// The window, driven as a user drives it.
struct MatrixWindow : testing::WindowFixture<TMatrice> {
    void open(const Table& table)
    {
        // ASSERT failures here end only this helper; the test body goes on.
        WindowFixture::open(table);
        ASSERT_EQ(menu.TipoAnalisi_LST.selectedText(), "Matrix");
        ASSERT_EQ(platform.shownModal.back(), "TMatrice");
    }
    void choose(const std::string& operation)
    {
        ASSERT_TRUE(window.Operazione_LST.selectText(operation));
        // Changing the list through changeControl runs its handler, which sets whether the
        // exponent box is visible.
        ASSERT_TRUE(changeControl(window, window.Operazione_LST));
    }
    // The result table row by row, headers first.
    Table result() const
    {
        const StringGrid& t = window.Tabella_TXT;
        Table rows(1);
        for (int c = 0; c < t.columnCount(); ++c) rows[0].push_back(t.header(c));
        for (int r = 0; r < t.rowCount(); ++r) {
            rows.emplace_back();
            for (int c = 0; c < t.columnCount(); ++c) rows.back().push_back(t.cellText(c, r));
        }
        return rows;
    }
    std::string failure()
    {
        try {
            window.Analisi_IMGClick();
        } catch (const Error& e) {
            return e.what();
        }
        return {};
    }
};

TEST_F(MatrixWindow, OperationsOnTheSquareOfTheFirstRows)
{
    struct Case {
        const char* what;
        Table data;
        const char* operation;
        std::string exponent;
        Table expected;
        std::string exponentShown;
    };
    const Table twoByTwo{{"P", "Q"}, {"1", "2"}, {"3", "4"}};
    // Rows below the square are never read, whatever they hold.
    const Table threeByFive{{"X", "Y", "Z"}, {"1", "1", "0"}, {"0", "1", "1"}, {"1", "0", "1"}, {"a", "b", "c"}, {"", "", ""}};
    // exponentShown is the exponent box's text after the run; "2,5" is used and shown as 2.
    const Case cases[] = {
        {"inverse", twoByTwo, "Matrix inverse", "2", {{"P", "Q"}, {"-2", "1"}, {"1.5", "-0.5"}}, "2"},
        {"cube", twoByTwo, "Matrix power", "3", {{"P", "Q"}, {"37", "54"}, {"81", "118"}}, "3"},
        {"exponent 1", twoByTwo, "Matrix power", "1", {{"P", "Q"}, {"1", "2"}, {"3", "4"}}, "1"},
        {"exponent 0", twoByTwo, "Matrix power", "0", {{"P", "Q"}, {"1", "0"}, {"0", "1"}}, "0"},
        // The square of the inverse [[-2, 1], [1.5, -0.5]].
        {"exponent -2", twoByTwo, "Matrix power", "-2", {{"P", "Q"}, {"5.5", "-2.5"}, {"-3.75", "1.75"}}, "-2"},
        {"typed exponent rounded", twoByTwo, "Matrix power", "2,5", {{"P", "Q"}, {"7", "10"}, {"15", "22"}}, "2"},
        {"3 x 5 squared", threeByFive, "Matrix power", "2",
         {{"X", "Y", "Z"}, {"1", "2", "1"}, {"1", "1", "2"}, {"2", "1", "1"}}, "2"},
        {"3 x 5 inverted", threeByFive, "Matrix inverse", "2",
         {{"X", "Y", "Z"}, {"0.5", "-0.5", "0.5"}, {"0.5", "0.5", "-0.5"}, {"-0.5", "0.5", "0.5"}}, "2"},
        {"zero pivot", {{"A", "B"}, {"0", "1"}, {"1", "0"}}, "Matrix inverse", "2", {{"A", "B"}, {"0", "1"}, {"1", "0"}}, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.data);
        choose(c.operation);
        // The exponent is typed only while its box is visible, that is, for the power.
        if (window.esponente_TXT.visible) window.esponente_TXT.text = c.exponent;
        platform.tones.clear();
        ASSERT_TRUE(clickControl(window, window.Analisi_IMG));
        EXPECT_EQ(result(), c.expected);
        EXPECT_EQ(window.esponente_TXT.text, c.exponentShown);
        EXPECT_EQ(platform.tones, FakePlatform::completion());
        EXPECT_TRUE(window.Tabella_TXT.readOnly(0));
    }
    // None of the nine runs showed a message.
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(MatrixWindow, ExponentBoxShownOnlyForThePower)
{
    open({{"P", "Q"}, {"2", "0"}, {"0", "4"}});
    // The power comes first and is selected on opening, so the exponent box starts visible.
    EXPECT_EQ(window.Operazione_LST.items, (std::vector<std::string>{"Matrix power", "Matrix inverse"}));
    EXPECT_TRUE(window.esponente_TXT.visible);
    choose("Matrix inverse");
    EXPECT_FALSE(window.esponente_TXT.visible);
    // A text the user cannot see does not stop the inversion.
    window.esponente_TXT.text = "x";
    window.Analisi_IMGClick();
    EXPECT_EQ(result(), (Table{{"P", "Q"}, {"0.5", "0"}, {"0", "0.25"}}));
    choose("Matrix power");
    EXPECT_TRUE(window.esponente_TXT.visible);
    // Once the power is chosen, the hidden "x" is read and fails to convert.
    EXPECT_EQ(failure(), "'x' is not a valid floating point value");
}

TEST_F(MatrixWindow, RoundingAppliesToTheMatrixReadAndTheResultShown)
{
    open({{"A"}, {"1.26"}});
    window.ArrotondaDato_CHK.checked = true;
    // One digit of rounding.
    window.NumeroCifre_TXT.text = "1";
    // 1.26 is read as 1.3; its square 1.69 is shown as 1.7 (1.26² would give 1.6).
    window.Analisi_IMGClick();
    EXPECT_EQ(result(), (Table{{"A"}, {"1.7"}}));
}

TEST_F(MatrixWindow, FailuresAndRefusalsKeepThePreviousResult)
{
    open({{"P", "Q"}, {"1", "2"}, {"3", "4"}});
    window.Analisi_IMGClick();
    const Table before = result();
    platform.tones.clear();

    open({{"P", "Q"}, {"1", "1"}, {"1", "1"}});
    choose("Matrix inverse");
    window.Analisi_IMGClick();
    // A matrix with equal rows cannot be inverted.
    EXPECT_EQ(platform.lastMessage(), TMatrice::singularMessage);

    // A negative power needs the inverse too.
    choose("Matrix power");
    window.esponente_TXT.text = "-1";
    platform.messages.clear();
    window.Analisi_IMGClick();
    // Exactly one message, the same as for the inverse.
    EXPECT_EQ(platform.messages, std::vector<std::string>{TMatrice::singularMessage});

    // A table with fewer rows than columns lacks cells of the square.
    open({{"P", "Q", "R"}, {"1", "2", "3"}, {"4", "5", "6"}});
    // Two rows for three columns: the third row of the square reads an empty cell.
    EXPECT_EQ(failure(), "'' is not a valid floating point value");
    open({{"P", "Q"}, {"1e200", "1e200"}, {"-1e200", "1e200"}});
    window.esponente_TXT.text = "2";
    EXPECT_EQ(failure(), "Floating point overflow");

    // Every failure and refusal since the first run left its result in place and played no tone.
    EXPECT_EQ(result(), before);
    EXPECT_TRUE(platform.tones.empty());
}

TEST_F(MatrixWindow, InverseStepsEveryFivePivotsAndStopsKeepingThePreviousResult)
{
    // 12 x 12: 2 on the diagonal, 1 above it.
    const int n = 12;
    Table data(1);
    for (int c = 0; c < n; ++c) data[0].push_back("C" + std::to_string(c));
    for (int r = 0; r < n; ++r) {
        data.emplace_back();
        for (int c = 0; c < n; ++c) data.back().push_back(c == r ? "2" : c == r + 1 ? "1" : "0");
    }
    open(data);
    choose("Matrix inverse");
    std::vector<int> positions;
    platform.onProcessEvents = [&] { positions.push_back(window.barra.position); };
    ASSERT_TRUE(clickControl(window, window.Analisi_IMG));
    // The bar is at 0, 5 and 10 each time events are let through.
    EXPECT_EQ(positions, (std::vector<int>{0, 5, 10}));
    // The bar's maximum is the last pivot index, 12 − 1 = 11.
    EXPECT_EQ(window.barra.maximum, n - 1);
    // Only the power fills the bar at its end.
    EXPECT_EQ(window.barra.position, 10);
    // The inverse's first row: (-1/2)^c / 2.
    EXPECT_EQ(result()[1][0], "0.5");
    EXPECT_EQ(result()[1][1], "-0.25");
    // For c = 3: (−1/2)³ / 2 = −0.0625.
    EXPECT_EQ(result()[1][3], "-0.0625");

    // Without the hook, the baseline run lets events through undisturbed.
    platform.onProcessEvents = nullptr;
    open({{"P", "Q"}, {"1", "2"}, {"3", "4"}});
    window.Analisi_IMGClick();
    const Table before = result();
    ASSERT_EQ(before, (Table{{"P", "Q"}, {"-2", "1"}, {"1.5", "-0.5"}}));

    // Ferma pressed while the run lets events through, at pivot 5.
    open(data);
    positions.clear();
    platform.tones.clear();
    platform.onProcessEvents = [&] {
        positions.push_back(window.barra.position);
        // Ferma is pressed from inside the event hook, while the inversion is still running.
        if (window.barra.position == 5) clickControl(window, window.Ferma_IMG);
    };
    ASSERT_TRUE(clickControl(window, window.Analisi_IMG));
    EXPECT_EQ(positions, (std::vector<int>{0, 5}));
    EXPECT_EQ(window.barra.position, 5);
    EXPECT_EQ(platform.lastMessage(), "Operazioni fermate");
    EXPECT_EQ(result(), before);
    EXPECT_TRUE(platform.tones.empty());
}

TEST_F(MatrixWindow, StoppedPowerKeepsThePreviousResult)
{
    // The identity under the default power gives the baseline result.
    open({{"P", "Q"}, {"1", "0"}, {"0", "1"}});
    window.Analisi_IMGClick();
    const Table before = result();

    open({{"P", "Q"}, {"0.5", "0.1"}, {"0.2", "0.5"}});
    window.esponente_TXT.text = "1000";
    std::vector<int> positions;
    platform.onProcessEvents = [&] {
        positions.push_back(window.barra.position);
        // Ferma is pressed at the third report, position 103.
        if (window.barra.position == 103) clickControl(window, window.Ferma_IMG);
    };
    ASSERT_TRUE(clickControl(window, window.Analisi_IMG));
    EXPECT_EQ(positions, (std::vector<int>{3, 53, 103}));
    EXPECT_EQ(window.barra.maximum, 1000);
    // The bar is filled to the exponent even though the run was stopped.
    EXPECT_EQ(window.barra.position, 1000);
    EXPECT_EQ(platform.lastMessage(), "Operazioni fermate");
    EXPECT_EQ(result(), before);

    // The next run starts afresh.
    platform.onProcessEvents = nullptr;
    window.esponente_TXT.text = "2";
    window.Analisi_IMGClick();
    // [[0.5, 0.1], [0.2, 0.5]] squared: 0.25 + 0.02 = 0.27 on the diagonal, 0.05 + 0.05 = 0.1 and
    // 0.1 + 0.1 = 0.2 off it.
    EXPECT_EQ(result(), (Table{{"P", "Q"}, {"0.27", "0.1"}, {"0.2", "0.27"}}));
}

}  // namespace
}  // namespace velmora
