// The page engine drawing a scatter of a million points read from a sheet (16 data sets of
// 62 500 rows) into a 600 x 600 picture: as PNG, as SVG and PDF (whose size must not grow with
// points hidden under others: the /2 runs draw every point twice), and a repaint of the
// picture as the page window repaints.

#include "engines/pagewin/page_engine.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/pagewin/render/page_mapping.h"
#include "engines/pagewin/render/page_output.h"
#include "engines/pagewin/render/page_painter.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "platform/win/modules.h"
#include "types/cell_value.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kSets = 16;
constexpr int kRows = 62500;
constexpr int kSide = 6250; // thousandths of an inch: 600 pixels at 96 dots per inch
constexpr double kScreenDpi = 96.0;

QGuiApplication& Application() {
    static int argc = 1;
    static char name[] = "page_draw_bench";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
    return *application;
}

void Set(pagewin::Handle object, UINT code, LPARAM value) {
    if (pagewin::Entry<pagewin::Ordinal::SetAttribute>()(object, code, value) != pagewin::kResultOk)
        std::abort();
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
    pagewin::ObjectStore& store = pagewin::PageEngine::Instance().Store();
    const pagewin::Handle page = store.Create(pagewin::Kind::Page, 0);
    const pagewin::Handle record = store.Create(pagewin::Kind::LinkedData, page);
    Set(page, pagewin::kPageWidth, kSide);
    Set(page, pagewin::kPageHeight, kSide);
    Set(page, pagewin::kPageDataLink, record);
    Set(record, pagewin::kLinkSheet, sheet);
    Set(page, pagewin::kPageCreateGraph, 1 << 16 | 1);
    const auto graph = static_cast<pagewin::Handle>(pagewin::Entry<pagewin::Ordinal::GetAttribute>()(
        page, pagewin::kPageCurrentObject, pagewin::kCurrentGraphIndex));
    const pagewin::Rectangle frame{-2600, 2800, 2900, -2500};
    Set(graph, pagewin::kRectangle, reinterpret_cast<LPARAM>(&frame));
    const auto plot = static_cast<pagewin::Handle>(
        pagewin::Entry<pagewin::Ordinal::GetAttribute>()(graph, pagewin::kGraphPlot, 0));
    Set(plot, pagewin::kSymbolSize, 30);
    for (int set = 0; set < kSets * repeats; ++set) {
        if (set > 0) {
            pagewin::Entry<pagewin::Ordinal::CreateObject>()(page, static_cast<int>(pagewin::Kind::PlotData));
            Set(plot, pagewin::kPlotDataSetIndex, set);
        }
        Set(plot, pagewin::kDataDimension, 1);
        Set(plot, pagewin::kDataColumn, 2 * (set % kSets));
        Set(plot, pagewin::kDataDimension, 2);
        Set(plot, pagewin::kDataColumn, 2 * (set % kSets) + 1);
    }
    return page;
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
    const pagewin::PageMapping mapping = pagewin::MappingForPage(kSide, kSide, kScreenDpi);
    pagewin::PageEngine& engine = pagewin::PageEngine::Instance();
    for (auto _ : state) {
        QPainter painter(&surface);
        if (state.range(0))
            pagewin::PaintPage(painter, engine.Store(), page, mapping, engine.ColumnsOf(page));
        else
            pagewin::PaintPage(painter, engine.Store(), page, mapping);
    }
}

BENCHMARK(BM_ScatterPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScatterSvg)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScatterPdf)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Repaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
