// The page engine drawing a scatter of a million points read from a sheet (16 data sets of
// 62 500 rows) into a 600 x 600 picture: as PNG, through File/Export as a PNG file at 300 dots
// per inch, as SVG and PDF (whose size must not grow with points hidden under others: the /2
// runs draw every point twice), and a repaint of the picture as the page window repaints.

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/io/page_picture.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/model/page_engine.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/pagewin/render/page_mapping.h"
#include "engines/pagewin/render/page_output.h"
#include "engines/pagewin/render/page_painter.h"
#include "engines/pagewin/window/page_columns.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "filters/grafexp/picture_writer.h"
#include "platform/win/gdi.h"
#include "platform/win/modules.h"
#include "types/cell_value.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "bench/bench_support.h"
#include "bench/page_bench_support.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kSets = 16;
constexpr int kRows = 62500;
using bench::kPageSide;
using bench::kScreenDpi;

QGuiApplication& Application() {
    return bench::OffscreenApplication();
}

// A page whose scatter draws `repeats` times each of a million normally spread points.
pagewin::Handle ScatterPage(int repeats) {
    static WORD sheet = [] {
        pagewin::Entry<pagewin::Ordinal::Initialise>()(win::ProgramModule());
        const WORD made = sheetgrid::Entry<sheetgrid::Ordinal::NewSheet>()(0, 0, 0, 0xC0);
        std::mt19937 random(11);
        std::normal_distribution<double> spread(0, 1);
        std::vector<CellValue> cells(kRows);
        for (int column = 0; column < 2 * kSets; ++column) {
            for (CellValue& cell : cells)
                cell.SetDouble(spread(random));
            sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>()(made, cells.data(), column, 0, kRows);
        }
        return made;
    }();
    return bench::ScatterPageOfSheet(sheet, kSets, repeats);
}

std::string PathOf(const char* name) {
    return bench::Folder("page-draw") + "/" + name;
}

void BM_ScatterPng(benchmark::State& state) {
    Application();
    const pagewin::Handle page = ScatterPage(1);
    const QString path = QString::fromStdString(PathOf("scatter.png"));
    for (auto _ : state)
        if (!pagewin::WritePagePng(pagewin::PageEngine::Instance().Store(), page, path, kScreenDpi))
            state.SkipWithError("not written");
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path.toStdString()));
}

// File/Export of the kept page as a PNG file at the export's own 300 dots per inch: the page
// recorded as its picture at the metafile resolution, then drawn and written by the graphics
// module (a 1875 x 1875 picture).
void BM_ScatterExportPng(benchmark::State& state) {
    Application();
    const pagewin::Handle page = ScatterPage(1);
    const std::string path = PathOf("exported.png");
    const grafexp::ExportSetup setup;
    for (auto _ : state) {
        graphicexport::PictureBlock picture;
        LONG width = 0, height = 0;
        picture.metafile = pagewin::RecordPagePicture(pagewin::PageEngine::Instance().Store(), page, nullptr,
                                                      static_cast<int>(setup.dotsPerInchX), width, height);
        picture.width = static_cast<std::uint32_t>(width);
        picture.height = static_cast<std::uint32_t>(height);
        if (!picture.metafile || grafexp::WritePicture(picture, setup, path) != 0)
            state.SkipWithError("not written");
        DeleteMetaFile(picture.metafile);
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

template <bool (*Write)(const pagewin::ObjectStore&, pagewin::Handle, const QString&)>
void BM_ScatterVector(benchmark::State& state, const char* name) {
    Application();
    const pagewin::Handle page = ScatterPage(static_cast<int>(state.range(0)));
    const QString path = QString::fromStdString(PathOf(name));
    for (auto _ : state)
        if (!Write(pagewin::PageEngine::Instance().Store(), page, path))
            state.SkipWithError("not written");
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path.toStdString()));
}

void BM_ScatterSvg(benchmark::State& state) {
    BM_ScatterVector<&pagewin::WritePageSvg>(state, "scatter.svg");
}

void BM_ScatterPdf(benchmark::State& state) {
    BM_ScatterVector<&pagewin::WritePagePdf>(state, "scatter.pdf");
}

// The page window's repaint: the page drawn again onto its 600 x 600 surface, from the columns
// the window keeps between repaints (argument 1) or read from the sheet each time as an
// export reads them (argument 0).
void BM_Repaint(benchmark::State& state) {
    Application();
    const pagewin::Handle page = ScatterPage(1);
    QImage surface(600, 600, QImage::Format_ARGB32_Premultiplied);
    const pagewin::PageMapping mapping = pagewin::MappingForPage(kPageSide, kPageSide, kScreenDpi);
    pagewin::PageEngine& engine = pagewin::PageEngine::Instance();
    pagewin::PageColumns kept;
    for (auto _ : state) {
        QPainter painter(&surface);
        if (state.range(0))
            pagewin::PaintPage(painter, engine.Store(), page, mapping, kept.Of(engine, page));
        else
            pagewin::PaintPage(painter, engine.Store(), page, mapping);
    }
}

BENCHMARK(BM_ScatterPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScatterExportPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScatterSvg)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScatterPdf)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
