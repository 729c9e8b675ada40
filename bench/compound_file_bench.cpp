// Compound files against plain files: 100 MB written and read back as one stream and as
// 10 000 streams of about 10 KB, beside the same bytes written to and read from a plain
// file. Every write ends with the flush a save makes (fsync); reads find the file in the
// page cache, as the plain file does. Peak memory while reading one 10 MB stream of a
// 100 MB file is reported as the growth of the resident set (counter rss_growth_MB), and
// the memory a save through two transaction levels takes (rss_peak_growth_MB).

#include "platform/ole/save_scope.h"
#include "platform/ole/storage.h"

#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kTotal = 100u * 1024 * 1024;
constexpr int kSmallCount = 10000;
constexpr std::size_t kSmallSize = kTotal / kSmallCount;
constexpr std::size_t kChunk = 1024 * 1024;

constexpr DWORD kCreate = STGM_CREATE | STGM_TRANSACTED | STGM_SHARE_DENY_WRITE | STGM_READWRITE;
constexpr DWORD kOpen = STGM_TRANSACTED | STGM_SHARE_DENY_WRITE | STGM_READ;
constexpr DWORD kStreamCreate = STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kStreamRead = STGM_READ | STGM_SHARE_EXCLUSIVE;

const std::string& Folder() {
    return bench::Folder("cfb-bench");
}

const std::vector<char>& Bytes() {
    static const std::vector<char> bytes = [] {
        std::vector<char> b(kTotal);
        std::uint32_t x = 2463534242u;
        for (auto& c : b) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            c = static_cast<char>(x);
        }
        return b;
    }();
    return bytes;
}

std::string StreamName(int i) {
    return "Item " + std::to_string(i);
}

void WritePlain(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    for (std::size_t at = 0; at < kTotal; at += kChunk) {
        if (::write(fd, Bytes().data() + at, kChunk) != static_cast<ssize_t>(kChunk))
            std::abort();
    }
    ::fsync(fd);
    ::close(fd);
}

void WriteCompound(const std::string& path, int streams) {
    IStorage* root = nullptr;
    if (FAILED(StgCreateDocfile(path.c_str(), kCreate, 0, &root)))
        std::abort();
    const std::size_t each = kTotal / static_cast<std::size_t>(streams);
    for (int i = 0; i < streams; ++i) {
        IStream* stream = nullptr;
        if (FAILED(root->CreateStream(StreamName(i).c_str(), kStreamCreate, 0, 0, &stream)))
            std::abort();
        const char* from = Bytes().data() + static_cast<std::size_t>(i) * each;
        for (std::size_t at = 0; at < each; at += kChunk) {
            const auto n = static_cast<ULONG>(std::min(kChunk, each - at));
            if (FAILED(stream->Write(from + at, n, nullptr)))
                std::abort();
        }
        stream->Release();
    }
    if (FAILED(root->Commit(STGC_DEFAULT)))
        std::abort();
    root->Release();
}

std::size_t ReadCompound(const std::string& path, int streams, std::vector<char>* buffer) {
    IStorage* root = nullptr;
    if (FAILED(StgOpenStorage(path.c_str(), nullptr, kOpen, nullptr, 0, &root)))
        std::abort();
    std::size_t total = 0;
    for (int i = 0; i < streams; ++i) {
        IStream* stream = nullptr;
        if (FAILED(root->OpenStream(StreamName(i).c_str(), nullptr, kStreamRead, 0, &stream)))
            std::abort();
        ULONG got = 0;
        do {
            if (FAILED(stream->Read(buffer->data(), static_cast<ULONG>(buffer->size()), &got)))
                std::abort();
            total += got;
        } while (got > 0);
        stream->Release();
    }
    root->Release();
    return total;
}

// Resident memory in kilobytes: the current size, or the peak since the last reset.
long Rss(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    }
    return 0;
}

void ResetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

void BM_PlainWrite(benchmark::State& state) {
    const std::string path = Folder() + "/plain.bin";
    for (auto _ : state)
        WritePlain(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTotal));
}

void BM_CompoundWrite(benchmark::State& state) {
    const int streams = static_cast<int>(state.range(0));
    const std::string path = Folder() + "/write" + std::to_string(streams) + ".cfb";
    for (auto _ : state)
        WriteCompound(path, streams);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTotal));
}

void BM_PlainRead(benchmark::State& state) {
    const std::string path = Folder() + "/plain-read.bin";
    WritePlain(path);
    std::vector<char> buffer(kChunk);
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        std::size_t total = 0;
        ssize_t got = 0;
        while ((got = ::read(fd, buffer.data(), buffer.size())) > 0)
            total += static_cast<std::size_t>(got);
        ::close(fd);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTotal));
}

void BM_CompoundRead(benchmark::State& state) {
    const int streams = static_cast<int>(state.range(0));
    const std::string path = Folder() + "/read" + std::to_string(streams) + ".cfb";
    WriteCompound(path, streams);
    std::vector<char> buffer(kChunk);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadCompound(path, streams, &buffer));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kTotal));
}

// One 10 MB stream out of a 100 MB file, read whole into memory: the resident set grows
// by about the stream's size, not the file's.
void BM_ReadOneStreamOfALargeFile(benchmark::State& state) {
    const std::string path = Folder() + "/ten.cfb";
    WriteCompound(path, 10);
    long growth = 0;
    for (auto _ : state) {
        // Memory freed by earlier benchmarks goes back to the system first, so that
        // what this read needs shows as growth.
        state.PauseTiming();
        ::malloc_trim(0);
        ResetPeak();
        const long before = Rss("VmRSS:");
        state.ResumeTiming();
        IStorage* root = nullptr;
        if (FAILED(StgOpenStorage(path.c_str(), nullptr, kOpen, nullptr, 0, &root)))
            std::abort();
        IStream* stream = nullptr;
        if (FAILED(root->OpenStream(StreamName(3).c_str(), nullptr, kStreamRead, 0, &stream)))
            std::abort();
        STATSTG stat;
        stream->Stat(&stat, STATFLAG_NONAME);
        std::vector<char> whole(static_cast<std::size_t>(stat.cbSize.QuadPart));
        ULONG got = 0;
        if (FAILED(stream->Read(whole.data(), static_cast<ULONG>(whole.size()), &got)) || got != whole.size())
            std::abort();
        benchmark::DoNotOptimize(whole.data());
        stream->Release();
        root->Release();
        growth = Rss("VmHWM:") - before;
    }
    state.counters["stream_MB"] = static_cast<double>(kTotal / 10) / (1024.0 * 1024.0);
    state.counters["file_MB"] = static_cast<double>(kTotal) / (1024.0 * 1024.0);
    state.counters["rss_growth_MB"] = static_cast<double>(growth) / 1024.0;
}

// A 16 MB stream (a worksheet of a million cells) written through an item's transacted
// storage, committed to the root inside a save scope and saved: the bytes are held once,
// not once per transaction level, and after the save they are read from the new file.
void BM_SaveThroughTransactionLevels(benchmark::State& state) {
    constexpr std::size_t kSheet = 16u * 1024 * 1024;
    const std::string path = Folder() + "/levels.cfb";
    long peak = 0;
    long after = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(path);
        ::malloc_trim(0);
        ResetPeak();
        const long before = Rss("VmRSS:");
        state.ResumeTiming();
        IStorage* root = nullptr;
        IStorage* item = nullptr;
        IStream* stream = nullptr;
        if (FAILED(StgCreateDocfile(path.c_str(), kCreate, 0, &root)) ||
            FAILED(root->CreateStorage("Data 1ONB",
                                       STGM_CREATE | STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE,
                                       0, 0, &item)) ||
            FAILED(item->CreateStream("ONBContents", kStreamCreate, 0, 0, &stream)))
            std::abort();
        for (std::size_t at = 0; at < kSheet; at += 64 * 1024) {
            if (FAILED(stream->Write(Bytes().data() + at, 64 * 1024, nullptr)))
                std::abort();
        }
        stream->Release();
        ole::SaveScope scope(root);
        if (FAILED(item->Commit(STGC_ONLYIFCURRENT)) || FAILED(root->Commit(STGC_ONLYIFCURRENT)) ||
            FAILED(scope.Finish()))
            std::abort();
        state.PauseTiming();
        peak = Rss("VmHWM:") - before;
        ::malloc_trim(0);
        after = Rss("VmRSS:") - before; // the item storage is still open
        state.ResumeTiming();
        item->Release();
        root->Release();
    }
    state.counters["stream_MB"] = static_cast<double>(kSheet) / (1024.0 * 1024.0);
    state.counters["rss_peak_growth_MB"] = static_cast<double>(peak) / 1024.0;
    state.counters["rss_after_save_MB"] = static_cast<double>(after) / 1024.0;
}

} // namespace

BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CompoundWrite)->Arg(1)->Arg(kSmallCount)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CompoundRead)->Arg(1)->Arg(kSmallCount)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ReadOneStreamOfALargeFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveThroughTransactionLevels)->Unit(benchmark::kMillisecond)->Iterations(3);
