// Opening and saving a large table the way "Apri dati" and "Salva dati" do,
// without the dialogs: a file of 1,000,000 rows by 8 numeric columns.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "large_table_file.h"
#include "table/table_file.h"

namespace velmora {
namespace {

using bench::LargeTableFile;
using bench::largeTableFile;

void BM_OpenTable(benchmark::State& state)
{
    // Built on first use and shared with the save benchmark, so writing the file is never inside a
    // timed loop.
    const LargeTableFile& file = largeTableFile();
    int progressCalls = 0;
    for (auto _ : state) {
        TableFileContent content =
            parseTableFile(readWholeFile(file.path()), [&](int, int) { ++progressCalls; });
        benchmark::DoNotOptimize(content.grid.rowCount());
    }
    // Each iteration processes the whole file, so throughput is its size in bytes per iteration.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
    state.counters["file_MB"] = static_cast<double>(file.size()) / 1e6;
}
BENCHMARK(BM_OpenTable)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SaveTable(benchmark::State& state)
{
    const LargeTableFile& file = largeTableFile();
    // Parsed once before the loop, so only formatting and writing are timed.
    const TableFileContent content = parseTableFile(readWholeFile(file.path()));
    const std::string target = file.path() + ".saved";
    int progressCalls = 0;
    for (auto _ : state) {
        // Every iteration overwrites the same target file.
        writeWholeFile(target, formatTableFile(content.grid, [&](int, int) { ++progressCalls; }));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
    // The file named by LargeTableFile is removed by its destructor, but this saved copy has to be
    // removed here.
    std::remove(target.c_str());
}
BENCHMARK(BM_SaveTable)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace velmora
