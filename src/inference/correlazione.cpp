/*
 * Computes Pearson's correlation for two chosen columns of the data table, or Spearman's as
 * Pearson's taken over average ranks, and shows the figures with a verdict in words. pearson()
 * makes two passes, first for the means and then for the centred sums, and derives r, both sample
 * deviations and the covariance from those same three sums. averageRanks() supplies ranks that
 * give ties a shared value, and correlationVerdict() maps r to one of four bands. The window's
 * click handler reads the pair of columns, runs one of the two paths and lays out the result grid.
 */
#include "inference/correlazione.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "controls/fpcheck.h"
#include "table/numbers.h"

namespace velmora {

// r divides by the product of the square roots of the sums, so n cancels out of it, while the
// deviations and the covariance divide by n - 1. No size is tested up front: with n below 2 or
// with a constant series, the divisions yield non-finite values before section.check() runs.
PearsonFigures pearson(const double* a, const double* b, int n)
{
    PearsonFigures p;
    fp::Section section;
    double sumA = 0, sumB = 0;
    for (int i = 0; i < n; ++i) {
        sumA += a[i];
        sumB += b[i];
    }
    p.meanA = sumA / n;
    p.meanB = sumB / n;
    double sab = 0, saa = 0, sbb = 0;
    for (int i = 0; i < n; ++i) {
        const double da = a[i] - p.meanA, db = b[i] - p.meanB;
        sab += da * db;
        saa += da * da;
        sbb += db * db;
    }
    p.r = sab / (std::sqrt(saa) * std::sqrt(sbb));
    p.standardDeviationA = std::sqrt(saa / (n - 1));
    p.standardDeviationB = std::sqrt(sbb / (n - 1));
    p.covariance = sab / (n - 1);
    section.check();
    return p;
}

// Sorts indices by value, then walks runs of equal values and gives each member of a run the mean
// of the 1-based positions the run covers. Example: {5, 3, 5, 1} sorts to indices 3, 1, 0, 2; the
// runs give 1, 2 and (3 + 4) / 2 = 3.5, so the result is {3.5, 2, 3.5, 1}. A negative n gives an
// empty vector.
std::vector<double> averageRanks(const double* values, int n)
{
    std::vector<int> order(static_cast<std::size_t>(std::max(n, 0)));
    std::iota(order.begin(), order.end(), 0);
    // std::sort is not stable, so tied indices can land in any order inside their run; that is
    // harmless because every member of a run gets the same rank.
    std::sort(order.begin(), order.end(), [values](int x, int y) { return values[x] < values[y]; });
    std::vector<double> ranks(order.size());
    for (std::size_t first = 0; first < order.size();) {
        std::size_t last = first + 1;  // one past the run of equal values
        while (last < order.size() && values[order[last]] == values[order[first]]) ++last;
        // The run takes the ranks first + 1 .. last; each gets their mean.
        const double rank = (static_cast<double>(first + 1) + static_cast<double>(last)) / 2;
        for (std::size_t i = first; i < last; ++i) ranks[order[i]] = rank;
        first = last;
    }
    return ranks;
}

// The bands are symmetric in sign. Example: r = 0.1 gives "Nessuna", r = -0.1 falls out of the
// first band into "Scarsa", and both 0.8 and -0.8 give "Ottima".
const char* correlationVerdict(double r)
{
    // Each band is open towards -1 and closed towards +1.
    auto within = [r](double bound) { return -bound < r && r <= bound; };
    if (within(0.1)) return "Nessuna correlazione tra le serie";
    if (within(0.5)) return "Scarsa correlazione tra le serie";
    if (within(0.7)) return "Buona correlazione tra le serie";
    return "Ottima correlazione tra le serie";
}

TCorrelazione::TCorrelazione(TMenuGEN& menu_) : AnalysisWindow(menu_, "TCorrelazione", "Correlazione", 640, 480)
{
    Analisi_IMG.onClick = [this] { Analisi_IMGClick(); };
    Descrizione_LAB.color = colors::orange;
    Descrizione_LAB.wordWrap = true;
    TipoAnalisi_LST.add("Pearson");
    TipoAnalisi_LST.add("Spearman");
    TipoAnalisi_LST.itemIndex = 0;
    declareStandardCommands(false);
    declare(TipoAnalisi_LST);
    declare(Descrizione_LAB);
    declare(ListaColonne);
    declare(Tabella_TXT);
}

void TCorrelazione::Analisi_IMGClick()
{
    beginRun();
    const std::vector<int> columns = pairToCompare();
    if (columns.empty()) return;
    // The box is brought to the separator like everywhere else, but this
    // window shows its figures unrounded.
    digitCount();
    const int n = menu.Tabella_TXT.rowCount();
    Valori.resize(n, 2);
    for (int r = 0; r < n; ++r)
        for (int k = 0; k < 2; ++k) Valori(r, k) = StrToFloat(menu.Tabella_TXT.cell(columns[k], r), menu.DecimalSeparator);

    // The method is chosen by the entry's text, so the list item must keep exactly the spelling
    // "Spearman" given in the constructor.
    const bool spearman = TipoAnalisi_LST.selectedText() == "Spearman";
    std::vector<double> ranks[2];
    if (spearman) {
        for (int k = 0; k < 2; ++k) ranks[k] = averageRanks(Valori.column(k), n);
    }
    const PearsonFigures p = spearman ? pearson(ranks[0].data(), ranks[1].data(), n)
                                      : pearson(Valori.column(0), Valori.column(1), n);

    const std::string& x = menu.Tabella_TXT.header(columns[0]);
    const std::string& y = menu.Tabella_TXT.header(columns[1]);
    StringGrid table;
    // The seven label rows come first; for Spearman, an empty row, a header row and then one row
    // per data row follow, so n = 4 gives 13 rows.
    TMenuGEN::PulisciTabella(spearman ? n + 9 : 7, 2, table, true);
    table.setHeader(0, "Parameter");
    table.setHeader(1, "Value");
    table.setWidth(0, 160);
    table.setWidth(1, 300);
    writeLabelsBeside(table, 0, 0,
                      {
                          {"Average(" + x + ")", FloatToStr(p.meanA)},
                          {"Average(" + y + ")", FloatToStr(p.meanB)},
                          {"StdDev(" + x + ")", FloatToStr(p.standardDeviationA)},
                          {"StdDev(" + y + ")", FloatToStr(p.standardDeviationB)},
                          {"Covariance", FloatToStr(p.covariance)},
                          {spearman ? "Spearman" : "Pearson", FloatToStr(p.r)},
                          {"Verifica", correlationVerdict(p.r)},
                      });
    if (spearman) {
        // Row 7 stays empty.
        table.setCell(0, 8, "Rank(" + x + ")");
        table.setCell(1, 8, "Rank(" + y + ")");
        for (int k = 0; k < 2; ++k) {
            table.reserveText(k, static_cast<std::size_t>(n) * 8);
            for (int r = 0; r < n; ++r) table.setCell(k, 9 + r, FloatText(ranks[k][r], menu.DecimalSeparator));
        }
    }
    showResults(std::move(table));
}

}  // namespace velmora
