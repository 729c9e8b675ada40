// The worksheet engine with a million numeric cells (100 000 rows by 10 columns): pasting
// them as tab-separated text, and the memory they take.

#include "engines/sheetgrid/sheet_api.h"
#include "engines/sheetgrid/tab_text.h"

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr int kRows = 100000;
constexpr int kColumns = 10;

const std::string& MillionCells() {
    static const std::string text = [] {
        std::string out;
        char field[32];
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                std::snprintf(field, sizeof field, "%s%.6g", column ? "\t" : "", row * 0.37 + column);
                out += field;
            }
            out += '\n';
        }
        return out;
    }();
    return text;
}

void BM_PasteMillionCells(benchmark::State& state) {
    const std::string& text = MillionCells();
    for (auto _ : state) {
        sheetgrid::Sheet sheet;
        const long before = bench::ResidentKilobytes();
        auto block = sheetgrid::ReadTabText(text, sheetgrid::kMaxColumns, sheetgrid::kMaxRows);
        sheetgrid::PasteBlock(sheet, block, 0, 0);
        block = {};
        state.counters["sheet_MB"] = (bench::ResidentKilobytes() - before) / 1024.0;
        benchmark::DoNotOptimize(sheet.LastUsedRow());
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_PasteMillionCells)->Unit(benchmark::kMillisecond);

} // namespace
