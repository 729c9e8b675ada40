// A sheet of a million numbers (62 500 rows by 16 columns) written to an item stream by the
// sheetout engine and read back by sheetin, beside writing and reading 16 MB (the cells'
// size in memory) as a plain file. The plain read runs after the write, so the file comes
// from the page cache.

#include "engines/sheetgrid/sheet_api.h"
#include "engines/sheetgrid/sheet_table.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "engines/sheetio/sheetio_api.h"

#include "platform/ole/storage.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Times a full sheet going out to a compound file stream and coming back, with plain file
// transfers of the same cell bytes as a yardstick. MillionNumbers() fills the source sheet once
// and keeps it for the run; WriteSheet() puts it into the stream of an ItemStream, from which
// BM_SheetIn reads it into a second sheet. The plain benchmarks share one temporary file, named by
// PlainPath(). A failed sheet or file transfer aborts the run, so no time is reported for
// incomplete work.
constexpr int kRows = 62500;
constexpr int kColumns = 16;
// 62 500 * 16 cells at 16 bytes each make 16 000 000 bytes. Starting from a size_t keeps the whole
// product out of int arithmetic.
constexpr std::size_t kPlainBytes = std::size_t{kRows} * kColumns * sizeof(CellValue);

// The root alone carries STGM_DELETEONRELEASE: its file vanishes with the last release, so rounds
// leave nothing on disk.
constexpr DWORD kRootCreate = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE | STGM_DELETEONRELEASE;
constexpr DWORD kStreamCreate = STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;

// The engine's sheet holding the million numbers, made once.
WORD MillionNumbers() {
    static const WORD handle = [] {
        const WORD made = sheetgrid::Entry<sheetgrid::Ordinal::NewSheet>()(0, 0, 0, 0xC0);
        sheetgrid::Sheet* sheet = sheetgrid::FindSheet(made);
        if (!sheet)
            std::abort();
        // One column-sized buffer, refilled for each column. A cell holds row * 0.37 + c, so row
        // 100 of column 2 is 39, and mostly fractional values go through the stream.
        std::vector<CellValue> column(kRows);
        for (int c = 0; c < kColumns; ++c) {
            for (int row = 0; row < kRows; ++row)
                column[row].SetDouble(row * 0.37 + c);
            if (!sheet->WriteRun(c, 0, column.data(), kRows))
                std::abort();
        }
        return made;
    }();
    return handle;
}

// A temporary compound file with one item stream.
struct ItemStream {
    IStorage* root = nullptr;
    IStream* stream = nullptr;
    ItemStream() {
        if (StgCreateDocfile(nullptr, kRootCreate, 0, &root) != S_OK ||
            root->CreateStream("ONBContents", kStreamCreate, 0, 0, &stream) != S_OK)
            std::abort();
    }
    ~ItemStream() {
        // The stream goes before the storage that contains it; releasing the root then deletes the
        // temporary file.
        stream->Release();
        root->Release();
    }
    // Reading and writing move the stream's one position, so it has to return to the start before
    // each read.
    void Rewind() {
        LARGE_INTEGER start{};
        stream->Seek(start, STREAM_SEEK_SET, nullptr);
    }
};

void WriteSheet(WORD sheet, IStream* stream) {
    char name[] = "Data 1";
    if (sheetout::Entry<sheetout::Ordinal::WriteSheet>()(nullptr, nullptr, sheet, 0, 0, 0, 0, name, nullptr,
                                                         stream, 0, "", 5, 0) != 0)
        std::abort();
}

void BM_SheetOut(benchmark::State& state) {
    const WORD sheet = MillionNumbers();
    for (auto _ : state) {
        // A new file each round, so each write starts on an empty stream. Creating and deleting
        // the file is therefore part of the time.
        ItemStream item;
        WriteSheet(sheet, item.stream);
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_SheetOut)->Unit(benchmark::kMillisecond);

void BM_SheetIn(benchmark::State& state) {
    const WORD source = MillionNumbers();
    ItemStream item;
    WriteSheet(source, item.stream);
    // A second sheet receives the data, leaving the shared source untouched for other benchmarks.
    // It is reused by each round, so only the first round reads into an empty sheet.
    const WORD target = sheetgrid::Entry<sheetgrid::Ordinal::NewSheet>()(0, 0, 0, 0xC0);
    char name[100] = "Data 1";
    for (auto _ : state) {
        item.Rewind();
        if (sheetin::Entry<sheetin::Ordinal::ReadSheet>()(nullptr, nullptr, target, 0, 0, name, nullptr,
                                                          item.stream, "", 5, 0) != 0)
            std::abort();
    }
    // Checked once after the loop: the last column, index 15, must have all 62 500 rows, which
    // shows that the read got as far as the end of the sheet.
    if (sheetgrid::FindSheet(target)->ColumnLength(kColumns - 1) != kRows)
        std::abort();
    sheetgrid::Entry<sheetgrid::Ordinal::ReleaseSheet>()(target, nullptr);
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_SheetIn)->Unit(benchmark::kMillisecond);

std::string PlainPath() {
    static const std::string path = [] {
        // mkstemp fills in the X's and creates the file, which reserves the name. Only the path is
        // kept, so the descriptor is closed at once.
        std::string pattern = (std::filesystem::temp_directory_path() / "sheet-stream-bench-XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0)
            std::abort();
        ::close(fd);
        std::atexit([] { std::filesystem::remove(PlainPath()); });
        return pattern;
    }();
    return path;
}

// The plain file read whole into the bytes, as large as the file.
void ReadPlainFile(std::vector<char>& bytes) {
    // One read call must deliver the whole buffer; a file shorter than the buffer gives a short
    // count and aborts.
    const int fd = ::open(PlainPath().c_str(), O_RDONLY);
    if (fd < 0 || ::read(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        std::abort();
    ::close(fd);
}

void BM_PlainFileWrite(benchmark::State& state) {
    const std::vector<char> bytes(kPlainBytes, 'x');
    for (auto _ : state) {
        // O_TRUNC empties the file first, so each round writes all of it again. No fsync follows,
        // so waiting for the disk is not asked for.
        const int fd = ::open(PlainPath().c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            std::abort();
        ::close(fd);
    }
}
BENCHMARK(BM_PlainFileWrite)->Unit(benchmark::kMillisecond);

void BM_PlainFileRead(benchmark::State& state) {
    {
        // Fills the file itself, so this benchmark also works when run alone. The block frees the
        // source buffer before the timed part, and fclose hands the last buffered bytes to the
        // system before the first read.
        const std::vector<char> bytes(kPlainBytes, 'x');
        std::FILE* file = std::fopen(PlainPath().c_str(), "wb");
        if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
            std::abort();
        std::fclose(file);
    }
    std::vector<char> bytes(kPlainBytes);
    for (auto _ : state) {
        ReadPlainFile(bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_PlainFileRead)->Unit(benchmark::kMillisecond);

// The same read into memory new to the process each time, as a sheet being loaded has.
void BM_PlainFileReadNewBuffer(benchmark::State& state) {
    for (auto _ : state) {
        // Allocating and zeroing the 16 000 000 bytes is timed along with the read. The file must
        // already be full, which the plain benchmarks registered earlier see to.
        std::vector<char> bytes(kPlainBytes);
        ReadPlainFile(bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_PlainFileReadNewBuffer)->Unit(benchmark::kMillisecond);

} // namespace
