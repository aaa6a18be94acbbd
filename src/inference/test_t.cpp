/*
 * Runs Student's t test for two chosen columns under the assumption of equal variances. Each
 * column is summarised by describeTTestColumn(), which rejects fewer than two values, and
 * pooledT() combines the two summaries into the pooled standard error and the statistic T with 2n
 * - 2 degrees of freedom. The click handler reads the cells unrounded, stores each column's
 * figures in the window's per-column members, compares T with the critical value for those degrees
 * of freedom, and writes the per-column figures above and the test figures beside their labels
 * below.
 */
#include "inference/test_t.h"

#include <cmath>

#include "controls/failures.h"
#include "controls/fpcheck.h"
#include "inference/student_t_table.h"
#include "stats/moments.h"
#include "table/numbers.h"

namespace velmora {

// The size test runs before the section starts, so a one-row table fails with MathError instead of
// reaching the moments.
TTestFigures describeTTestColumn(const double* values, int n)
{
    // One value has no spread: its variance is 0 / 0.
    if (n < 2) throw MathError(msg::invalidOperation);
    fp::Section section;
    const stats::Moments m = stats::momentsOfSorted(values, n);
    section.check();
    return {m.mean, m.variance, m.standardDeviation, m.min, m.max};
}

// s is the square root of the pooled variance times (n1 + n2) / (n1 * n2), which equals 1/n1 +
// 1/n2. Example: n = 3 with variances 1 and 4 gives a pooled variance (2 + 8) / 4 = 2.5, times
// 6/9, so s ≈ 1.291; means 5 and 3 give T ≈ 1.549, with 4 degrees of freedom.
PooledT pooledT(const TTestFigures& first, const TTestFigures& second, int n)
{
    // Both samples come from the same rows, so they have the same size.
    const double n1 = n, n2 = n;
    PooledT p;
    p.degreesOfFreedom = 2 * n - 2;
    fp::Section section;
    p.s = std::sqrt(((n1 - 1) * first.variance + (n2 - 1) * second.variance) / (n1 + n2 - 2) *
                    ((n1 + n2) / (n1 * n2)));
    p.T = (first.average - second.average) / p.s;
    section.check();
    return p;
}

TTestT::TTestT(TMenuGEN& menu_)
    : AnalysisWindow(menu_, "TTestT", "T Test assumendo la varianza uguale", 640, 480)
{
    Analisi_IMG.onClick = [this] { Analisi_IMGClick(); };
    Descrizione_LAB.color = colors::orange;
    Descrizione_LAB.wordWrap = true;
    declareStandardCommands(false);
    declare(Descrizione_LAB);
    declare(ListaColonne);
    declare(Tabella_TXT);
}

void TTestT::Analisi_IMGClick()
{
    beginRun();
    const std::vector<int> columns = pairToCompare();
    if (columns.empty()) return;
    const int digits = digitCount();
    const int n = menu.Tabella_TXT.rowCount();

    // The inputs are never rounded; the option rounds only what is shown.
    Valori.resize(n, 2);
    for (int r = 0; r < n; ++r)
        for (int k = 0; k < 2; ++k) Valori(r, k) = StrToFloat(menu.Tabella_TXT.cell(columns[k], r), menu.DecimalSeparator);

    // Both columns are described before any member is written, so a column that is too short
    // leaves Medie and the other arrays as they were after the last run.
    const TTestFigures figures[2] = {describeTTestColumn(Valori.column(0), n), describeTTestColumn(Valori.column(1), n)};
    for (int k = 0; k < 2; ++k) {
        Medie[k] = figures[k].average;
        Varianze[k] = figures[k].variance;
        DeviazioniStandard[k] = figures[k].standardDeviation;
        Min[k] = figures[k].min;
        Max[k] = figures[k].max;
    }
    const PooledT t = pooledT(figures[0], figures[1], n);
    const double L = criticalValue(t.degreesOfFreedom);
    const bool alike = groupsAlike(t.T, L);

    StringGrid table;
    // Eighteen rows: six pairs above each column take rows 0 to 11, row 12 is blank, and the five
    // test rows fill rows 13 to 17.
    TMenuGEN::PulisciTabella(18, 2, table, true);
    table.setWidth(0, 160);
    table.setWidth(1, 300);
    for (int k = 0; k < 2; ++k) {
        table.setHeader(k, menu.Tabella_TXT.header(columns[k]));
        writeLabelsAbove(table, k, 0,
                         {
                             {"Average", formatValue(Medie[k], digits)},
                             {"Variance", formatValue(Varianze[k], digits)},
                             {"Sta.Dev.", formatValue(DeviazioniStandard[k], digits)},
                             {"Min", formatValue(Min[k], digits)},
                             {"Max", formatValue(Max[k], digits)},
                             {"Count", IntToStr(n)},
                         });
    }
    // Row 12 stays empty. A literal comma between the bounds, whatever the
    // decimal separator.
    writeLabelsBeside(table, 0, 13,
                      {
                          {"T", formatValue(t.T, digits)},
                          {"Degr.Freedom", IntToStr(t.degreesOfFreedom)},
                          {"Limiti", "[-" + FloatToStr(L) + "," + FloatToStr(L) + "]"},
                          {alike ? "-L<T<+L" : "T<>L", alike ? "i gruppi sono simili" : "i gruppi NON sono simili"},
                          {"Controllare", "=DISTRIB.T.2T(" + FloatToStr(t.T) + ";" + IntToStr(t.degreesOfFreedom) +
                                              ")<=0,05 : Differenza significativa fra le medie"},
                      });
    showResults(std::move(table));
}

}  // namespace velmora
