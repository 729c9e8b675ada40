// The worksheet engine with a million numeric cells (62 500 rows by 16 columns): pasting them
// as tab-separated text into a sheet, and into a grid window as the user pastes them, through
// the clipboard and with the step kept for undo; and the memory they take.
//
// The grid window's paste reports the memory the process holds after the paste beyond what it
// held before (the text already on the clipboard), as it is ("held_MB") and with the freed heap
// given back ("sheet_MB", the cells and the undo step), and the same after undoing the paste.

#include "engines/sheetgrid/sheet_api.h"
#include "engines/sheetgrid/tab_text.h"
#include "platform/win/clipboard_text.h"

#include "bench/grid_window_support.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kRows = 62500;
constexpr int kColumns = 16;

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
        const long before = bench::TrimmedResidentKilobytes();
        sheetgrid::CellRange range;
        sheetgrid::PasteTabText(sheet, text, 0, 0, false, range);
        state.counters["sheet_MB"] = (bench::TrimmedResidentKilobytes() - before) / 1024.0;
        if (sheet.LastUsedRow() != kRows - 1 || sheet.LastUsedColumn() != kColumns - 1)
            state.SkipWithError("not every cell was pasted");
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_PasteMillionCells)->Unit(benchmark::kMillisecond);

void BM_GridPasteMillionCellsWithUndo(benchmark::State& state) {
    const std::string& text = MillionCells();
    double held = 0, kept = 0, undone = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<bench::GridFrame>();
        if (!win::PutClipboardText(window->grid, text))
            std::abort();
        const long before = bench::TrimmedResidentKilobytes();
        state.ResumeTiming();
        window->Ask(grid::kPaste);
        state.PauseTiming();
        held = (bench::ResidentKilobytes() - before) / 1024.0;
        kept = (bench::TrimmedResidentKilobytes() - before) / 1024.0;
        const WORD sheet = window->Sheet();
        auto* length = sheetgrid::Entry<sheetgrid::Ordinal::ColumnLength>();
        if (length(sheet, kColumns - 1) != kRows)
            state.SkipWithError("not every cell was pasted");
        window->Ask(grid::kUndo);
        undone = (bench::TrimmedResidentKilobytes() - before) / 1024.0;
        if (length(sheet, 0) != 0)
            state.SkipWithError("the paste was not undone");
        window.reset();
        state.ResumeTiming();
    }
    state.counters["held_MB"] = held;
    state.counters["sheet_MB"] = kept;
    state.counters["undone_MB"] = undone;
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_GridPasteMillionCellsWithUndo)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithApplication(argc, argv, "sheetgrid-bench");
}
