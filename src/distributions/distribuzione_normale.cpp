/*
 * Normal-distribution window. Analisi adds skewness, kurtosis and three verdict lines to the
 * shared measures. Drawing lays an 81-point normal curve, built from the kept mean and variance,
 * over the column's occurrence groups. The groups are scaled so that the most frequent one meets
 * the curve's peak, unless the groups near one standard deviation from the mean would then fall
 * clearly below the curve; in that case a user-given proportion factor sets the scale. drawing()
 * is shared by the chart and the export, so both show the same numbers.
 */
#include "distributions/distribuzione_normale.h"

#include <cmath>

#include "controls/failures.h"
#include "controls/fpcheck.h"
#include "stats/moments.h"
#include "table/numbers.h"

namespace velmora {

std::vector<NormalCurveRow> normalCurve(double mean, double variance, double standardDeviation)
{
    // A quiet not-a-number raises no flag on its way through.
    if (std::isnan(variance) || std::isnan(standardDeviation)) throw MathError(msg::invalidOperation);
    fp::Section section;
    std::vector<NormalCurveRow> rows;
    rows.reserve(81);
    double sum = 0.0;
    // Samples z from -4.0 to 4.0 in steps of 0.1 (81 rows) at x = mean + z times the standard
    // deviation; with mean 10 and deviation 2 the first row has z -4 and x 2.
    for (int i = -40; i <= 40; ++i) {
        const double z = i / 10.0;
        const double x = z * standardDeviation + mean;
        const double f = normalDensity(x, mean, variance);
        // F is a running sum of the sampled densities, not an integral; below it is divided by its
        // largest value, so the curve ends at 1 when the densities are positive.
        sum += f;
        rows.push_back({z, x, f, sum});
    }
    double largest = 0.0;
    for (const NormalCurveRow& r : rows) {
        if (r.F > largest) largest = r.F;
    }
    // All-zero densities leave F at 0 instead of dividing by zero.
    for (NormalCurveRow& r : rows) r.F = largest == 0.0 ? 0.0 : r.F / largest;
    section.check();
    return rows;
}

NearestGroup nearestGroup(const OccurrenceScan& scan, double target)
{
    NearestGroup nearest;
    for (const OccurrenceGroup& g : scan.groups) {
        const double d = std::fabs(g.value - target);
        // On a tie the earlier group stays, since only a strictly smaller distance replaces it; an
        // empty scan returns the default NearestGroup.
        if (d < nearest.distance) nearest = {g.count, d};
    }
    return nearest;
}

double normalOccurrenceScale(const OccurrenceScan& scan, double mean, double variance, double standardDeviation,
                             const std::function<double()>& proportionFactor)
{
    fp::Section section;
    const double atMean = normalDensity(mean, mean, variance);
    const double atPlus = normalDensity(mean + standardDeviation, mean, variance);
    const double atMinus = normalDensity(mean - standardDeviation, mean, variance);
    const NearestGroup plus = nearestGroup(scan, mean + standardDeviation);
    const NearestGroup minus = nearestGroup(scan, mean - standardDeviation);
    section.check();

    // By default the scale is the peak density over the largest count, which puts the most
    // frequent group at the curve's top.
    double peak = atMean;
    double denominator = scan.largestCount;
    // Without a group there is nothing to compare (and no largest count to
    // divide by).
    const bool tooLow = (plus.distance != 1e12 && plus.count * atMean / scan.largestCount < 0.97 * atPlus) ||
                        (minus.distance != 1e12 && minus.count * atMean / scan.largestCount < 0.97 * atMinus);
    // tooLow holds when, at the default scale, the group nearest mean+sd or mean-sd would sit
    // below 97% of the curve there. Example: a group of 2 with a largest count of 10 and a peak of
    // 0.2 is drawn at 0.04, which is under 0.97 times a density of 0.12.
    if (tooLow) {
        // The factor is read only here, so the box's text matters only when the default scale is
        // rejected.
        const double factor = proportionFactor();
        // The side whose nearest group lies closer to its target sets the scale, and equal
        // distances go to the plus side. That group is then drawn at the curve's height there
        // divided by the factor: a density of 0.24, a count of 3 and a factor of 1.2 give scale
        // 0.0667, so the group sits at 0.2.
        if (minus.distance < plus.distance) {
            denominator = factor * minus.count;
            peak = atMinus;
        } else {
            denominator = factor * plus.count;
            peak = atPlus;
        }
    }
    // A denominator that is zero or negative, from a zero factor or a largest count of 0, gives
    // scale 0 and puts every group at zero.
    const double scale = denominator > 0 ? peak / denominator : 0.0;
    section.check();
    return scale;
}

std::string medianVerdict(double mean, double median)
{
    // The tolerance is an absolute 0.1, whatever the data's scale: mean 5 and median 5.08 pass,
    // while a not-a-number median fails both comparisons and gets NO.
    return mean - 0.1 <= median && median <= mean + 0.1 ? "OK (Media=Mediana)" : "NO (Media<>Mediana)";
}

std::string skewnessVerdict(double skewness)
{
    // A not-a-number skewness leaves the verdict cell empty instead of judging it.
    if (std::isnan(skewness)) return {};
    return -2 <= skewness && skewness <= 2 ? "OK (Asimmetria)" : "NO (Asimmetria)";
}

std::string kurtosisVerdict(double kurtosis)
{
    if (std::isnan(kurtosis)) return {};
    // Exactly 0 counts as platykurtic, since only a positive value is called leptokurtic.
    return kurtosis > 0 ? "Leptocurtica (curva aguzza)" : "Platicurtica (curva piatta)";
}

TDistribuzioneNormale::TDistribuzioneNormale(TMenuGEN& menu_)
    : DistributionWindow(menu_, "TDistribuzioneNormale", "Distribuzione Normale", "Normal (Gaussian) distribution ",
                         1)
{
    FattoreProporzione_TXT.preferredWidth = 50;
    Analisi_IMG.onClick = [this] { Analisi_IMGClick(); };
    DisegnaDati_IMG.onClick = [this] { DisegnaDati_IMGClick(); };
    Esporta_Distribuzione_IMG.onClick = [this] { Esporta_Distribuzione_IMGClick(); };
    // Controls are declared in this order: the shared leading ones, then the proportion factor
    // box, then the drawing ones.
    declareLeadingControls();
    declare(FattoreProporzione_TXT);
    declareDrawingControls();
}

void TDistribuzioneNormale::Analisi_IMGClick()
{
    std::optional<Sample> sample = readAndDescribe();
    if (!sample) return;
    const int m = static_cast<int>(sample->columns.size());
    const DistributionParameters& p = sample->parameters;

    std::vector<double> skewness, kurtosis;
    for (int k = 0; k < m; ++k) {
        // Shape uses the mean and standard deviation just computed by readAndDescribe, over the
        // sorted values still held in menu.Valori.
        const stats::Shape shape = stats::shapeOfSorted(menu.Valori.column(k), sample->rows, p.Medie[k], p.DeviazioniStandard[k]);
        skewness.push_back(shape.skewness);
        kurtosis.push_back(shape.kurtosis);
    }

    StringGrid table = commonResultTable(*sample, 22);
    for (int k = 0; k < m; ++k) {
        // The two shape measures start at row 14, below the shared ones. The returned row is where
        // the four verdict lines go, and they fill out the 22 rows.
        const int row = writeLabelsAbove(table, k, 14,
                                         {{"Asymmetry", formatValue(skewness[k], sample->digits)},
                                          {"Kurtosis", formatValue(kurtosis[k], sample->digits)}});
        table.setCell(k, row, "- VERIFICA -");
        table.setCell(k, row + 1, medianVerdict(p.Medie[k], p.Mediana[k]));
        table.setCell(k, row + 2, skewnessVerdict(skewness[k]));
        table.setCell(k, row + 3, kurtosisVerdict(kurtosis[k]));
    }
    // p points into *sample, so it is not read after the sample is moved here.
    keepResults(std::move(*sample), std::move(table));
    Asimmetria = std::move(skewness);
    Curtosi = std::move(kurtosis);
}

TDistribuzioneNormale::Drawing TDistribuzioneNormale::drawing(int k)
{
    // The factor text is normalised before drawing, so a later read, if one happens, sees the
    // normalised text.
    normaliseDecimalText(FattoreProporzione_TXT);
    Drawing d;
    // Uses the members kept by the last Analisi, so k must index the columns of that run.
    d.curve = normalCurve(Medie[k], Varianze[k], DeviazioniStandard[k]);
    const OccurrenceScan scan = scanDrawnColumn(k);
    const double scale = normalOccurrenceScale(scan, Medie[k], Varianze[k], DeviazioniStandard[k],
                                               [this] { return readNumberBox(FattoreProporzione_TXT); });
    d.occurrences = scaledOccurrences(scan, scale);
    return d;
}

void TDistribuzioneNormale::DisegnaDati_IMGClick()
{
    const std::optional<int> k = drawnColumn();
    if (!k) return;
    const Drawing d = drawing(*k);

    startDrawing("Normal (Gaussian) distribution - ");
    for (const NormalCurveRow& row : d.curve) functionSeries().addXY(row.x, drawsDensity() ? row.f : row.F);
    addOccurrencePoints(d.occurrences);
}

void TDistribuzioneNormale::Esporta_Distribuzione_IMGClick()
{
    const std::optional<int> k = drawnColumn();
    if (!k) return;
    saveChartData(requiredRows, [&] {
        const Drawing d = drawing(*k);
        const auto groupFields = [&](const OccurrencePoint& p) { return FloatToStr(p.value) + '\t' + occurrenceFields(p); };
        // Curve and groups are written side by side with an empty column between them; row i holds
        // curve row i and, while groups remain, group i.
        std::vector<std::string> lines{"Z\tx\tf(x)\tF(x)\t\tx\tOccurrency\tOcc.f(x)\tOcc.F(x)"};
        const std::size_t groups = d.occurrences.size();
        for (std::size_t i = 0; i < d.curve.size(); ++i) {
            const NormalCurveRow& row = d.curve[i];
            std::string line = FloatToStr(row.z) + '\t' + FloatToStr(row.x) + '\t' + FloatToStr(row.f) + '\t' +
                               FloatToStr(row.F);
            if (i < groups) line += "\t\t" + groupFields(d.occurrences[i]);
            lines.push_back(std::move(line));
        }
        // Groups beyond the 81 curve rows go on extra lines. Their five leading tabs leave the
        // four curve fields and the separator empty, which keeps x under its header.
        for (std::size_t g = d.curve.size(); g < groups; ++g) lines.push_back("\t\t\t\t\t" + groupFields(d.occurrences[g]));
        return lines;
    });
}

}  // namespace velmora
