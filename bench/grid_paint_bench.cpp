// The worksheet grid's painting: one screen of a sheet of 62 500 rows by 16 columns of
// numbers, a million cells, painted at row 60 000, on an ordinary and on a high-density
// screen; and the memory the sheet takes.
// With GRID_PAINT_IMAGE set to a file name the painted screen is also saved there.

#include "engines/sheetgrid/grid_layout.h"
#include "engines/sheetgrid/grid_paint.h"
#include "engines/sheetgrid/sheet_api.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "bench/bench_support.h"
#include "bench/offscreen_application.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 62500;
constexpr int kColumns = 16;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kScrollBarBreadth = 16;

QGuiApplication& Application() {
    return bench::Offscreen<QGuiApplication>();
}

struct Filled {
    sheetgrid::Sheet sheet;
    long kilobytes = 0;
};

const Filled& MillionCells() {
    static const std::unique_ptr<Filled> filled = [] {
        auto out = std::make_unique<Filled>();
        const long before = bench::ResidentKilobytes();
        std::vector<CellValue> cells(kRows);
        for (int column = 0; column < kColumns; ++column) {
            for (int row = 0; row < kRows; ++row)
                cells[row].SetDouble(row * 0.37 + column * 1000.125);
            out->sheet.WriteRun(column, 0, cells.data(), kRows);
        }
        cells = {};
        out->kilobytes = bench::ResidentKilobytes() - before;
        return out;
    }();
    return *filled;
}

// One screen of the grid at row 60 000, on a screen of `density` device pixels per pixel.
void PaintScreenAtRow60000(benchmark::State& state, int density) {
    Application();
    const Filled& filled = MillionCells();
    QImage screen(kWidth * density, kHeight * density, QImage::Format_RGB32);
    screen.setDevicePixelRatio(density);
    sheetgrid::GridState cursor;
    cursor.SetCell(2, 60005);
    cursor.ExtendTo(4, 60010);
    sheetgrid::GridPicture picture;
    picture.sheet = &filled.sheet;
    picture.layout = sheetgrid::MakeLayout(RECT{0, 0, kWidth, kHeight}, filled.sheet.Settings(), 1.0, true,
                                           kScrollBarBreadth, 60000, 0);
    picture.state = &cursor;
    picture.focus = true;
    for (auto _ : state) {
        QPainter painter(&screen);
        sheetgrid::PaintGrid(painter, picture);
    }
    state.counters["sheet_MB"] = filled.kilobytes / 1024.0;
    state.counters["cells_shown"] = picture.layout.VisibleRows() * picture.layout.VisibleColumns();
    if (const char* path = std::getenv("GRID_PAINT_IMAGE"); path && density == 1)
        screen.save(path);
}

void BM_PaintScreenAtRow60000(benchmark::State& state) {
    PaintScreenAtRow60000(state, 1);
}
BENCHMARK(BM_PaintScreenAtRow60000)->Unit(benchmark::kMillisecond);

// The same screen on a display of twice the density: four times the pixels.
void BM_PaintHighDensityScreenAtRow60000(benchmark::State& state) {
    PaintScreenAtRow60000(state, 2);
}
BENCHMARK(BM_PaintHighDensityScreenAtRow60000)->Unit(benchmark::kMillisecond);

} // namespace
