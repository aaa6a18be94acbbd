#pragma once
// The frame of the simple regressions of one column Y on one column X: the
// pickers and "PROGRESSIVE", reading the pairs with the fault check per cell
// and an optional positivity rule, the paired sort, the sum pass with
// progress every 50 rows and stop, publishing the fit (table, chart, the fit
// kept for copy and export), and copy and export themselves. Each window
// adds its sums, coefficients, f(x), table rows and texts.
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "analysis/analysis_window.h"

namespace velmora {

// The pairs of ascending x that a chart draws: each x once, with the y of its
// first pair. A first x equal to the starting mark -1e12 is left out, and a
// comparison with not-a-number counts as different.
std::vector<std::pair<double, double>> distinctPoints(const double* x, const double* y, int n);

class SimpleRegressionWindow : public AnalysisWindow {
public:
    SimpleRegressionWindow(TMenuGEN& menu, std::string className, std::string title, int width,
                           std::string chartTitle, std::string copyPrefix);

    int colonna_X = 0;
    std::vector<double> ValoriX;
    std::vector<double> ValoriY;

    virtual void Analisi_IMGClick() = 0;
    void CopiaColonna_IMGClick();
    void Esporta_Distribuzione_IMGClick();

protected:
    // What the start of a run resolved.
    struct Run {
        std::string xName, yName;
        bool xProgressive = false;
        int digits = 0;
        int n = 0;  // data-table rows
        int yColumn = 0;
    };
    // Values that must be above 0 for the window's logarithms.
    enum class Positive { None, X, Y, XAndY };

    // The controls in layout order, the window's own boxes first in the
    // command bar, before "Calcola".
    void declareControls(std::initializer_list<Control*> ownBoxes = {});

    // Clears the stop flag, resolves the pickers into colonna_X and the Y
    // column and reads the digit count.
    Run startRun();
    // Reads X and Y into ValoriX and ValoriY, applies the positivity rule
    // (with `fixZeros` a value <= 0 becomes 1e-15 instead of refusing) and
    // sorts the pairs by X. False when refused, with the message shown.
    bool readPairs(const Run& run, Positive rule = Positive::None, bool fixZeros = false);
    // The sums pass: addRow for each sorted pair, progress at rows 0, 50,
    // 100 ..., stop after any row. False when stopped ("Operazioni fermate"
    // shown).
    bool sumPass(const Run& run, const std::function<void(double x, double y)>& addRow);

    // The residual and total sums of squares of Y around f(X) and around the
    // mean of Y, and R fitting; a TSS of 0 fails.
    struct Residuals {
        double rss = 0, tss = 0, rFit = 0;
    };
    Residuals residuals(const Run& run, const std::function<double(double)>& f, double yMean) const;
    // A row of the result table: a label and its value.
    using Row = std::pair<std::string, std::string>;
    // Appends the closing rows of a two-coefficient fit: A, B and the sums of
    // squares.
    void appendFitRows(std::vector<Row>& rows, double a, double b, const Residuals& r, int digits) const;

    // The figures of one successful run, ready to show.
    struct Fit {
        std::vector<Row> rows;
        std::string header0, header1;
        std::string chartPrefix;  // the chart's title before the Y name
        std::function<double(double)> f;
        // Where the curve is drawn: every drawn x when empty.
        std::vector<double> curveAt = {};
    };
    // The end of a successful run: everything that can fault is computed
    // first, then the result table and the chart are replaced, the fit is
    // kept for copy and export and the completion signal sounds.
    void showFit(const Run& run, Fit fit);

    // The pieces of the last successful run that copy and export read, so a
    // stopped or failed run never mixes its data with an older fit.
    struct LastFit {
        bool done = false;
        std::function<double(double)> f;
        std::vector<std::pair<double, double>> points;
        std::string xName, yName;
        bool xProgressive = false;
        int xColumn = 0;
    };
    const LastFit& lastFit() const { return last_; }
    // The export lines of a fit: the header, then x, y and f(x) per drawn x.
    std::vector<std::string> fitLines(const std::string& header) const;
    virtual std::vector<std::string> exportLines() const { return fitLines("x\ty\tF(x)"); }
    // Copy writes, for the data table's x of a row, f(x) or what the window
    // decides for an x outside its model.
    virtual std::string copiedCell(double x) const { return FloatToStr(last_.f(x)); }

    ChartSeries& Series1() { return Grafico.series[0]; }
    ChartSeries& Series2() { return Grafico.series[1]; }

private:
    std::string copyPrefix_;
    LastFit last_;

    // Shows the guard message when there is no fit yet.
    bool haveFit();
};

}  // namespace velmora
