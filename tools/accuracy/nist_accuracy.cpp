/*
 * Scores the program against a fixed list of NIST datasets. For each dataset, a fresh Application
 * opens the table file through a batch::BatchRunner, runs a generated list of --analysis, --set
 * and --click steps in the chosen window, reads each certified quantity back from the window's
 * Tabella_TXT grid, and scores it with stats::logRelativeError. scoreNistDatasets keeps one
 * DatasetScores per dataset, in list order. A failure stays in that dataset's record and does not
 * stop the others. accuracyReport turns the records into a Markdown page: a summary per family,
 * the notes and failures, and one table per family.
 */
#include "accuracy/nist_accuracy.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <sstream>
#include <stdexcept>

#include "app/application.h"
#include "batch/batch_runner.h"
#include "controls/window.h"
#include "stats/log_relative_error.h"
#include "table/menu_gen.h"
#include "table/numbers.h"

namespace velmora::accuracy {

// The static list is built on the first call and never changed. Score and DatasetScores keep
// pointers to its Dataset and Certified entries, so those pointers stay valid for the whole run.
const std::vector<Dataset>& nistDatasets()
{
    // Certified values as NIST's headers give them. The floors are the
    // digits the program reaches, less one for a later change of summation
    // order or rounding; none where no digit is reached.
    // Wampler1, 3, 4 and 5 share x = 0 ... 20 and coefficients all 1, and
    // the program's coefficients with them; only y's noise differs.
    const auto quinticOfOnes = [](Certified residualSD, Certified r2) {
        // Six B coefficients come first, then the two figures passed in. coefficientCount counts
        // entries whose quantity starts with 'B', so it gives p = 6 for these datasets.
        return std::vector<Certified>{{"B0", "1.00000000000000", 14}, {"B1", "1.00000000000000", 14},
                                      {"B2", "1.00000000000000", 5},  {"B3", "1.00000000000000", 14},
                                      {"B4", "1.00000000000000", 8},  {"B5", "1.00000000000000", 10},
                                      residualSD,                     r2};
    };
    // The fields are, in order: the name (also the .tsv file name), the family, the polynomial
    // degree (read only for Polynomial), NIST's difficulty, the certified values with their
    // floors, and a note. An empty note means there is nothing to explain.
    static const std::vector<Dataset> datasets{
        {"PiDigits", Family::Univariate, 0, "Lower", {{"mean", "4.53480000000000", 14}, {"sd", "2.86733906028871", 14}}, ""},
        {"Lottery", Family::Univariate, 0, "Lower", {{"mean", "518.958715596330", 14}, {"sd", "291.699727470969", 14}}, ""},
        {"Lew", Family::Univariate, 0, "Lower", {{"mean", "-177.435000000000", 14}, {"sd", "277.332168044316", 14}}, ""},
        {"Mavro", Family::Univariate, 0, "Lower", {{"mean", "2.00185600000000", 14}, {"sd", "0.000429123454003053", 12}}, ""},
        {"Michelso", Family::Univariate, 0, "Lower", {{"mean", "299.852400000000", 14}, {"sd", "0.0790105478190518", 12}}, ""},
        {"NumAcc1", Family::Univariate, 0, "Lower", {{"mean", "10000002", 14}, {"sd", "1", 14}}, ""},
        {"NumAcc2", Family::Univariate, 0, "Average", {{"mean", "1.2", 12}, {"sd", "0.1", 13}}, ""},
        {"NumAcc3", Family::Univariate, 0, "Average", {{"mean", "1000000.2", 12}, {"sd", "0.1", 8}},
         "1000000.2 and its neighbours are read into the nearest doubles, up to 6e-11 away: the tenth "
         "digit of the deviations (0.1) that the standard deviation adds up is gone before any arithmetic."},
        {"NumAcc4", Family::Univariate, 0, "Higher", {{"mean", "10000000.2", 14}, {"sd", "0.1", 7}},
         "as NumAcc3 with values near 1e7, stored up to 1e-9 away: the ninth digit of the deviations is "
         "gone on reading."},
        {"SiRstv", Family::Anova, 0, "Lower",
         {{"SSB", "5.11462616000000E-02", 13}, {"SSW", "2.16636560000000E-01", 12}, {"F", "1.18046237440255E+00", 12}}, ""},
        {"SmLs01", Family::Anova, 0, "Lower",
         {{"SSB", "1.68000000000000E+00", 13}, {"SSW", "1.80000000000000E+00", 14}, {"F", "2.10000000000000E+01", 13}}, ""},
        {"SmLs02", Family::Anova, 0, "Lower",
         {{"SSB", "1.60800000000000E+01", 12}, {"SSW", "1.80000000000000E+01", 14}, {"F", "2.01000000000000E+02", 12}}, ""},
        {"SmLs03", Family::Anova, 0, "Lower",
         {{"SSB", "1.60080000000000E+02", 12}, {"SSW", "1.80000000000000E+02", 12}, {"F", "2.00100000000000E+03", 12}}, ""},
        {"SmLs04", Family::Anova, 0, "Average",
         {{"SSB", "1.68000000000000E+00", 9}, {"SSW", "1.80000000000000E+00", 9}, {"F", "2.10000000000000E+01", 9}},
         "values near 1e6 + 0.4 are stored up to 6e-11 away, the tenth digit of their deviations (about "
         "0.1): about 10 digits is what the data keep in double precision."},
        {"SmLs05", Family::Anova, 0, "Average",
         {{"SSB", "1.60800000000000E+01", 8}, {"SSW", "1.80000000000000E+01", 9}, {"F", "2.01000000000000E+02", 9}},
         "as SmLs04."},
        {"SmLs06", Family::Anova, 0, "Average",
         {{"SSB", "1.60080000000000E+02", 8}, {"SSW", "1.80000000000000E+02", 9}, {"F", "2.00100000000000E+03", 9}},
         "as SmLs04."},
        {"SmLs07", Family::Anova, 0, "Higher",
         {{"SSB", "1.68000000000000E+00", 3}, {"SSW", "1.80000000000000E+00", 3}, {"F", "2.10000000000000E+01", 3}},
         "values near 1e12 + 0.4 are stored up to 6e-5 away, the fourth digit of their deviations (about "
         "0.1): no sum of squares can keep more than about 4 digits."},
        {"SmLs08", Family::Anova, 0, "Higher",
         {{"SSB", "1.60800000000000E+01", 3}, {"SSW", "1.80000000000000E+01", 3}, {"F", "2.01000000000000E+02", 3}},
         "as SmLs07."},
        {"SmLs09", Family::Anova, 0, "Higher",
         {{"SSB", "1.60080000000000E+02", 0}, {"SSW", "1.80000000000000E+02", 0}, {"F", "2.00100000000000E+03", 0}},
         "as SmLs07, and each group's 2001 values add up near 2e15, where doubles are 0.25 apart: the "
         "plain sums behind the means round at every addition, the group means come out up to 0.03 off, "
         "and the sums of squares about them keep about 1 digit."},
        {"AtmWtAg", Family::Anova, 0, "Average",
         {{"SSB", "3.63834187500000E-09", 9}, {"SSW", "1.04951729166667E-08", 9}, {"F", "1.59467335677930E+01", 9}},
         "atomic weights near 107.868 whose deviations are about 1e-5 are stored up to 7e-15 away: about "
         "10 digits of the deviations remain."},
        {"Norris", Family::Linear, 1, "Lower",
         {{"B0", "-0.262323073774029", 11},
          {"B1", "1.00211681802045", 14},
          {"residual SD", "0.884796396144373", 12},
          {"R2", "0.999993745883712", 14}},
         ""},
        {"Pontius", Family::Polynomial, 2, "Lower",
         {{"B0", "0.673565789473684E-03", 11},
          {"B1", "0.732059160401003E-06", 13},
          {"B2", "-0.316081871345029E-14", 11},
          {"residual SD", "0.205177424076185E-03", 12},
          {"R2", "0.999999900178537", 14}},
         ""},
        {"Filip", Family::Polynomial, 10, "Higher",
         {{"B0", "-1467.48961422980", 0},
          {"B1", "-2772.17959193342", 0},
          {"B2", "-2316.37108160893", 0},
          {"B3", "-1127.97394098372", 0},
          {"B4", "-354.478233703349", 0},
          {"B5", "-75.1242017393757", 0},
          {"B6", "-10.8753180355343", 0},
          {"B7", "-1.06221498588947", 0},
          {"B8", "-0.670191154593408E-01", 0},
          {"B9", "-0.246781078275479E-02", 0},
          {"B10", "-0.402962525080404E-04", 0},
          {"residual SD", "0.334801051324544E-02", 0},
          {"R2", "0.996727416185620", 0}},
         "the normal matrix of a degree-10 polynomial in x between -9 and -3 has a condition number near "
         "3e19 even with its rows and columns scaled, beyond the 1e16 of double precision: no digit of the "
         "coefficients survives the inversion, and R fitting comes out at -31.7."},
        {"Longley", Family::Multiple, 0, "Higher",
         {{"B0", "-3482258.63459582", 9},
          {"B1", "15.0618722713733", 7},
          {"B2", "-0.358191792925910E-01", 7},
          {"B3", "-2.02022980381683", 8},
          {"B4", "-1.03322686717359", 9},
          {"B5", "-0.511041056535807E-01", 7},
          {"B6", "1829.15146461355", 9},
          {"residual SD", "304.854073561965", 10},
          {"R2", "0.995479004577296", 12}},
         "the normal equations square the condition of Longley's nearly collinear columns: their matrix, "
         "scaled, has a condition number near 1.9e9, and about 7 of the 16 digits are lost."},
        {"Wampler1", Family::Polynomial, 5, "Higher",
         quinticOfOnes({"residual SD", "0.000000000000000", 3}, {"R2", "1.00000000000000", 14}),
         "the normal matrix of x = 0 ... 20 up to x^10 has a condition number near 5e6 scaled (4e13 as it "
         "stands); the inversion without pivoting loses up to 8 digits, on the coefficients of x^2 and "
         "x^4. The certified residual SD is 0, so its figure counts absolute digits of the residual left."},
        {"Wampler2", Family::Polynomial, 5, "Higher",
         {{"B0", "1.00000000000000", 10},
          {"B1", "0.100000000000000", 9},
          {"B2", "0.100000000000000E-01", 8},
          {"B3", "0.100000000000000E-02", 9},
          {"B4", "0.100000000000000E-03", 8},
          {"B5", "0.100000000000000E-04", 9},
          {"residual SD", "0.000000000000000", 7},
          {"R2", "1.00000000000000", 14}},
         "the normal matrix of Wampler1; the certified residual SD is 0, so its figure counts absolute digits."},
        {"Wampler3", Family::Polynomial, 5, "Higher",
         quinticOfOnes({"residual SD", "2360.14502379268", 13}, {"R2", "0.999995559025820", 14}),
         "the normal matrix of Wampler1, with noise added to y: the same digits are lost."},
        {"Wampler4", Family::Polynomial, 5, "Higher",
         quinticOfOnes({"residual SD", "236014.502379268", 14}, {"R2", "0.957478440825662", 14}),
         "the normal matrix of Wampler1, with 100 times the noise of Wampler3."},
        {"Wampler5", Family::Polynomial, 5, "Higher",
         quinticOfOnes({"residual SD", "23601450.2379268", 14}, {"R2", "0.224668921574940E-02", 12}),
         "the normal matrix of Wampler1, with 10000 times the noise of Wampler3."},
    };
    return datasets;
}

namespace {

// Returns the window name given after --analysis. It returns the empty string only for a value
// outside the five families.
const char* analysisOf(Family family)
{
    switch (family) {
    case Family::Univariate: return "Descriptive statistics";
    case Family::Anova: return "ANOVA Test";
    case Family::Linear: return "Regression Linear";
    case Family::Polynomial: return "Regression Polynomial";
    case Family::Multiple: return "Regression Multiple Linear";
    }
    return "";
}

// The steps after the table is open: the columns ticked or picked as the
// tables name them (y, x, x1 ... x6, g1 ... gk), then "Calcola".
std::vector<std::string> windowSteps(const Dataset& d, const StringGrid& table)
{
    // Runs after the table is open, so the headers read here are those of the loaded file. tick
    // adds one "--set ListaColonne=header" pair for each matching column, in column order.
    std::vector<std::string> steps{"--analysis", analysisOf(d.family)};
    const auto tick = [&](bool (*wanted)(const std::string&)) {
        for (int c = 0; c < table.columnCount(); ++c)
            if (wanted(table.header(c))) steps.insert(steps.end(), {"--set", "ListaColonne=" + table.header(c)});
    };
    // Univariate ticks only y, and ANOVA ticks every column. Polynomial sets the degree and then
    // falls through to pick x and y as Linear does. For Pontius this gives --analysis "Regression
    // Polynomial" --set Grado_TXT=2 --set Colonna_X_LST=x --set Colonna_Y_LST=y --click
    // Analisi_IMG.
    switch (d.family) {
    case Family::Univariate: tick([](const std::string& h) { return h == "y"; }); break;
    case Family::Anova: tick([](const std::string&) { return true; }); break;
    case Family::Polynomial: steps.insert(steps.end(), {"--set", "Grado_TXT=" + std::to_string(d.degree)}); [[fallthrough]];
    case Family::Linear: steps.insert(steps.end(), {"--set", "Colonna_X_LST=x", "--set", "Colonna_Y_LST=y"}); break;
    // Multiple regression picks y as the response and ticks every other column as a regressor.
    case Family::Multiple:
        steps.insert(steps.end(), {"--set", "Colonna_Y_LST=y"});
        tick([](const std::string& h) { return h != "y"; });
        break;
    }
    // The click must come last, after every choice is set.
    steps.insert(steps.end(), {"--click", "Analisi_IMG"});
    return steps;
}

std::string noLabel(const std::string& label) { return "The result table shows no \"" + label + "\""; }

// The value under a label, in a column of labels and values.
std::string below(const StringGrid& g, const std::string& label)
{
    // The loop stops one row early so that the row below always exists. The first matching label
    // wins, and a label found only in the last row counts as absent and throws.
    for (int r = 0; r + 1 < g.rowCount(); ++r)
        if (g.cellText(0, r) == label) return g.cellText(0, r + 1);
    throw std::runtime_error(noLabel(label));
}

// The value beside a label of the first column.
std::string beside(const StringGrid& g, const std::string& label)
{
    // Matches only in the first column, and needs a second column to read from. Otherwise it
    // throws the same message as below.
    for (int r = 0; r < g.rowCount(); ++r)
        if (g.cellText(0, r) == label && g.columnCount() > 1) return g.cellText(1, r);
    throw std::runtime_error(noLabel(label));
}

// The label of a coefficient Bq in each regression's result table.
std::string coefficientLabel(Family family, int q)
{
    // Linear maps B0 to "A intercepts" and B1 to "B angular coefficient". Polynomial maps q to a
    // letter: B0 gives "A" and B10 gives "K". Multiple uses NIST's own B0, B1 ... names.
    switch (family) {
    case Family::Linear: return q == 0 ? "A intercepts" : "B angular coefficient";
    case Family::Polynomial: return std::string(1, static_cast<char>('A' + q));
    default: return "B" + std::to_string(q);
    }
}

// Only coefficient entries have a quantity beginning with 'B'. For example, Longley gives 7 (B0
// ... B6), and Norris gives 2.
int coefficientCount(const Dataset& d)
{
    return static_cast<int>(std::count_if(d.certified.begin(), d.certified.end(),
                                          [](const Certified& c) { return c.quantity[0] == 'B'; }));
}

// The text the window shows for a certified quantity. The residual standard
// deviation is not shown; it follows from RSS and the count: sqrt(RSS / (n - p)).
std::string shownText(const Dataset& d, const StringGrid& g, const std::string& quantity, char separator)
{
    // Univariate values sit in the row below their label. "mean" reads under "Average", and any
    // other quantity reads under "Sta.Dev.".
    if (d.family == Family::Univariate) return below(g, quantity == "mean" ? "Average" : "Sta.Dev.");
    if (d.family == Family::Anova) {
        if (quantity == "SSB") return beside(g, "SSB - Sum of Squares Between");
        if (quantity == "SSW") return beside(g, "SSW - Sum of Squares Within Groups");
        // Any ANOVA quantity other than SSB and SSW is F, which the window labels "T".
        return beside(g, "T");
    }
    if (quantity == "R2") return beside(g, "R fitting");
    if (quantity == "residual SD") {
        // RSS and Count are read with the menu's decimal separator. The result is written back
        // with the same separator, because scoreDataset parses it that way. For example, RSS 8
        // with Count 10 and 2 coefficients gives sqrt(8 / 8) = 1.
        const double rss = StrToFloat(beside(g, "RSS Residual Sum of Squares"), separator);
        const int n = StrToInt(beside(g, "Count"));
        return FloatToStr(std::sqrt(rss / (n - coefficientCount(d))), separator);
    }
    // A quantity such as "B3" yields q = 3 from the text after its first letter.
    return beside(g, coefficientLabel(d.family, StrToInt(quantity.substr(1))));
}

DatasetScores scoreDataset(const Dataset& d, const std::string& dataDir)
{
    // The record starts with no failure and no scores.
    DatasetScores out{&d, {}, {}};
    std::ostringstream messages;
    // Everything the platform would show as a message is collected in this stream. The check after
    // the steps relies on that.
    batch::BatchPlatform platform(messages, nullptr);
    Application app(platform);
    TMenuGEN& menu = app.menu();
    batch::BatchRunner runner(platform, menu, app.windows());
    try {
        runner.perform({batch::Step::Kind::Open, dataDir + "/" + d.name + ".tsv", {}});
        // Opening shows a reminder once. Without clearing it here, the empty-message check would
        // treat every run as failed.
        messages.str({});  // the reminder "Apri dati" shows once
        // The steps are built from the table already opened and parsed as command-line arguments,
        // then performed in order.
        for (const batch::Step& step : batch::parseArguments(windowSteps(d, menu.Tabella_TXT))) runner.perform(step);
        // A finished run shows no message; any message means no results.
        if (!messages.str().empty()) throw std::runtime_error(batch::oneLine(messages.str()));
        // The cast to a reference throws std::bad_cast when the control is not a GridBox. That
        // error lands in the catch below as a failure.
        const auto& results = dynamic_cast<const GridBox&>(*runner.current().find("Tabella_TXT"));
        for (const Certified& c : d.certified) {
            // Shown texts use the menu's decimal separator, while certified values always use '.'.
            Score s{&c, shownText(d, results, c.quantity, menu.DecimalSeparator)};
            s.correctDigits =
                stats::logRelativeError(StrToFloat(s.shown, menu.DecimalSeparator), StrToFloat(c.value, '.'));
            out.scores.push_back(std::move(s));
        }
    } catch (const std::exception& e) {
        // The partial scores are dropped, so each record holds either every score or a failure,
        // never both.
        out.failure = e.what();
        out.scores.clear();
    }
    return out;
}

// Keeps one decimal. For example, 13.96 becomes "14.0" and 8.04 becomes "8.0".
std::string digits(double lre)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", lre);
    return text;
}

// The order of families sets both the order of the summary rows and the order of the per-family
// sections.
struct FamilyText {
    Family family;
    const char* title;
    const char* window;
};
constexpr FamilyText families[] = {
    {Family::Univariate, "Univariate summary statistics", "Descriptive statistics (\"Average\", \"Sta.Dev.\")"},
    {Family::Anova, "One-way analysis of variance", "ANOVA Test (\"SSB\", \"SSW\", F as \"T\")"},
    {Family::Linear, "Linear regression", "Regression Linear"},
    {Family::Polynomial, "Polynomial regression", "Regression Polynomial (degree 2, 5 or 10)"},
    {Family::Multiple, "Multiple linear regression", "Regression Multiple Linear"},
};

// The score with the fewest digits; none when the run failed.
const Score* lowest(const DatasetScores& r)
{
    // Ties keep the first score of the dataset's list. An empty score list (a failed run) gives
    // end, and so a null result.
    const auto worst = std::min_element(r.scores.begin(), r.scores.end(), [](const Score& a, const Score& b) {
        return a.correctDigits < b.correctDigits;
    });
    return worst == r.scores.end() ? nullptr : &*worst;
}

}  // namespace

std::vector<DatasetScores> scoreNistDatasets(const std::string& dataDir)
{
    std::vector<DatasetScores> out;
    // One record per dataset, in the order of nistDatasets.
    for (const Dataset& d : nistDatasets()) out.push_back(scoreDataset(d, dataDir));
    return out;
}

std::string accuracyReport(const std::vector<DatasetScores>& results)
{
    std::ostringstream md;
    md << "# Accuracy against the NIST reference datasets\n\n"
          "Velmora's figures on NIST's Statistical Reference Datasets (StRD), as the program itself produces\n"
          "them: `make accuracy` writes this page, and the test suite fails when the page differs from what\n"
          "the program computes now.\n\n"
          "Each table (`test/accuracy/nist/`) is opened with \"Apri dati\" and run through the window a user\n"
          "would choose, by its controls, up to \"Calcola\". The score of a certified value is its LRE, the\n"
          "number of correct significant digits, -log10(|shown - certified| / |certified|) (against a\n"
          "certified 0, -log10(|shown|)), of the value the result table shows with its 15 significant\n"
          "digits; it is capped at 15, the digits the certified values carry, and 0 means no correct digit.\n"
          "The windows show no residual standard deviation: it is computed here as sqrt(RSS / (n - p)) from\n"
          "the RSS and Count they show, p being the number of coefficients. R2 is \"R fitting\". The floor is\n"
          "what the test requires of each figure: the whole digits reached, less one; \"-\" where none is.\n\n"
          "## Summary\n\n"
          "| Family | Window | Lowest LRE | Below 9 digits |\n"
          "|---|---|---|---|\n";
    for (const FamilyText& f : families) {
        // The low mark starts at the cap and moves only on a strictly lower figure, so ties name
        // the dataset that comes first. A failed dataset counts as 0 digits and is named with
        // "(failed)".
        double low = stats::maxCorrectDigits;
        std::string where, below9;
        for (const DatasetScores& r : results) {
            if (r.dataset->family != f.family) continue;
            const Score* worst = lowest(r);
            const double reached = worst ? worst->correctDigits : 0.0;
            if (reached < low) {
                low = reached;
                where = std::string(r.dataset->name) + (worst ? std::string(" ") + worst->certified->quantity : " (failed)");
            }
            // Any dataset whose worst figure is under 9 is listed, a failed one always. The list
            // is comma-separated, and "none" replaces an empty list.
            if (reached < 9) below9 += (below9.empty() ? "" : ", ") + std::string(r.dataset->name);
        }
        md << "| " << f.title << " | " << f.window << " | " << digits(low) << " (" << where << ") | "
           << (below9.empty() ? "none" : below9) << " |\n";
    }

    md << "\n## Why some figures are low\n\n"
          "The windows compute as the program always has: means as sums divided by the count, sums of\n"
          "squares about those means, regressions through the normal equations inverted by Gauss-Jordan\n"
          "without pivoting. Where that loses digits, the figures say so. A condition number below is\n"
          "the 2-norm one (largest over smallest eigenvalue); \"scaled\" means the matrix with its rows\n"
          "and columns divided so that its diagonal holds ones. Where the data leave no digit to keep\n"
          "or only one (Filip, SmLs09), the test asserts no floor: the page shows the figures all the same.\n\n";
    for (const DatasetScores& r : results) {
        // *note is '\0' for an empty note, so only datasets with something to explain get a line.
        // Failures follow, also in dataset order.
        if (*r.dataset->note) md << "- " << r.dataset->name << ": " << r.dataset->note << "\n";
        if (!r.failure.empty()) md << "- " << r.dataset->name << " failed: " << r.failure << "\n";
    }

    for (const FamilyText& f : families) {
        md << "\n## " << f.title << ": " << f.window << "\n\n"
           << "| Dataset | Difficulty | Quantity | Certified | Shown | LRE | Floor |\n"
              "|---|---|---|---|---|---|---|\n";
        for (const DatasetScores& r : results) {
            if (r.dataset->family != f.family) continue;
            // A failed dataset has no scores, so this single row with LRE 0.0 is all its table
            // shows.
            if (!r.failure.empty())
                md << "| " << r.dataset->name << " | " << r.dataset->difficulty << " | failed: " << r.failure
                   << " | | | 0.0 | |\n";
            for (const Score& s : r.scores) {
                const Certified& c = *s.certified;
                md << "| " << r.dataset->name << " | " << r.dataset->difficulty << " | " << c.quantity << " | " << c.value
                   << " | " << s.shown << " | " << digits(s.correctDigits) << " | "
                   << (c.floor > 0 ? std::to_string(c.floor) : "-") << " |\n";
            }
        }
    }

    md << "\n## Not scored\n\n"
          "- NoInt1, NoInt2: regressions through the origin; every regression window fits an intercept.\n"
          "- The lag-1 autocorrelation of the univariate sets: the Autocorrelation window divides its lag\n"
          "  sums differently from NIST's coefficient, so it shows another quantity.\n"
          "- The standard deviations of the estimates and the ANOVA tables of the regressions: no window\n"
          "  shows them.\n";
    return md.str();
}

}  // namespace velmora::accuracy
