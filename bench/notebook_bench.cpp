// A notebook of 2 000 entries in 100 sections (each item with a sub-storage holding its
// version, summary and a 1 KB contents stream) saved to a new file and opened again, beside
// writing and reading the same number of bytes as a plain file with the same flush.

#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_summary_info.h"

#include "platform/classlib/exception.h"

#include "bench/bench_support.h"
#include "bench/notebook_bench_support.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Builds one large notebook in memory, then times saving it and opening it again against plain
// transfers of the same number of bytes. Notebook() makes the document on its first call and
// SavedPath() saves it once to a file that BM_NotebookOpen opens and the plain-file benchmarks
// take their size from. Each benchmark fetches what it needs before its rounds start, so building
// the notebook and that first save stay out of the times. The document and the saved file are
// shared by the whole run.
constexpr int kSections = 100;
constexpr int kItemsPerSection = 19; // with the sections and the root: 2 001 entries
constexpr std::size_t kContentsSize = 1024;

using bench::BenchNotebook;

const std::string& Folder() {
    return bench::Folder("notebook-bench");
}

// The notebook, made once: every item's sub-storage written into its temporary root.
BenchNotebook& Notebook() {
    // Held through a pointer that is not deleted, so the document's destructor does not run at
    // exit, when the Qt application may already be gone.
    static BenchNotebook* doc = [] {
        auto* made = new BenchNotebook;
        if (!made->OnNewDocument())
            std::abort();
        const std::string contents(kContentsSize, 'x');
        for (int s = 0; s < kSections; ++s) {
            ONotebookEntry* section = made->AddSection(nullptr);
            for (int i = 0; i < kItemsPerSection; ++i) {
                // Numbered across all sections, since the item's storage is created by name alone:
                // the first item of the second section is 1 * 19 + 0 + 1, "Data 20", and the last
                // of all is "Data 1900".
                const std::string name = "Data " + std::to_string(s * kItemsPerSection + i + 1);
                ONotebookEntry* entry = made->NewEntry(kEntryWorksheet, name.c_str(), made, section);
                entry->Place();
                IStorage* storage = made->CreateItemStorage(name.c_str());
                IStream* stream = nullptr;
                if (!storage ||
                    FAILED(storage->CreateStream(
                        "ONBContents", STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream)))
                    std::abort();
                stream->Write(contents.data(), static_cast<ULONG>(contents.size()), nullptr);
                stream->Release();
                OItemVersion version = OItemVersion::Current();
                made->SaveStream(storage, kStreamVersion, nullptr, &version);
                made->SaveStream(storage, kStreamSummary, nullptr, entry->GetSummary());
                storage->Release();
            }
        }
        return made;
    }();
    return *doc;
}

const std::string& SavedPath() {
    return bench::SavedCopy(Notebook(), Folder());
}

void BM_NotebookSave(benchmark::State& state) {
    const std::string path = Folder() + "/saved.ONB";
    Notebook();
    for (auto _ : state)
        Notebook().SaveCopy(path);
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / (1024 * 1024);
}
BENCHMARK(BM_NotebookSave)->Unit(benchmark::kMillisecond);

void BM_NotebookOpen(benchmark::State& state) {
    const std::string& path = SavedPath();
    for (auto _ : state) {
        // A fresh document each round, so constructing, closing and destroying it are timed too.
        // It lives on the stack, which is why BenchNotebook clears m_bAutoDelete: closing must not
        // delete it.
        BenchNotebook doc;
        // The count must be 1 + 100 * (19 + 1) = 2 001, the root included, so a load that loses
        // entries stops the run instead of looking fast.
        if (!doc.OnOpenDocument(path.c_str()) ||
            doc.GetEntryList()->GetCount() != 1 + kSections * (kItemsPerSection + 1))
            std::abort();
        doc.OnCloseDocument();
    }
}
BENCHMARK(BM_NotebookOpen)->Unit(benchmark::kMillisecond);

void BM_PlainFileWrite(benchmark::State& state) {
    bench::WriteFileEachRound(state, Folder() + "/plain.bin", std::filesystem::file_size(SavedPath()));
}
BENCHMARK(BM_PlainFileWrite)->Unit(benchmark::kMillisecond);

void BM_PlainFileRead(benchmark::State& state) {
    const std::string& path = SavedPath();
    std::vector<char> bytes(std::filesystem::file_size(path));
    bench::ReadFileEachRound(state, path, bytes);
}
BENCHMARK(BM_PlainFileRead)->Unit(benchmark::kMillisecond);

} // namespace
