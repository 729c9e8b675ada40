// File/Open's import of the user road's CSV file (16 column pairs, 100 000 and 1 000 000
// points) into a worksheet window, through the import filter module's own entry as the
// program calls it. Besides the time, the memory: the most the process held during the import
// beyond what it held before, less what the filled sheet keeps ("peak_over_sheet_per_number",
// in bytes per byte of the numbers read, 8 bytes each), and what the sheet keeps per numeric
// cell once the import is done ("sheet_per_cell", bytes).

#include "bench/grid_window_support.h"
#include "bench/road_csv.h"

#include "filters/import_filter_api.h"
#include "platform/win/modules.h"
#include "platform/win/winapi.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

void BM_WorksheetImportCsv(benchmark::State& state) {
    const auto points = static_cast<int>(state.range(0));
    const std::string csv = bench::RoadCsv(bench::Folder("worksheet-import-bench"), points);
    const HMODULE module = LoadLibrary("impfilter");
    auto* import =
        module
            ? reinterpret_cast<importfilter::ImportDataFn*>(GetProcAddress(module, importfilter::kImportData))
            : nullptr;
    if (!import) {
        state.SkipWithError("no import filter module");
        return;
    }
    const double numbers = 2.0 * points;
    double peak = 0, kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<bench::GridFrame>();
        const long before = bench::TrimmedResidentKilobytes();
        bench::ResetPeakResident();
        state.ResumeTiming();
        const int result =
            import(nullptr, window->frame->GetSafeHwnd(), window->grid, 0, 0, csv.c_str(), "", 1, 0);
        state.PauseTiming();
        const long highest = bench::PeakResidentKilobytes();
        const long after = bench::TrimmedResidentKilobytes();
        if (result != 0 || sheetgrid::Entry<sheetgrid::Ordinal::ColumnLength>()(
                               window->Sheet(), 2 * bench::kRoadPairs - 1) != points / bench::kRoadPairs)
            state.SkipWithError("the file was not imported whole");
        kept = (after - before) * 1024.0 / numbers;
        peak = (highest - after) * 1024.0 / (numbers * sizeof(double));
        window.reset();
        state.ResumeTiming();
    }
    FreeLibrary(module);
    state.counters["peak_over_sheet_per_number"] = peak;
    state.counters["sheet_per_cell"] = kept;
    state.SetItemsProcessed(state.iterations() * points * 2);
}
BENCHMARK(BM_WorksheetImportCsv)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithApplication(argc, argv, "worksheet-import-bench");
}
