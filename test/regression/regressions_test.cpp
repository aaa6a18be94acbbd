// What each of the polynomial, logarithmic, exponential and power windows
// adds to the simple-regression frame.
#include <cmath>

#include "regression_fixture.h"

namespace velmora::testing {
namespace {

using Polynomial = RegressionFixture<TRegressionePolinomiale>;
using Logarithmic = RegressionFixture<TRegressioneLogaritmica>;
using Exponential = RegressionFixture<TRegressioneEsponenziale>;
using Power = RegressionFixture<TRegressionePotenza>;

// Refusal texts shared by the logarithmic, exponential and power tests.
const std::string xMessage =
    "Impossibile proseguire, sono presenti in X valori <= 0\r\nUnable to proceed, there are X values <= 0";
const std::string yMessage =
    "Impossibile proseguire, sono presenti in Y valori <= 0\r\nUnable to proceed, there are Y values <= 0";

TEST(CoefficientName, LettersThenPairs)
{
    // Names run A to Z for 0 to 25, then two letters: 26 is AA, 51 is AZ, 52 is BA.
    const std::pair<int, const char*> cases[] = {{0, "A"}, {1, "B"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {52, "BA"}};
    for (const auto& [q, name] : cases) EXPECT_EQ(coefficientName(q), name) << q;
}

// Degree 0 fits only A, the mean of Y: (2 + 4 + 9) / 3 = 5. It explains none of the spread, so R
// is 0.
TEST_F(Polynomial, DegreeZeroIsTheMeanOfY)
{
    open({{"X", "Y"}, {"1", "2"}, {"2", "4"}, {"3", "9"}}, "X", "Y");
    window.Grado_TXT.text = "0";
    window.Analisi_IMGClick();
    const StringGrid& t = window.Tabella_TXT;
    // The polynomial grid has 8 rows before its coefficients plus degree + 1 of them: 8 + 1 = 9,
    // with A in row 8.
    ASSERT_EQ(t.rowCount(), 9);
    EXPECT_EQ(t.cellText(0, 8), "A");
    EXPECT_NEAR(std::stod(t.cellText(1, 8)), 5, 1e-12);
    EXPECT_NEAR(std::stod(results().at("R fitting")), 0, 1e-12);
    EXPECT_EQ(results().at("Grade"), "0");
    EXPECT_EQ(results().at("Coefficients"), "");
}

TEST_F(Polynomial, DegreeOneIsTheStraightLine)
{
    // Least squares by hand: A = 2.52307692307692, B = 0.315384615384615.
    open({{"X", "Y"}, {"3", "2"}, {"1", "1"}, {"2", "4"}, {"4", "3"}, {"2", "6"}, {"5", "4.5"}}, "X", "Y");
    window.Grado_TXT.text = "1";
    window.Analisi_IMGClick();
    EXPECT_NEAR(std::stod(results().at("A")), 2.523076923076923, 1e-12);
    EXPECT_NEAR(std::stod(results().at("B")), 0.31538461538461543, 1e-12);
}

TEST_F(Polynomial, DegreeBoxIsBroughtToTheSeparatorAndRoundedHalfToEven)
{
    struct Case {
        char separator;
        const char* typed;
        const char* shown;
        int rows;
    };
    // With '.' as separator "2,6" is read as 2.6 and shown as 3. "2.5" rounds half to even to 2.
    // With ',' as separator, "3.5" is read as 3.5 and rounds half to even to 4. The rows are 8 +
    // degree + 1.
    const Case cases[] = {{'.', "2,6", "3", 12}, {'.', "2.5", "2", 11}, {',', "3.5", "4", 13}, {'.', "1", "1", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        open({{"X", "Y"}, {"1", "2"}, {"2", "4"}, {"3", "9"}, {"4", "7"}, {"5", "1"}}, "X", "Y");
        // The separator is set after opening but before the run, so the degree box is read with
        // it.
        menu.DecimalSeparator = c.separator;
        window.Grado_TXT.text = c.typed;
        window.Analisi_IMGClick();
        EXPECT_EQ(window.Grado_TXT.text, c.shown);
        EXPECT_EQ(window.Tabella_TXT.rowCount(), c.rows);
    }
}

TEST_F(Polynomial, DegreeTwentySixNamesItsLastCoefficientAA)
{
    Table table{{"X", "Y"}};
    // 35 points with x from 0.1 to 3.5 and y cycling 1, 2, 3, 0, enough rows for 27 coefficients.
    for (int i = 1; i <= 35; ++i) table.push_back({std::to_string(i / 10.0), std::to_string(i % 4)});
    open(table, "X", "Y");
    window.Grado_TXT.text = "26";
    window.Analisi_IMGClick();
    const StringGrid& t = window.Tabella_TXT;
    // Degree 26 gives 27 coefficients: 8 + 27 = 35 rows, with A to Z in rows 8 to 33 and AA in row
    // 34.
    ASSERT_EQ(t.rowCount(), 35);
    EXPECT_EQ(t.cellText(0, 33), "Z");
    EXPECT_EQ(t.cellText(0, 34), "AA");
}

TEST_F(Polynomial, SingularNormalMatrixIsNotReported)
{
    // Three distinct x for four coefficients.
    open({{"X", "Y"}, {"1", "2"}, {"2", "5"}, {"3", "4"}, {"1", "3"}, {"2", "6"}}, "X", "Y");
    window.Grado_TXT.text = "3";
    window.Analisi_IMGClick();
    // The run completes with no message and a full 8 + 4 = 12-row grid, and sounds the usual
    // completion tones.
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(window.Tabella_TXT.rowCount(), 12);
    EXPECT_EQ(platform.tones, FakePlatform::completion());
}

TEST_F(Polynomial, DegreeOutsideZeroToOneHundredIsRefused)
{
    open({{"X", "Y"}, {"1", "2"}, {"2", "4"}, {"3", "9"}}, "X", "Y");
    window.Analisi_IMGClick();
    const auto before = results();
    // Each out-of-range degree is refused and leaves the previous run's table in place.
    for (const char* typed : {"-1", "101", "-0,6"}) {
        SCOPED_TRACE(typed);
        window.Grado_TXT.text = typed;
        window.Analisi_IMGClick();
        EXPECT_EQ(platform.lastMessage(),
                  "Il grado deve essere compreso tra 0 e 100\r\nThe degree must be between 0 and 100");
        EXPECT_EQ(results(), before);
    }
    EXPECT_EQ(window.Grado_TXT.text, "-1");  // -0,6 -> -0.6 -> -1, shown so
    EXPECT_EQ(platform.tones, FakePlatform::completion());
    window.Grado_TXT.text = "x";
    // Text that is no number is not refused with a message; the conversion itself fails.
    EXPECT_EQ(failure(), "'x' is not a valid floating point value");
}

TEST_F(Polynomial, CopyAndExportUseTheDegreeOfTheLastRun)
{
    // The data lie exactly on y = 2x + 1, so a degree-1 fit reproduces every Y.
    open({{"X", "Y"}, {"1", "3"}, {"2", "5"}, {"4", "9"}}, "X", "Y");
    window.Grado_TXT.text = "1";
    window.Analisi_IMGClick();
    window.Grado_TXT.text = "x";  // neither read nor failing after the run
    EXPECT_EQ(exported(), "x\ty\tF(x)\r\n1\t3\t3\r\n2\t5\t5\r\n4\t9\t9\r\n");
    EXPECT_EQ(copied().second, (std::vector<std::string>{"3", "5", "9"}));
}

TEST_F(Logarithmic, XMustBePositiveYNeedNot)
{
    open({{"X", "Y"}, {"1", "5"}, {"0", "6"}, {"2", "7"}}, "X", "Y");
    window.Analisi_IMGClick();
    // Only the one X message, and no tones: the refusal happens before any computation.
    EXPECT_EQ(platform.messages, std::vector<std::string>{xMessage});
    EXPECT_EQ(window.Tabella_TXT.rowCount(), 0);
    EXPECT_TRUE(platform.tones.empty());

    open({{"X", "Y"}, {"1", "-5"}, {"3", "-6"}, {"2", "7"}}, "X", "Y");
    window.Analisi_IMGClick();
    // Negative Y is accepted: the logarithmic grid has 11 rows, and no new message appears.
    EXPECT_EQ(window.Tabella_TXT.rowCount(), 11);
    EXPECT_EQ(platform.messages.size(), 1u);
}

TEST_F(Exponential, YMustBePositiveXNeedNot)
{
    open({{"X", "Y"}, {"1", "5"}, {"2", "0"}, {"3", "7"}}, "X", "Y");
    window.Analisi_IMGClick();
    EXPECT_EQ(platform.messages, std::vector<std::string>{yMessage});
    EXPECT_EQ(window.Tabella_TXT.rowCount(), 0);

    // Negative X is accepted whether X comes from a column or is the row number.
    for (const char* y : {"Y", "PROGRESSIVE"}) {
        open({{"X", "Y"}, {"-1", "5"}, {"-3", "6"}, {"2", "7"}}, "X", y);
        window.Analisi_IMGClick();
        EXPECT_EQ(window.Tabella_TXT.rowCount(), 13) << y;
    }
    // The single message is the Y refusal of the first run.
    EXPECT_EQ(platform.messages.size(), 1u);
}

TEST_F(Exponential, LabelsOfLnXStandBesideTheFiguresOfLnY)
{
    open({{"X", "Y"}, {"1", "2"}, {"2", "3"}, {"3", "5"}, {"4", "4"}}, "X", "Y");
    window.Analisi_IMGClick();
    EXPECT_EQ(columnTexts(window.Tabella_TXT, 0),
              (std::vector<std::string>{"Sum Ln(Y)", "Sum Y * Ln(X)", "Sum X", "Sum X^2", "Average X", "Average Y",
                                        "Average Ln(X)", "Count", "A intercepts", "B angular coefficient",
                                        "RSS Residual Sum of Squares", "TSS Total Sum of Squares", "R fitting"}));
    // Sum of X ln Y and the mean of ln Y (Sum of Y ln X would be 13.1176804294999).
    EXPECT_EQ(window.Tabella_TXT.cellText(1, 1), "13.263862939678");
    // Under the "Sum Y * Ln(X)" label: 1 ln 2 + 2 ln 3 + 3 ln 5 + 4 ln 4 = 13.2639. Under "Average
    // Ln(X)": (ln 2 + ln 3 + ln 5 + ln 4) / 4 = 1.19687.
    EXPECT_EQ(window.Tabella_TXT.cellText(1, 6), "1.19687293569551");
    EXPECT_EQ(window.Tabella_TXT.header(0), "Exponential Regression");
    EXPECT_EQ(window.Tabella_TXT.header(1), "Y = A * Exp(B * X)");
}

TEST_F(Power, ZerosAreRefusedOrFixed)
{
    // FixZeri starts unchecked.
    EXPECT_EQ(window.AggiustaZeri_CHK.caption, "FixZeri");
    EXPECT_FALSE(window.AggiustaZeri_CHK.checked);

    // Unchecked: only the message of X, though Y is negative too.
    open({{"X", "Y"}, {"0", "-1"}, {"1", "2"}, {"2", "3"}, {"3", "5"}}, "X", "Y");
    window.Analisi_IMGClick();
    EXPECT_EQ(platform.messages, std::vector<std::string>{xMessage});
    // With X all positive, the negative Y now brings the Y message.
    open({{"X", "Y"}, {"1", "-1"}, {"1", "2"}, {"2", "3"}, {"3", "5"}}, "X", "Y");
    window.Analisi_IMGClick();
    EXPECT_EQ(platform.lastMessage(), yMessage);
    EXPECT_EQ(window.Tabella_TXT.rowCount(), 0);

    // Checked: both become 1e-15, in the chart and the export as well.
    open({{"X", "Y"}, {"0", "-1"}, {"1", "2"}, {"2", "3"}, {"3", "5"}}, "X", "Y");
    window.AggiustaZeri_CHK.checked = true;
    window.Analisi_IMGClick();
    EXPECT_EQ(window.Tabella_TXT.rowCount(), 13);
    // The fixed value replaces both the 0 of X and the -1 of Y in row 1.
    EXPECT_EQ(points(window.Grafico.series[1]).front(), (std::pair<double, double>{1e-15, 1e-15}));
    EXPECT_TRUE(exported().starts_with("x\ty\tF(x)\r\n1E-15\t1E-15\t")) << exported();
    // The copy has no power of 0: that row's cell stays empty.
    const auto [header, cells] = copied();
    EXPECT_EQ(header, "RegPOE_Y_fX");
    ASSERT_EQ(cells.size(), 4u);
    // The first row's cell is empty, while the later rows carry a fit.
    EXPECT_EQ(cells[0], "");
    EXPECT_NE(cells[1], "");
}

TEST_F(Power, AValueRoundedToZeroIsFixedToo)
{
    // 0.004 is rounded to 0 by ArrotondaDato first, and FixZeri then lifts that 0 to 1e-15; the
    // order matters, or the rounded 0 would be refused.
    open({{"X", "Y"}, {"0.004", "1"}, {"1", "2"}, {"2", "3"}, {"3", "5"}}, "X", "Y");
    window.AggiustaZeri_CHK.checked = true;
    window.ArrotondaDato_CHK.checked = true;
    window.Analisi_IMGClick();
    ASSERT_TRUE(platform.messages.empty()) << platform.lastMessage();
    EXPECT_EQ(window.ValoriX.front(), 1e-15);
    EXPECT_EQ(points(window.Grafico.series[1]).front().first, 1e-15);
}

}  // namespace
}  // namespace velmora::testing
