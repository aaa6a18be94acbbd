/*
 * Checks the descriptive statistics window. Each ticked column fills one read-only grid column of
 * 42 rows, 21 labels each followed by its value, and labelsAbove reads them back as a
 * label-to-text map. The cases check each measure on small, constant, negative and extreme
 * columns, and rounding of inputs and results at a given digit count. They also check how the
 * digits box is normalised, and that failures, a stop or a second click during a run keep earlier
 * results. Saving goes through the main window's dialog and progress bar.
 */
#include "descriptive/velmora_descrittiva.h"

#include <gtest/gtest.h>

#include "app/application.h"
#include "controls/failures.h"
#include "window_fixture.h"

namespace velmora {
namespace {

using testing::FakePlatform;

using testing::column;

struct Descriptive : testing::WindowFixture<TVelmoraDescrittiva> {
    // Maps each label to the cell below it in result column k.
    std::map<std::string, std::string> results(int k = 0) const { return labelsAbove(k); }
    std::string failure()
    {
        // Returns the message of the Error the click throws.
        return testing::failureOf([&] { window.Analisi_IMGClick(); });
    }
};

TEST_F(Descriptive, OneTwoThreeGivesEveryMeasure)
{
    open(column({"3", "1", "2"}), {0});
    window.Analisi_IMGClick();

    // 42 rows: 21 labels, each with its value in the row below.
    ASSERT_EQ(window.Tabella_TXT.rowCount(), 42);
    ASSERT_EQ(window.Tabella_TXT.columnCount(), 1);
    EXPECT_EQ(window.Tabella_TXT.header(0), "A");
    EXPECT_TRUE(window.Tabella_TXT.readOnly(0));
    // Worked for 1, 2, 3: variance divides by n - 1, (1 + 0 + 1) / 2 = 1; harmonic 3 / (1 + 1/2 +
    // 1/3) = 18/11; geometric is the cube root of 6; quadratic is the square root of 14/3; Root
    // Mean Simple is the mean absolute deviation 2/3; with no repeated value Mode and Max
    // frequency are both 0.
    const std::map<std::string, std::string> expected{
        {"Average", "2"},
        {"Variance", "1"},
        {"Sta.Dev.", "1"},
        {"Count", "3"},
        {"Asymmetry", "0"},
        {"Kurtosis", "-2.33333333333333"},
        {"Median", "2"},
        {"Harmonic Average", "1.63636363636364"},
        {"Geometric Average", "1.81712059283214"},
        {"Quadratic Average", "2.16024689946929"},
        {"Root Mean Simple", "0.666666666666667"},
        {"Min", "1"},
        {"Max", "3"},
        {"Quartile 0/4", "1"},
        {"Quartile 1/4", "1"},
        {"Quartile 2/4", "2"},
        {"Quartile 3/4", "3"},
        {"Quartile 4/4", "3"},
        {"IQR interquartile range", "2"},
        {"Mode", "0"},
        {"Max frequency", "0"},
    };
    EXPECT_EQ(results(), expected);
    // Labels sit in the even rows, in this order.
    EXPECT_EQ(window.Tabella_TXT.cell(0, 0), "Average");
    EXPECT_EQ(window.Tabella_TXT.cell(0, 40), "Max frequency");
    EXPECT_EQ(platform.tones, FakePlatform::completion());
}

// A floating-point fault in one measure's own arithmetic makes that measure
// NAN and leaves the others. Figures from the definitions, computed in
// python3 (test/batch/expected/reference.py's describe).
TEST_F(Descriptive, EachMeasureStandsOnItsOwn)
{
    std::vector<std::string> around20;  // 18.0 to 22.0: the product passes 1e308 after ~230 values
    for (int i = 0; i < 300; ++i) {
        // (i * 7) % 41 runs over 0 to 40, so tenths goes from 180 to 220; i = 1 gives 187, written
        // "18.7".
        const int tenths = 180 + (i * 7) % 41;
        around20.push_back(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
    }
    // Worked examples: an odd count of negative values makes the product negative, so its root is
    // NAN, while -1.2 * -3 * 2.3 = 8.28 has the cube root 2.023; a value 0 makes the harmonic sum
    // divide by zero and the product 0.
    const struct {
        const char* name;
        std::vector<std::string> values;
        std::map<std::string, std::string> expected;  // every other measure is a number
        // Most cases run unrounded; only the overflow case rounds.
        bool roundedToTwoDigits = false;
    } cases[] = {
        {"300 values around 20", around20,
         {{"Average", "19.986"}, {"Variance", "1.41351571906355"}, {"Sta.Dev.", "1.18891367182969"},
          {"Count", "300"}, {"Asymmetry", "0.00300646664526089"}, {"Kurtosis", "-1.21714886488986"},
          {"Median", "20"}, {"Harmonic Average", "19.9153245774912"}, {"Geometric Average", "19.9506786285972"},
          {"Quadratic Average", "20.0212137494209"}, {"Root Mean Simple", "1.02828"}, {"Min", "18"}, {"Max", "22"},
          {"Quartile 0/4", "18"}, {"Quartile 1/4", "18.95"}, {"Quartile 2/4", "20"}, {"Quartile 3/4", "21"},
          {"Quartile 4/4", "22"}, {"IQR interquartile range", "2.05"}, {"Mode", "18"}, {"Max frequency", "7"}}},
        {"2000 values of 0.001", std::vector<std::string>(2000, "0.001"),
         {{"Geometric Average", "0.001"}, {"Harmonic Average", "0.001"}, {"Median", "0.001"},
          {"Asymmetry", "NAN"}, {"Kurtosis", "NAN"}}},  // a constant column
        {"an odd count of negative values", {"7", "-3", "5"},
         {{"Geometric Average", "NAN"}, {"Average", "3"}, {"Harmonic Average", "314.999999999999"},
          {"Asymmetry", "-0.323969548293623"}}},
        {"an even count of negative values", {"-1.2", "-3", "2.3"}, {{"Geometric Average", "2.02306628389888"}}},
        {"a value 0", {"1", "0", "2"},
         {{"Harmonic Average", "NAN"}, {"Geometric Average", "0"}, {"Quadratic Average", "1.29099444873581"}}},
        {"a constant column", {"5", "5", "5", "5"},
         {{"Asymmetry", "NAN"}, {"Kurtosis", "NAN"}, {"Variance", "0"}, {"Sta.Dev.", "0"}, {"Geometric Average", "5"},
          {"Mode", "5"}, {"Max frequency", "3"}}},
        // Min equal to Max is a constant column even where the inexact mean
        // leaves a deviation of a few ulps.
        {"a constant column with an inexact mean", {"0.1", "0.1", "0.1"},
         {{"Asymmetry", "NAN"}, {"Kurtosis", "NAN"}, {"Average", "0.1"}, {"Variance", "2.88889491658085E-34"},
          {"Sta.Dev.", "1.69967494438815E-17"}, {"IQR interquartile range", "0"}}},
        // Only the Variance, 4e306, overflows when rounded to two digits.
        {"a measure that overflows when rounded", {"1e153", "-1e153", "3e153"},
         {{"Variance", "NAN"}, {"Geometric Average", "NAN"}, {"Average", "1E153"}, {"Sta.Dev.", "2E153"},
          {"Asymmetry", "0"}, {"Kurtosis", "-2.33"}, {"Quadratic Average", "1.91485421551268E153"}},
         true},
        {"squares beyond the range of doubles", {"1e200", "1e200", "2"},
         {{"Variance", "NAN"}, {"Sta.Dev.", "NAN"}, {"Asymmetry", "NAN"}, {"Kurtosis", "NAN"},
          {"Quadratic Average", "NAN"}, {"Average", "6.66666666666667E199"}, {"Harmonic Average", "6"},
          {"Geometric Average", "2.71441761659491E133"}, {"Root Mean Simple", "4.44444444444444E199"}}},
    };
    for (const auto& c : cases) {
        open(column(c.values), {0});
        window.ArrotondaDato_CHK.checked = c.roundedToTwoDigits;
        window.NumeroCifre_TXT.text = "2";
        window.Analisi_IMGClick();
        // Unchecked after each run, so the next case only rounds when it asks to.
        window.ArrotondaDato_CHK.checked = false;
        const std::map<std::string, std::string> r = results();
        // Every case still yields all 21 measures.
        ASSERT_EQ(r.size(), 21u) << c.name;
        for (const auto& [label, text] : r) {
            const auto expected = c.expected.find(label);
            // Listed labels must match exactly; every other label need only not be NAN.
            if (expected != c.expected.end()) EXPECT_EQ(text, expected->second) << c.name << ": " << label;
            else EXPECT_NE(text, "NAN") << c.name << ": " << label;
        }
    }
    // One completion per case: no case fails as a whole.
    EXPECT_EQ(platform.tones, FakePlatform::completion(std::size(cases)));
}

TEST_F(Descriptive, NegativeValuesRoundAsTheMirrorOfPositiveOnes)
{
    open(column({"-1.21", "-3", "2.26"}), {0});
    window.ArrotondaDato_CHK.checked = true;
    window.NumeroCifre_TXT.text = "1";
    // Inputs rounded to one digit are -1.2, -3, 2.3: their sum is -1.9 and the reciprocals sum to
    // about -0.732, giving -0.633 and -4.099 before the results are rounded.
    window.Analisi_IMGClick();
    auto r = results();
    EXPECT_EQ(r["Min"], "-3");  // read as -3, written as -3
    EXPECT_EQ(r["Median"], "-1.2");
    EXPECT_EQ(r["Average"], "-0.6");  // -0.6333...
    EXPECT_EQ(r["Harmonic Average"], "-4.1");  // -4.0990...
}

TEST_F(Descriptive, ModeIsTheFirstLongestRun)
{
    const struct {
        std::vector<std::string> values;
        const char* mode;
        const char* maxFrequency;
        const char* median;
    } cases[] = {
        {{"1", "2", "2", "3"}, "2", "1", "2"},
        {{"1", "2", "3", "3"}, "3", "1", "2.5"},  // the last run closes after the loop
        {{"2", "1", "2", "1"}, "1", "1", "1.5"},  // ties: the smaller value's run came first
        {{"5", "5", "5", "1", "1"}, "5", "2", "5"},
    };
    for (const auto& c : cases) {
        open(column(c.values), {0});
        window.Analisi_IMGClick();
        auto r = results();
        // The size is streamed to tell the cases apart.
        EXPECT_EQ(r["Mode"], c.mode) << c.values.size();
        EXPECT_EQ(r["Max frequency"], c.maxFrequency);
        EXPECT_EQ(r["Median"], c.median);
    }
}

TEST_F(Descriptive, SmallColumns)
{
    open(column({"5"}), {0});
    window.Analisi_IMGClick();
    auto r = results();
    for (const char* label : {"Average", "Median", "Quartile 1/4", "Quartile 3/4", "Min", "Max", "Harmonic Average",
                              "Geometric Average", "Quadratic Average"})
        EXPECT_EQ(r[label], "5") << label;
    // With one value the n - 1 divisor is 0, so the variance and every measure built on it are
    // NAN, while the mean absolute deviation is 0.
    for (const char* label : {"Variance", "Sta.Dev.", "Asymmetry", "Kurtosis"}) EXPECT_EQ(r[label], "NAN") << label;
    EXPECT_EQ(r["Root Mean Simple"], "0");
    EXPECT_EQ(r["Count"], "1");
    // Rounding a not-a-number is no fault.
    window.ArrotondaDato_CHK.checked = true;
    window.Analisi_IMGClick();
    // The NAN measures come through rounding unchanged and the others are already whole.
    EXPECT_EQ(results(), r);
    window.ArrotondaDato_CHK.checked = false;

    open(column({"6", "4"}), {0});
    window.Analisi_IMGClick();
    r = results();
    EXPECT_EQ(r["Median"], "5");
    EXPECT_EQ(r["Quartile 1/4"], "5");  // n = 2: the Average
    EXPECT_EQ(r["Quartile 3/4"], "5");
}

TEST_F(Descriptive, StartingExtremesShowThroughForFarValues)
{
    open(column({"2e12", "3e12"}), {0});
    window.Analisi_IMGClick();
    // Min starts from 1e12 and Max from -1e12, and values beyond these never replace them, so 2e12
    // and 3e12 report Min 1e12.
    EXPECT_EQ(results()["Min"], "1000000000000");
    open(column({"-2e12", "-3e12"}), {0});
    window.Analisi_IMGClick();
    EXPECT_EQ(results()["Max"], "-1000000000000");
}

TEST_F(Descriptive, TwoColumnsRepeatTheLabels)
{
    // Columns are ticked in the order 2, 0; column 1 is unticked and left out.
    open({{"x", "skip", "y"}, {"1", "a", "10"}, {"2", "b", "20"}, {"3", "c", "30"}}, {2, 0});
    window.Analisi_IMGClick();
    ASSERT_EQ(window.Tabella_TXT.columnCount(), 2);
    EXPECT_EQ(window.Tabella_TXT.header(0), "x");  // list order, not click order
    EXPECT_EQ(window.Tabella_TXT.header(1), "y");
    // Each result column repeats the labels in its own even rows.
    EXPECT_EQ(window.Tabella_TXT.cell(1, 0), "Average");
    EXPECT_EQ(results(1)["Average"], "20");
    EXPECT_EQ(results(0)["Average"], "2");
}

TEST_F(Descriptive, RoundingAppliesToInputsAndResultsButNotCounts)
{
    open(column({"2.345", "1.26", "3.04"}), {0});
    window.ArrotondaDato_CHK.checked = true;
    // Running the handler with the box checked keeps the digits box enabled.
    window.ArrotondaDato_CHKChange();
    EXPECT_TRUE(window.NumeroCifre_TXT.enabled);
    window.NumeroCifre_TXT.text = "1";
    window.Analisi_IMGClick();
    auto r = results();
    // 2.3, 1.3, 3.0: average 2.2, harmonic 1.9694... -> 2
    EXPECT_EQ(r["Average"], "2.2");
    EXPECT_EQ(r["Min"], "1.3");
    EXPECT_EQ(r["Harmonic Average"], "2");
    EXPECT_EQ(r["Count"], "3");
    // Count and Max frequency are whole counts and stay as they are; no value repeats after
    // rounding, so Max frequency is 0.
    EXPECT_EQ(r["Max frequency"], "0");
}

TEST_F(Descriptive, DigitBoxIsNormalisedEvenWithRoundingOff)
{
    open(column({"1", "2"}), {0});
    // Rounding is off, yet the click still reads the digits box and rewrites it: "1,6" is read as
    // 1.6 and rounds to 2.
    window.NumeroCifre_TXT.text = "1,6";
    window.Analisi_IMGClick();
    EXPECT_EQ(window.NumeroCifre_TXT.text, "2");

    menu.DecimalSeparator = ',';
    window.NumeroCifre_TXT.text = "1.6";
    // Reading the digit count swaps the separator, rounds to the nearest whole number and writes
    // the result back into the box.
    EXPECT_EQ(window.digitCount(), 2);
    EXPECT_EQ(window.NumeroCifre_TXT.text, "2");
    window.NumeroCifre_TXT.text = "2,5";  // ties to even
    EXPECT_EQ(window.digitCount(), 2);
    // The whole range of an integer, its ends included.
    window.NumeroCifre_TXT.text = "2147483647";
    EXPECT_EQ(window.digitCount(), 2147483647);
    window.NumeroCifre_TXT.text = "-2147483648";
    EXPECT_EQ(window.digitCount(), -2147483647 - 1);
    window.NumeroCifre_TXT.text = "2147483647,6";
    // 2147483647.6 rounds past the largest int, so the conversion throws.
    EXPECT_THROW(window.digitCount(), ConvertError);

    menu.DecimalSeparator = '.';
    window.NumeroCifre_TXT.text = "x";
    // With rounding off an unreadable digits box still fails the click.
    EXPECT_EQ(failure(), "'x' is not a valid floating point value");
}

TEST_F(Descriptive, FailuresKeepThePreviousResults)
{
    open(column({"1", "2", "3"}), {0});
    window.Analisi_IMGClick();
    const auto before = results();
    platform.tones.clear();

    const struct {
        std::vector<std::string> values;
        const char* message;
        bool rounded = false;  // to 2 digits
    } cases[] = {
        {{"1", "", "3"}, "'' is not a valid floating point value"},
        {{"1e307", "x", "3"}, "Floating point overflow", true},  // the row that overflows fails first
        {{"1", "1,5", "3"}, "'1,5' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        open(column(c.values), {0});
        window.ArrotondaDato_CHK.checked = c.rounded;
        EXPECT_EQ(failure(), c.message) << c.values[1];
        window.ArrotondaDato_CHK.checked = false;
        EXPECT_EQ(results(), before);
    }
    // Failed runs play no tones.
    EXPECT_TRUE(platform.tones.empty());
}

TEST_F(Descriptive, FermaStopsAtTheSortingStep)
{
    open({{"a", "b"}, {"1", "4"}, {"2", "5"}}, {0, 1});
    window.Analisi_IMGClick();
    const auto before = results();
    platform.tones.clear();

    open({{"a", "b"}, {"7", "8"}, {"9", "1"}}, {0, 1});
    // The stop button is clicked from inside the running click's event processing.
    platform.onProcessEvents = [&] { clickControl(window, window.Ferma_IMG); };
    // The first click is accepted; the stop then ends it with a message, keeps the previous
    // results, leaves the bar full and plays no tones.
    EXPECT_TRUE(clickControl(window, window.Analisi_IMG));
    EXPECT_EQ(platform.lastMessage(), "Operazioni fermate");
    EXPECT_EQ(results(), before);
    EXPECT_EQ(window.barra.position, window.barra.maximum);
    EXPECT_TRUE(platform.tones.empty());

    // The next run starts afresh.
    platform.onProcessEvents = nullptr;
    window.Analisi_IMGClick();
    // Column a is 7 and 9, so a full run gives 8.
    EXPECT_EQ(results()["Average"], "8");
    EXPECT_EQ(platform.tones, FakePlatform::completion());
}

TEST_F(Descriptive, SecondCalcolaWhileRunningIsRefused)
{
    open(column({"1", "2"}), {0});
    bool refused = false;
    // A click made while the first is still running is refused, and clickControl reports that by
    // returning false.
    platform.onProcessEvents = [&] { refused = !clickControl(window, window.Analisi_IMG); };
    clickControl(window, window.Analisi_IMG);
    EXPECT_TRUE(refused);
    // Only the first run completes.
    EXPECT_EQ(platform.tones, FakePlatform::completion(1));
}

TEST_F(Descriptive, NothingTickedAsksForAColumn)
{
    open(column({"1", "2"}), {});
    window.Analisi_IMGClick();
    EXPECT_EQ(platform.lastMessage(), "Devi selezionare almeno una colonna da calcolare");
    EXPECT_EQ(window.Tabella_TXT.columnCount(), 0);
}

TEST_F(Descriptive, AnalizzaRefillsTheListUnticked)
{
    open({{"p", "q"}, {"1", "2"}}, {1});
    // Opening shows the window modally with column 1 ticked.
    ASSERT_EQ(platform.shownModal, std::vector<std::string>{"TVelmoraDescrittiva"});
    EXPECT_TRUE(window.ListaColonne.items[1].checked);
    menu.Tabella_TXT.setHeader(1, "renamed");
    menu.Analisi_IMGClick();
    ASSERT_EQ(window.ListaColonne.items.size(), 2u);
    EXPECT_EQ(window.ListaColonne.items[1].text, "renamed");
    // A new Analizza rebuilds the list from the main grid's current headers, all unticked.
    EXPECT_FALSE(window.ListaColonne.items[0].checked || window.ListaColonne.items[1].checked);
    EXPECT_EQ(window.title, "Velmora Descrittiva");
}

TEST_F(Descriptive, SalvaTabellaUsesTheMainWindowsDialogAndBar)
{
    testing::TempDir dir;
    platform.saveAnswers.push_back(dir.file("r.txt"));
    // Saving before any count throws, because there is no result row to write.
    EXPECT_THROW(window.SalvaTabella_IMGClick(), IndexError);  // nothing computed yet

    open(column({"1", "2", "3"}), {0});
    window.Analisi_IMGClick();
    platform.saveAnswers.push_back(dir.file("r.txt"));
    window.SalvaTabella_IMGClick();
    const std::string bytes = testing::readBytes(dir.file("r.txt"));
    // The file holds the header and then one line per cell, each ended by CR LF.
    EXPECT_EQ(bytes.substr(0, 16), "A\r\nAverage\r\n2\r\nV");
    // The main window's progress bar ends at 42, one step per row written.
    EXPECT_EQ(menu.barra.position, 42);
}

}  // namespace
}  // namespace velmora
