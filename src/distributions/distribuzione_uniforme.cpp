/*
 * Uniform-distribution window. Analisi adds the number of distinct values, and the equal
 * probability they share, to the shared measures. Drawing gives every distinct value the same f,
 * with F rising by that amount per group, and sets the drawn column's occurrence points against
 * them.
 */
#include "distributions/distribuzione_uniforme.h"

#include "controls/fpcheck.h"
#include "stats/moments.h"
#include "table/numbers.h"

namespace velmora {

int distinctValueCount(const double* sorted, int n)
{
    // Counts the changes along sorted data, so 1,1,2,5,5 gives 3 and no rows gives 0.
    int count = 0;
    double previous = -stats::extremeStart;
    for (int r = 0; r < n; ++r) {
        if (sorted[r] != previous) {
            ++count;
            previous = sorted[r];
        }
    }
    return count;
}

std::vector<DistinctValueRow> uniformRows(const OccurrenceScan& scan, double probability, int rows)
{
    std::vector<DistinctValueRow> out;
    out.reserve(scan.groups.size());
    double running = 0.0;
    for (const OccurrenceGroup& g : scan.groups) {
        // F climbs by the same probability at each group: with 4 groups at 0.25 it reads 0.25,
        // 0.5, 0.75 and 1.
        running += probability;
        // Occurrence heights are fractions of rows, not of the scan's total count.
        const OccurrencePoint point{g.value, g.count, static_cast<double>(g.count) / rows,
                                    static_cast<double>(g.runningCount) / rows};
        out.push_back({point, probability, running});
    }
    return out;
}

TDistribuzioneUniforme::TDistribuzioneUniforme(TMenuGEN& menu_)
    : DistinctValuesDistribution(menu_, "TDistribuzioneUniforme", "Distribuzione Uniforme", "Uniform distribution ",
                                 "Uniform distribution - ")
{
    declareLeadingControls();
    declareDrawingControls();
}

void TDistribuzioneUniforme::Analisi_IMGClick()
{
    std::optional<Sample> sample = readAndDescribe();
    if (!sample) return;
    const int m = static_cast<int>(sample->columns.size());

    std::vector<int> distinct(m);
    std::vector<double> probability(m);
    // A zero distinct count makes 1/0, and the check after the loop takes the run's fate from it.
    fp::Section section;
    for (int k = 0; k < m; ++k) {
        distinct[k] = distinctValueCount(menu.Valori.column(k), sample->rows);
        // Only a column of nothing but -1e12, the scan's start, counts no value.
        probability[k] = 1.0 / distinct[k];
    }
    section.check();

    StringGrid table = commonResultTable(*sample, 18);
    for (int k = 0; k < m; ++k) {
        // Rows 14 to 17 hold the two extra labels and their values below the shared measures,
        // filling the 18-row grid.
        table.setCell(k, 14, "CountOcc.");
        table.setCell(k, 15, IntToStr(distinct[k]));
        // Shown with all its digits, whatever the rounding option says.
        table.setCell(k, 16, "Probability");
        table.setCell(k, 17, FloatToStr(probability[k]));
    }
    // Stored before keepResults; distinctValueRows later reads Probabilita[k] from the last run.
    NumeroOccorrenze = std::move(distinct);
    Probabilita = std::move(probability);
    keepResults(std::move(*sample), std::move(table));
}

std::vector<DistinctValueRow> TDistribuzioneUniforme::distinctValueRows(int k)
{
    return uniformRows(scanDrawnColumn(k), Probabilita[k], drawnRows());
}

}  // namespace velmora
