// A notebook holding one worksheet of a million numbers (62 500 rows by 16 columns) saved to a
// new file, and that file opened with the worksheet loaded back into the engine, beside writing
// and reading 16 MB (a million 16-byte cells) as a plain file with the same flush, and reading
// the saved notebook's own bytes as a plain file. The open also reports how much resident
// memory the loaded cells take beyond an empty worksheet.

#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "notebook/item_view.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "platform/classlib/frame.h"
#include "worksheet/dw_doc_item.h"

#include <QCoreApplication>
#include <QEvent>

#include "bench/bench_support.h"
#include "bench/grid_window_support.h"
#include "bench/notebook_bench_support.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRows = 62500;
constexpr int kColumns = 16;
constexpr std::size_t kPlainBytes = std::size_t{kRows} * kColumns * sizeof(CellValue);
constexpr char kItemName[] = "Data 1";

using bench::BenchNotebook;

// A view that hosts the engine's grid window for its item, as the worksheet view does.
class GridHostView : public OItemView {
public:
    HWND grid = nullptr;
    HWND GetItemWindow() const override { return grid; }
};

const std::string& Folder() {
    return bench::Folder("worksheet-notebook-bench");
}

void RunDeferredDeletions() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A frame whose view hosts a grid window over a new sheet; the item takes the sheet.
HWND Show(ODWDocItem* item) {
    auto* frame = new CFrameWnd;
    if (!frame->Create(nullptr, item->GetName()))
        std::abort();
    auto* view = new GridHostView;
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), frame, 1))
        std::abort();
    item->AttachView(view);
    view->grid = sheetgrid::Entry<sheetgrid::Ordinal::CreateGridWindow>()(0, "", 0, 0, 300, 200,
                                                                          view->GetSafeHwnd(), 0);
    if (!view->grid)
        std::abort();
    item->SetWorksheetHandle(LOWORD(::SendMessage(view->grid, grid::kRequestMessage, grid::kSheetHandle, 0)));
    return frame->GetSafeHwnd();
}

// The notebook with its worksheet of a million numbers, made once and released before the
// application ends.
struct Source {
    BenchNotebook doc;
    HWND frame = nullptr;
    ~Source() {
        ::DestroyWindow(frame);
        RunDeferredDeletions();
        doc.OnCloseDocument();
    }
};
std::unique_ptr<Source> source;

Source& MillionCellNotebook() {
    if (!source) {
        source = std::make_unique<Source>();
        Source* made = source.get();
        BenchNotebook& doc = made->doc;
        if (!doc.OnNewDocument())
            std::abort();
        auto* item = new ODWDocItem(&doc);
        item->SetNameString(kItemName);
        const CString storageName = CString(kItemName) + kWorksheetStorageSuffix;
        ONotebookEntry* entry = doc.NewEntry(kEntryWorksheet, kItemName, &doc, doc.AddSection(nullptr));
        entry->SetStorageName(storageName);
        entry->Place();
        item->SetStorage(doc.CreateItemStorage(storageName));
        made->frame = Show(item);
        auto* write = sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>();
        std::vector<CellValue> cells(kRows);
        for (int column = 0; column < kColumns; ++column) {
            for (int row = 0; row < kRows; ++row)
                cells[row].SetDouble(row * 0.37 + column * 1000.125);
            if (write(item->GetWorksheetHandle(), cells.data(), column, 0, kRows) != sheetgrid::kCellsDone)
                std::abort();
        }
        item->SetModified(TRUE);
    }
    return *source;
}

const std::string& SavedPath() {
    return bench::SavedCopy(MillionCellNotebook().doc, Folder());
}

void BM_WorksheetNotebookSave(benchmark::State& state) {
    const std::string path = Folder() + "/saved.ONB";
    MillionCellNotebook();
    for (auto _ : state)
        MillionCellNotebook().doc.SaveCopy(path);
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1024 * 1024);
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_WorksheetNotebookSave)->Unit(benchmark::kMillisecond);

// The saved notebook opened, with its worksheet shown over an empty sheet and not read yet.
struct Opened {
    BenchNotebook doc;
    ODWDocItem* item = nullptr;
    HWND frame = nullptr;

    Opened() {
        if (!doc.OnOpenDocument(SavedPath().c_str()))
            std::abort();
        item = new ODWDocItem(&doc);
        item->SetNameString(kItemName);
        item->SetStorage(doc.OpenItemStorage(kItemName));
        frame = Show(item);
    }
    ~Opened() {
        ::DestroyWindow(frame);
        RunDeferredDeletions();
        doc.OnCloseDocument();
    }
    void Load() {
        if (!item->CheckVersion())
            std::abort();
    }
};

void CheckLoaded(ODWDocItem* item) {
    CellValue last;
    if (sheetgrid::Entry<sheetgrid::Ordinal::ReadCells>()(item->GetWorksheetHandle(), &last, kColumns - 1,
                                                          kRows - 1, 1) != sheetgrid::kCellsDone ||
        last.GetType() != CellValue::kTagDouble ||
        last.GetDouble() != (kRows - 1) * 0.37 + (kColumns - 1) * 1000.125)
        std::abort();
}

void BM_WorksheetNotebookOpen(benchmark::State& state) {
    SavedPath();
    for (auto _ : state) {
        Opened opened;
        opened.Load();
        state.PauseTiming();
        CheckLoaded(opened.item);
        state.ResumeTiming();
    }
    // The loaded sheet's memory beyond the empty worksheet it was read into.
    long growth = 0;
    {
        Opened opened;
        const long empty = bench::TrimmedResidentKilobytes();
        opened.Load();
        growth = bench::TrimmedResidentKilobytes() - empty;
    }
    state.counters["sheet_MB"] = growth / 1024.0;
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_WorksheetNotebookOpen)->Unit(benchmark::kMillisecond);

void BM_PlainFileWrite(benchmark::State& state) {
    bench::WriteFileEachRound(state, Folder() + "/plain.bin", kPlainBytes);
}
BENCHMARK(BM_PlainFileWrite)->Unit(benchmark::kMillisecond);

void BM_PlainFileRead(benchmark::State& state) {
    const std::string path = Folder() + "/plain-read.bin";
    {
        const std::vector<char> bytes(kPlainBytes, 'x');
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
            std::abort();
        std::fclose(file);
    }
    std::vector<char> bytes(kPlainBytes);
    bench::ReadFileEachRound(state, path, bytes);
}
BENCHMARK(BM_PlainFileRead)->Unit(benchmark::kMillisecond);

// The saved notebook's own bytes read as a plain file.
void BM_PlainFileReadOfNotebook(benchmark::State& state) {
    const std::string& path = SavedPath();
    std::vector<char> bytes(std::filesystem::file_size(path));
    bench::ReadFileEachRound(state, path, bytes);
    state.counters["MB"] = static_cast<double>(bytes.size()) / (1024 * 1024);
}
BENCHMARK(BM_PlainFileReadOfNotebook)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithApplication(argc, argv, "worksheet-notebook-bench", [] { source.reset(); });
}
