// Opening and saving a large table the way "Apri dati" and "Salva dati" do,
// without the dialogs: a file of 1,000,000 rows by 8 numeric columns.
#include <benchmark/benchmark.h>

#include <algorithm>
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
    const LargeTableFile& file = largeTableFile();
    int progressCalls = 0;
    for (auto _ : state) {
        TableFileContent content =
            parseTableFile(readWholeFile(file.path()), [&](int, int) { ++progressCalls; });
        benchmark::DoNotOptimize(content.grid.rowCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
    state.counters["file_MB"] = static_cast<double>(file.size()) / 1e6;
}
BENCHMARK(BM_OpenTable)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SaveTable(benchmark::State& state)
{
    const LargeTableFile& file = largeTableFile();
    const TableFileContent content = parseTableFile(readWholeFile(file.path()));
    const std::string target = file.path() + ".saved";
    int progressCalls = 0;
    for (auto _ : state) {
        writeWholeFile(target, formatTableFile(content.grid, [&](int, int) { ++progressCalls; }));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
    std::remove(target.c_str());
}
BENCHMARK(BM_SaveTable)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same table as a comma-separated file, read and written by the rules
// of such files (every field scanned for quotes; numbers need none).
void BM_OpenCsv(benchmark::State& state)
{
    const LargeTableFile& file = largeTableFile();
    std::string bytes = readWholeFile(file.path());
    std::replace(bytes.begin(), bytes.end(), '\t', ',');
    for (auto _ : state) {
        TableFileContent content = parseCsvFile(bytes, [](int, int) {});
        benchmark::DoNotOptimize(content.grid.rowCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_OpenCsv)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SaveCsv(benchmark::State& state)
{
    const LargeTableFile& file = largeTableFile();
    const TableFileContent content = parseTableFile(readWholeFile(file.path()));
    for (auto _ : state) {
        const std::string bytes = formatCsvFile(content.grid, ',', [](int, int) {});
        benchmark::DoNotOptimize(bytes.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_SaveCsv)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace velmora
