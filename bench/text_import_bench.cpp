// Reading text data: a 20 MB CSV file of 1 000 000 points in two columns, read and parsed as
// the text import reads it, beside reading the same file and parsing its numbers with
// std::from_chars alone; a worksheet's worth (64 000 rows) written into a sheet of the
// worksheet engine as the import writes it; and the whole way from the file to a 600 x 600
// PNG of the million points as a scatter (a sheet holds 64 000 rows, so the points go into it
// as 16 column pairs of 62 500 rows).

#include "bench_support.h"
#include "engines/pagewin/io/page_picture.h"
#include "engines/pagewin/render/page_output.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "filters/grafexp/picture_writer.h"
#include "filters/impfilter/text_file.h"
#include "filters/impfilter/text_table.h"
#include "page_bench_support.h"
#include "platform/win/gdi.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr std::size_t kPoints = 1000000;

const std::string& CsvFile() {
    static const std::string path = [] {
        const std::string file = bench::Folder("corvida-textimport") + "/points.csv";
        std::string text = "time,signal\n";
        text.reserve(21 * 1000 * 1000);
        char line[64];
        for (std::size_t i = 0; i < kPoints; ++i) {
            const double x = static_cast<double>(i) * 1e-3;
            const int n = std::snprintf(line, sizeof line, "%.3f,%.9f\n", x, std::sin(x) * 12.5);
            text.append(line, static_cast<std::size_t>(n));
        }
        std::vector<char> bytes(text.begin(), text.end());
        bench::WriteFlushedFile(file, bytes);
        return file;
    }();
    return path;
}

// The floor: the file read whole and every number parsed, nothing else.
void BM_ReadAndParseNumbersOnly(benchmark::State& state) {
    const std::string& path = CsvFile();
    for (auto _ : state) {
        std::string bytes;
        impfilter::ReadWholeFile(path.c_str(), bytes);
        std::vector<double> x, y;
        x.reserve(kPoints);
        y.reserve(kPoints);
        const char* p = bytes.data() + bytes.find('\n') + 1;
        const char* end = bytes.data() + bytes.size();
        while (p < end) {
            double a = 0, b = 0;
            p = std::from_chars(p, end, a).ptr + 1;
            p = std::from_chars(p, end, b).ptr + 1;
            x.push_back(a);
            y.push_back(b);
        }
        benchmark::DoNotOptimize(x.data());
        benchmark::DoNotOptimize(y.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 20 * 1000 * 1000);
}
BENCHMARK(BM_ReadAndParseNumbersOnly)->Unit(benchmark::kMillisecond)->MinTime(2);

// The text import's reading: the file, its encoding, the layout guessed, every field a cell.
void BM_TextImportRead(benchmark::State& state) {
    const std::string& path = CsvFile();
    for (auto _ : state) {
        std::string bytes;
        impfilter::ReadWholeFile(path.c_str(), bytes);
        const std::string text = impfilter::DecodeText(std::move(bytes));
        const impfilter::TextTable table = impfilter::ReadTextTable(text, impfilter::GuessLayout(text),
                                                                    impfilter::TextLimits{kPoints, 16000});
        if (table.records != kPoints)
            state.SkipWithError("not every record was read");
        benchmark::DoNotOptimize(table.columns.data());
    }
}
BENCHMARK(BM_TextImportRead)->Unit(benchmark::kMillisecond)->MinTime(2);

// A full worksheet (64 000 rows of two columns) written into a sheet of the engine.
void BM_WorksheetFromImport(benchmark::State& state) {
    auto* init = sheetgrid::Entry<sheetgrid::Ordinal::Initialise>();
    auto* newSheet = sheetgrid::Entry<sheetgrid::Ordinal::NewSheet>();
    auto* release = sheetgrid::Entry<sheetgrid::Ordinal::ReleaseSheet>();
    auto* write = sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>();
    static int instance;
    init(reinterpret_cast<HINSTANCE>(&instance));
    const std::string& path = CsvFile();
    std::string bytes;
    impfilter::ReadWholeFile(path.c_str(), bytes);
    const std::string text = impfilter::DecodeText(std::move(bytes));
    for (auto _ : state) {
        const impfilter::TextTable table = impfilter::ReadTextTable(text, impfilter::GuessLayout(text));
        const WORD sheet = newSheet(0, 0, 0, 0xC0);
        for (std::size_t c = 0; c < table.columns.size(); ++c)
            write(sheet, table.columns[c].data(), static_cast<int>(c), 0,
                  static_cast<int>(table.columns[c].size()));
        release(sheet, nullptr);
    }
}
BENCHMARK(BM_WorksheetFromImport)->Unit(benchmark::kMillisecond);

// The scatter pages of the two export benchmarks: a sheet column holds at most 64 000 rows,
// so the points go in pairs of columns.
constexpr int kScatterPairs = 16;
constexpr int kScatterRows = static_cast<int>(kPoints) / kScatterPairs;

// The file imported into a new sheet and drawn as a scatter on a new page.
struct ScatterOfCsv {
    WORD sheet = 0;
    pagewin::Handle page = 0;
};
ScatterOfCsv ImportAsScatter(const std::string& path) {
    std::string bytes;
    impfilter::ReadWholeFile(path.c_str(), bytes);
    const std::string text = impfilter::DecodeText(std::move(bytes));
    const impfilter::TextTable table =
        impfilter::ReadTextTable(text, impfilter::GuessLayout(text), impfilter::TextLimits{kPoints, 16000});
    auto* write = sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>();
    ScatterOfCsv scatter;
    scatter.sheet = sheetgrid::Entry<sheetgrid::Ordinal::NewSheet>()(0, 0, 0, 0xC0);
    for (int pair = 0; pair < kScatterPairs; ++pair)
        for (int c = 0; c < 2; ++c)
            write(scatter.sheet, table.columns[static_cast<std::size_t>(c)].data() + pair * kScatterRows,
                  2 * pair + c, 0, kScatterRows);
    scatter.page = bench::ScatterPageOfSheet(scatter.sheet, kScatterPairs, 1);
    return scatter;
}

void ReleaseScatter(const ScatterOfCsv& scatter) {
    pagewin::PageEngine::Instance().Store().Destroy(scatter.page);
    sheetgrid::Entry<sheetgrid::Ordinal::ReleaseSheet>()(scatter.sheet, nullptr);
}

void StartSheetEngine() {
    bench::OffscreenApplication();
    static int instance;
    sheetgrid::Entry<sheetgrid::Ordinal::Initialise>()(reinterpret_cast<HINSTANCE>(&instance));
}

// The file imported, drawn as a scatter and written as a 600 x 600 PNG.
void BM_CsvToScatterPng(benchmark::State& state) {
    StartSheetEngine();
    const std::string& path = CsvFile();
    const QString png = QString::fromStdString(bench::Folder("corvida-textimport") + "/points.png");
    for (auto _ : state) {
        const ScatterOfCsv scatter = ImportAsScatter(path);
        if (!pagewin::WritePagePng(pagewin::PageEngine::Instance().Store(), scatter.page, png,
                                   bench::kScreenDpi))
            state.SkipWithError("not written");
        ReleaseScatter(scatter);
    }
}
BENCHMARK(BM_CsvToScatterPng)->Unit(benchmark::kMillisecond)->MinTime(2);

// The same through the graphic export of a page: the scatter recorded as the page's picture
// and written by the graphics module as a 600 x 600 PNG.
void BM_CsvToScatterPngThroughGraphicExport(benchmark::State& state) {
    StartSheetEngine();
    const std::string& path = CsvFile();
    const std::string png = bench::Folder("corvida-textimport") + "/exported.png";
    grafexp::ExportSetup setup;
    setup.dotsPerInchX = setup.dotsPerInchY = static_cast<DWORD>(bench::kScreenDpi);
    for (auto _ : state) {
        const ScatterOfCsv scatter = ImportAsScatter(path);
        graphicexport::PictureBlock picture;
        LONG width = 0, height = 0;
        picture.metafile =
            pagewin::RecordPagePicture(pagewin::PageEngine::Instance().Store(), scatter.page, nullptr,
                                       static_cast<int>(bench::kScreenDpi), width, height);
        picture.width = static_cast<std::uint32_t>(width);
        picture.height = static_cast<std::uint32_t>(height);
        if (grafexp::WritePicture(picture, setup, png) != 0)
            state.SkipWithError("not written");
        DeleteMetaFile(picture.metafile);
        ReleaseScatter(scatter);
    }
}
BENCHMARK(BM_CsvToScatterPngThroughGraphicExport)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
