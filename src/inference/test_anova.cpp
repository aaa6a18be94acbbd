/*
 * Runs a one-way analysis of variance over the chosen columns, treating each column as one group
 * and every group as having the same number of rows. oneWayAnova() makes one pass per group for
 * its mean and its sum of squared deviations, then a second pass over all values around the grand
 * mean, and from these it derives the between-groups sum, the degrees of freedom and the F ratio.
 * The click handler reads the cells unrounded, keeps the per-group means and sums in the window's
 * members, and compares F with the 95% critical value to pick a verdict. The results grid shows
 * per-group figures above and the totals beside their labels below.
 */
#include "inference/test_anova.h"

#include "controls/fpcheck.h"
#include "inference/f_table.h"
#include "table/numbers.h"

namespace velmora {

// Example: groups {1, 3} and {5, 7} give means 2 and 6, sums of squares 2 and 2, so SSW = 4; G = 4
// and TSS = 9 + 1 + 1 + 9 = 20, so SSB = 16; dfB = 1 and dfW = 2, so F = 16 / (4 / 2) = 8.
AnovaFigures oneWayAnova(const ValoriArray& values)
{
    const int n = values.rows();
    const int k = values.columns();
    AnovaFigures a;
    a.means.resize(k);
    a.sumsOfSquares.resize(k);
    fp::Section section;
    double total = 0;
    for (int j = 0; j < k; ++j) {
        const double* v = values.column(j);
        double sum = 0;
        for (int r = 0; r < n; ++r) sum += v[r];
        total += sum;
        a.means[j] = sum / n;
        double squares = 0;
        for (int r = 0; r < n; ++r) {
            const double d = v[r] - a.means[j];
            squares += d * d;
        }
        a.sumsOfSquares[j] = squares;
        a.SSW += squares;
    }
    // The grand mean divides by k * n, which is valid only because every group has exactly n
    // values.
    a.G = total / (static_cast<double>(k) * n);
    for (int j = 0; j < k; ++j) {
        const double* v = values.column(j);
        for (int r = 0; r < n; ++r) {
            const double d = v[r] - a.G;
            a.TSS += d * d;
        }
    }
    // A difference: equal means may leave it a hair below zero.
    a.SSB = a.TSS - a.SSW;
    a.dfB = k - 1;
    a.dfW = n * k - k;
    // With a single column dfB is 0, and with a single row dfW is 0; both divisions happen before
    // section.check().
    a.F = (a.SSB / a.dfB) / (a.SSW / a.dfW);
    section.check();
    return a;
}

TTestANOVA::TTestANOVA(TMenuGEN& menu_) : AnalysisWindow(menu_, "TTestANOVA", "Analisi della Varianza", 800, 480)
{
    Analisi_IMG.onClick = [this] { Analisi_IMGClick(); };
    Descrizione_LAB.color = colors::orange;
    Descrizione_LAB.wordWrap = true;
    declareStandardCommands(false);
    declare(Descrizione_LAB);
    declare(ListaColonne);
    declare(Tabella_TXT);
}

void TTestANOVA::Analisi_IMGClick()
{
    beginRun();
    const std::vector<int> columns = columnsToCompare();
    if (columns.empty()) return;
    const int digits = digitCount();
    const int n = menu.Tabella_TXT.rowCount();
    const int k = static_cast<int>(columns.size());

    // The inputs are never rounded; the option rounds only what is shown.
    Valori.resize(n, k);
    for (int r = 0; r < n; ++r)
        for (int j = 0; j < k; ++j) Valori(r, j) = StrToFloat(menu.Tabella_TXT.cell(columns[j], r), menu.DecimalSeparator);

    const AnovaFigures a = oneWayAnova(Valori);
    Medie = a.means;
    // These hold sums of squared deviations, not divided by any count, even though the grid labels
    // them "Sum.Variance".
    VarianzeTotaliLocali = a.sumsOfSquares;
    const double F95 = criticalF95(a.dfB, a.dfW);
    const bool equal = groupsEqual(a.F, F95);

    StringGrid table;
    // Sixteen rows: the three label and value pairs above each column take rows 0 to 5, row 6 is
    // blank, and the nine totals fill rows 7 to 15.
    TMenuGEN::PulisciTabella(16, k, table, true);
    for (int j = 0; j < k; ++j) {
        table.setHeader(j, menu.Tabella_TXT.header(columns[j]));
        table.setWidth(j, 160);
        writeLabelsAbove(table, j, 0,
                         {
                             {"Average", formatValue(Medie[j], digits)},
                             {"Sum.Variance", formatValue(VarianzeTotaliLocali[j], digits)},
                             {"Count", IntToStr(n)},
                         });
    }
    const char* verdict =
        equal ? "Risulta valida l'ipotesi nulla che prevedeva l'assenza di effetti e si afferma che i gruppi sono "
                "uguali tra loro."
              : "Si rigetta l'ipotesi nulla che prevedeva l'assenza di effetti e si afferma che molto probabilmente "
                "almeno uno dei gruppi è diverso dagli altri. Forse tutti i gruppi sono diversi uno dall'altro, forse "
                "solo uno di loro.";
    // Row 6 stays empty; the first two columns widen for the labels and
    // the verdict below it.
    table.setWidth(0, 240);
    table.setWidth(1, 300);
    writeLabelsBeside(table, 0, 7,
                      {
                          {"SSW - Sum of Squares Within Groups", formatValue(a.SSW, digits)},
                          {"Total Average", formatValue(a.G, digits)},
                          {"TSS - Total Sum of Squares", formatValue(a.TSS, digits)},
                          {"SSB - Sum of Squares Between", formatValue(a.SSB, digits)},
                          {"SSB.Degr.Freedom", IntToStr(a.dfB)},
                          {"SSW.Degr.Freedom", IntToStr(a.dfW)},
                          {"T", formatValue(a.F, digits)},
                          {"F(95%) - Fisher-Snedecor", formatValue(F95, digits)},
                          {equal ? "T < F" : "T > F", verdict},
                      });
    showResults(std::move(table));
}

}  // namespace velmora
