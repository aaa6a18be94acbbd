// "Apri dati" of a 1,000,000-row file over a small table, then "Annulla":
// the time of both, and the peak memory they take beyond the small table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include "large_table_file.h"
#include "quiet_platform.h"
#include "table/menu_gen.h"

namespace velmora {
namespace {

// Resident memory in kB, as /proc/self/status names it ("VmRSS", "VmHWM").
long residentKb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    }
    return 0;
}

// Starts the peak over from the memory in use now.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_UndoOpen(benchmark::State& state)
{
    const bench::LargeTableFile& file = bench::largeTableFile();
    bench::QuietPlatform platform;
    platform.answer = file.path();
    TMenuGEN menu(platform);
    menu.MessaggioColonne = false;
    clickControl(menu, menu.AggiungiColonna_MEM);
    clickControl(menu, menu.AggiungiRiga_MEN);

    double undoSeconds = 0;
    long peakKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long before = residentKb("VmRSS");
        resetPeak();
        state.ResumeTiming();

        clickControl(menu, menu.Apri_Dati_IMG);
        const auto undoStart = std::chrono::steady_clock::now();
        clickControl(menu, menu.Annulla_MEN);
        undoSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - undoStart).count();

        state.PauseTiming();
        peakKb = std::max(peakKb, residentKb("VmHWM") - before);
        if (menu.Tabella_TXT.rowCount() != 1) state.SkipWithError("the undo did not bring back the small table");
        state.ResumeTiming();
    }
    const double fileMb = static_cast<double>(file.size()) / 1e6;
    state.counters["file_MB"] = fileMb;
    state.counters["undo_ms"] = 1e3 * undoSeconds / static_cast<double>(state.iterations());
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1e3;
    state.counters["peak_per_file"] = static_cast<double>(peakKb) / 1e3 / fileMb;
    // What the history holds once the big table is undone: the redo step
    // keeps the big table, as the next redo is kept whatever it holds.
    state.counters["history_bytes"] = static_cast<double>(menu.history().bytes());
}
BENCHMARK(BM_UndoOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace velmora
