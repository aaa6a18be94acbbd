// Polynomial regression of degree 6 over 1,000,000 rows, from the data
// table's text cells to the written result table; goal: under 0.5 s.
#include <benchmark/benchmark.h>

#include <random>

#include "app/application.h"
#include "quiet_platform.h"
#include "regression/regressione_polinomiale.h"
#include "table/numbers.h"

namespace velmora {
namespace {

void BM_PolynomialRegression(benchmark::State& state)
{
    bench::QuietPlatform platform;
    Application app(platform);
    TMenuGEN& menu = app.menu();
    const int rows = 1000000;
    // Resizes the data table to 1,000,000 rows by 2 columns before it is filled with text.
    TMenuGEN::PulisciTabella(rows, 2, menu.Tabella_TXT, false);
    menu.Tabella_TXT.setHeader(0, "X");
    menu.Tabella_TXT.setHeader(1, "Y");
    // A fixed seed gives the same data on every run, so timings stay comparable between runs.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> x(0.0, 2.0);
    std::normal_distribution<double> noise(0.0, 0.1);
    for (int r = 0; r < rows; ++r) {
        const double v = x(random);
        menu.Tabella_TXT.setCell(0, r, FloatToStr(v, '.'));
        // Y follows 1 + x - 0.5x³ plus normal noise with deviation 0.1, stored as text with '.' as
        // separator, the form the regression has to parse back.
        menu.Tabella_TXT.setCell(1, r, FloatToStr(1 + v - 0.5 * v * v * v + noise(random), '.'));
    }
    // Set up once, outside the timed loop: the window is found by class name, the analysis is
    // picked and opened from the main window, and X, Y and degree 6 are chosen.
    auto& window = *static_cast<TRegressionePolinomiale*>(app.window("TRegressionePolinomiale"));
    menu.TipoAnalisi_LST.selectText("Regression Polynomial");
    menu.Analisi_IMGClick();
    window.Colonna_X_LST.selectText("X");
    window.Colonna_Y_LST.selectText("Y");
    window.Grado_TXT.text = "6";

    // Only the regression's Calcola is timed; reading a result cell keeps its work from being
    // optimized away.
    for (auto _ : state) {
        window.Analisi_IMGClick();
        benchmark::DoNotOptimize(window.Tabella_TXT.cell(1, 8));
    }
    // Items are data rows, so the rate reads as rows per second.
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_PolynomialRegression)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace velmora
