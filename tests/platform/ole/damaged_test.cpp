// Damaged compound files (tests/data/cfb-damaged, made by make_damaged.py there) fail
// with an error: never a crash, never a read past the file (the sanitizers watch), and
// never an allocation of what a damaged field claims (watched here).

#include "ole_test_util.h"

#include "platform/ole/file_root.h"
#include "platform/ole/storage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

using namespace oletest;

namespace {

// Limits the measurement to the stretch a test is interested in; allocations outside it are not
// recorded.
std::atomic<bool> tracking{false};
// The largest single request while tracking, not a total. Tests reset it before each measured run.
std::atomic<std::size_t> largest{0};

// Backs the replaced operator new forms below. The size is recorded before malloc is tried, so a
// huge request counts even when it fails. Nothing here may use operator new, or it would call
// itself.
void* Allocate(std::size_t size) {
    if (tracking.load(std::memory_order_relaxed)) {
        std::size_t seen = largest.load(std::memory_order_relaxed);
        // A failed exchange reloads seen, so the loop ends once this size is stored or another
        // thread has stored one at least as large. With 100 stored, a request for 300 replaces it
        // and one for 50 skips the loop.
        while (size > seen && !largest.compare_exchange_weak(seen, size)) {
        }
    }
    // malloc(0) may return null, which would look like exhausted memory; operator new has to give
    // a non-null pointer.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

// Opens, lists and reads everything; answers the first failure.
HRESULT Walk(IStorage* storage, int depth) {
    Ref<IEnumSTATSTG> items;
    HRESULT hr = storage->EnumElements(0, nullptr, 0, items.Out());
    if (FAILED(hr))
        return hr;
    STATSTG stat;
    while (items->Next(1, &stat, nullptr) == S_OK) {
        // The enumerator allocates the name and the caller frees it, so it is copied first and
        // freed before any early return.
        const std::string name = stat.pwcsName;
        CoTaskMemFree(stat.pwcsName);
        if (stat.type == STGTY_STORAGE) {
            Ref<IStorage> child;
            hr = storage->OpenStorage(name.c_str(), nullptr, kStreamRead, nullptr, 0, child.Out());
            if (SUCCEEDED(hr))
                hr = Walk(child.get(), depth + 1);
        } else {
            Ref<IStream> stream;
            hr = storage->OpenStream(name.c_str(), nullptr, kStreamRead, 0, stream.Out());
            // These 65536 bytes come from operator new, so a tracked walk over at least one stream
            // records them.
            std::vector<char> buffer(64 * 1024);
            // Starts above zero to enter the loop; a read that gives no bytes marks the end of the
            // stream. Reading to the end is what brings out damage late in a chain.
            ULONG got = 1;
            while (SUCCEEDED(hr) && got > 0)
                hr = stream->Read(buffer.data(), static_cast<ULONG>(buffer.size()), &got);
        }
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

// The files are opened from copies: an open leaves its sidecar lock file beside the file,
// and the data folder stays as it is.
std::string Copy(const TempDir& dir, const std::string& path) {
    const std::string copy = dir.File(std::filesystem::path(path).filename().string());
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
    return copy;
}

// Runs the same walk over either way in, the file's bytes in memory or a copy on disk, so both can
// be held to the same result.
HRESULT OpenAndWalk(const std::string& path, bool fromMemory) {
    Ref<IStorage> root;
    if (fromMemory) {
        const auto bytes = ReadFileBytes(path);
        const HRESULT hr = ole::OpenStorageOnMemory(bytes.data(), bytes.size(), root.Out());
        return FAILED(hr) ? hr : Walk(root.get(), 0);
    }
    TempDir dir;
    const HRESULT hr = StgOpenStorage(Copy(dir, path).c_str(), nullptr, kRootRead, nullptr, 0, root.Out());
    return FAILED(hr) ? hr : Walk(root.get(), 0);
}

// The environment variable wins. Otherwise the folder is found from this source file: from
// tests/platform/ole, "../../data/cfb-damaged" normalises to tests/data/cfb-damaged.
std::string DataFolder() {
    const char* data = std::getenv("CORVIDA_TEST_DATA");
    if (data != nullptr)
        return std::string(data) + "/cfb-damaged";
    return (std::filesystem::path(__FILE__).parent_path() / "../../data/cfb-damaged")
        .lexically_normal()
        .string();
}

} // namespace

// Replacing the global forms lets the test see allocations made inside the storage code, not just
// its own. They must stand outside any namespace, and the matching deletes must use free because
// the memory comes from malloc.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// This form reports failure with null. The exception from Allocate has to be caught here, since
// letting it leave a noexcept function would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// The sized forms are replaced too, as the compiler may choose them; free has no need of the size.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// Called when a constructor throws during a nothrow new, so it has to release the same malloc
// memory.
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

// The sound files of the corpus, in versions 3 and 4, read with the bytes the generator
// put in them.
TEST(DamagedFiles, SoundFilesOfTheCorpusRead) {
    // Must match the generator's formula. With seed 1 the bytes run 1, 8, 15 and wrap at 256:
    // index 37 gives 260, stored as 4.
    auto pattern = [](std::size_t n, int seed) {
        std::vector<std::uint8_t> bytes(n);
        for (std::size_t i = 0; i < n; ++i)
            bytes[i] = static_cast<std::uint8_t>((i * 7 + static_cast<std::size_t>(seed)) & 0xFF);
        return bytes;
    };
    for (const char* name : {"valid.cfb", "valid-v4.cfb"}) {
        const std::string path = DataFolder() + "/" + name;
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        largest = 0;
        tracking = true;
        EXPECT_EQ(OpenAndWalk(path, false), S_OK) << name;
        tracking = false;
        // Proves that the measurement works. If the replaced operators were not in use, largest
        // would stay 0 and the upper limit in the damaged-file test would pass without checking
        // anything.
        EXPECT_GE(largest.load(), 64u * 1024) << "the walk's own buffer is seen";
        TempDir dir;
        Ref<IStorage> root;
        ASSERT_EQ(StgOpenStorage(Copy(dir, path).c_str(), nullptr, kRootRead, nullptr, 0, root.Out()), S_OK);
        // The two sizes take different paths: 200 bytes lie below the format's usual 4096-byte
        // cutoff and live in the mini stream, while 5000 bytes have ordinary sectors of their own.
        EXPECT_EQ(GetStream(root.get(), "Small"), pattern(200, 1)) << name;
        EXPECT_EQ(GetStream(root.get(), "Big"), pattern(5000, 3)) << name;
        Ref<IStorage> storage;
        ASSERT_EQ(root->OpenStorage("Storage", nullptr, kStreamRead, nullptr, 0, storage.Out()), S_OK);
        EXPECT_EQ(GetStream(storage.get(), "Inner"), pattern(100, 2)) << name;
    }
}

TEST(DamagedFiles, EachFailsCleanly) {
    const char* names[] = {"truncated-header",
                           "truncated-in-stream",
                           "fat-cycle",
                           "directory-chain-cycle",
                           "sector-past-end",
                           "chain-past-end",
                           "fat-sector-past-end",
                           "stream-length-past-chain",
                           "stream-length-past-file",
                           "huge-claimed-size",
                           "huge-fat-count",
                           "difat-cycle",
                           "directory-loop",
                           "directory-self-loop",
                           "child-out-of-range",
                           "minifat-cycle",
                           "mini-sector-past-mini-stream",
                           "mini-stream-past-chain",
                           "wrong-sector-shift",
                           "first-entry-not-root",
                           "duplicate-names",
                           "name-length-too-long",
                           "unknown-entry-type"};
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DataFolder()))
        files += entry.path().extension() == ".cfb" ? 1 : 0;
    // The 2 stands for valid.cfb and valid-v4.cfb. With the 23 names above, the folder must hold
    // 25 .cfb files, so a new one fails here until it is listed.
    EXPECT_EQ(files, std::size(names) + 2) << "a damaged file without a row here";
    for (const char* name : names) {
        const std::string path = DataFolder() + "/" + name + ".cfb";
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        const auto before = ReadFileBytes(path);
        for (bool fromMemory : {false, true}) {
            largest = 0;
            tracking = true;
            const HRESULT hr = OpenAndWalk(path, fromMemory);
            tracking = false;
            // The exact code is required, so a file that fails for another reason, such as not
            // being found, does not pass. Damage within a stream gets here through Walk, which
            // returns the first failure.
            EXPECT_EQ(hr, STG_E_DOCFILECORRUPT) << name << (fromMemory ? " from memory" : "");
            // Nothing larger than the reader's own buffers.
            EXPECT_LE(largest.load(), 512u * 1024) << name;
        }
        EXPECT_EQ(ReadFileBytes(path), before) << name << " was changed";
    }
}

// Damage inside one stream does not stop the file from opening: it shows when that
// stream is opened or read, and the other streams still read.
TEST(DamagedFiles, DamageInsideAStreamShowsWhenItIsRead) {
    // The same files fail as a whole in the test above because Walk reads every stream it reaches;
    // here the streams are read separately to show where the damage lies.
    for (const char* name : {"fat-cycle", "chain-past-end", "sector-past-end", "stream-length-past-chain"}) {
        TempDir dir;
        const std::string path = Copy(dir, DataFolder() + "/" + name + ".cfb");
        Ref<IStorage> root;
        ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, kRootRead, nullptr, 0, root.Out()), S_OK) << name;
        HRESULT hr = S_OK;
        EXPECT_EQ(GetStream(root.get(), "Small", &hr).size(), 200u) << name;
        EXPECT_EQ(hr, S_OK) << name;
        // The returned bytes are ignored, as the status alone tells whether the damage was
        // noticed.
        GetStream(root.get(), "Big", &hr);
        EXPECT_EQ(hr, STG_E_DOCFILECORRUPT) << name;
    }
}
