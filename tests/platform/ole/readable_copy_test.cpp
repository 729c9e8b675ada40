// A copy of a storage that holds one damaged stream (tests/data/cfb-damaged): the damaged stream
// is left out and named, every other element arrives with its bytes, and a removal by path
// leaves a storage that commits and reads whole.

#include "ole_test_util.h"

#include "platform/ole/readable_copy.h"
#include "platform/ole/storage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

using namespace oletest;

namespace {

// Works on a copy in the test's own folder so that the stored sample is never changed. Without the
// environment variable, the samples are found from this source file's place: two folders up, then
// data/cfb-damaged. copy_file throws if the target exists, so a name can be fetched only once per
// folder.
std::string DamagedFile(const TempDir& dir, const std::string& name) {
    const char* data = std::getenv("CORVIDA_TEST_DATA");
    const std::string folder =
        data ? std::string(data) + "/cfb-damaged"
             : (std::filesystem::path(__FILE__).parent_path() / "../../data/cfb-damaged")
                   .lexically_normal()
                   .string();
    const std::string copy = dir.File(name + ".cfb");
    std::filesystem::copy_file(folder + "/" + name + ".cfb", copy);
    return copy;
}

// Every stream that reads whole, by its path.
void ReadableStreams(IStorage* storage, const std::string& prefix,
                     std::map<std::string, std::vector<std::uint8_t>>* out) {
    for (const std::string& name : Names(storage)) {
        Ref<IStorage> sub;
        // The kind of an element is found by trying: opening a stream as a storage fails, and the
        // name is then read as a stream.
        if (SUCCEEDED(storage->OpenStorage(name.c_str(), nullptr, kStreamRead, nullptr, 0, sub.Out()))) {
            // The prefix grows by one part at each level, giving paths such as "Storage/Inner",
            // the form used in the case table.
            ReadableStreams(sub.get(), prefix + name + "/", out);
            continue;
        }
        HRESULT hr = S_OK;
        // GetStream may return part of a damaged stream, so its result code, not the bytes,
        // decides whether the stream is recorded.
        auto bytes = GetStream(storage, name.c_str(), &hr);
        if (SUCCEEDED(hr))
            (*out)[prefix + name] = std::move(bytes);
    }
}

TEST(ReadableCopy, LeavesOutAndNamesOnlyWhatCannotBeRead) {
    // Each sample has one stream that cannot be read. The last one lies inside a storage, so its
    // case also checks paths of more than one part.
    const struct {
        const char* file;
        const char* unreadable;
    } cases[] = {
        {"chain-past-end", "Big"},
        {"fat-cycle", "Big"},
        {"minifat-cycle", "Small"},
        {"mini-sector-past-mini-stream", "Storage/Inner"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        Ref<IStorage> source;
        ASSERT_EQ(
            StgOpenStorage(DamagedFile(dir, c.file).c_str(), nullptr, kRootRead, nullptr, 0, source.Out()),
            S_OK);
        std::map<std::string, std::vector<std::uint8_t>> readable;
        ReadableStreams(source.get(), {}, &readable);
        // Two empty maps would compare equal further down and prove nothing, so at least one
        // stream has to be readable.
        ASSERT_FALSE(readable.empty());
        EXPECT_EQ(readable.count(c.unreadable), 0u);

        std::vector<std::string> found;
        // Damage is not an error of the search itself: the call succeeds and the paths come back
        // in the list.
        ASSERT_EQ(ole::FindUnreadableElements(source.get(), &found), S_OK);
        EXPECT_EQ(found, std::vector<std::string>{c.unreadable});
        EXPECT_FALSE(ole::HasElementAt(source.get(), "Nothing/Here"));
        // The element counts as present although its bytes cannot be read; presence and
        // readability are separate questions.
        EXPECT_TRUE(ole::HasElementAt(source.get(), c.unreadable));

        const std::string copyPath = dir.File("copy.cfb");
        {
            // The copy is released at the end of this scope, so the file is closed before it is
            // opened again for reading.
            Ref<IStorage> copy;
            ASSERT_EQ(StgCreateDocfile(copyPath.c_str(), kRootCreate, 0, copy.Out()), S_OK);
            std::vector<std::string> leftOut;
            ASSERT_EQ(ole::CopyReadableElements(source.get(), copy.get(), &leftOut), S_OK);
            EXPECT_EQ(leftOut, std::vector<std::string>{c.unreadable});
            // Not even an empty stream may stand in for the damaged one.
            EXPECT_FALSE(ole::HasElementAt(copy.get(), c.unreadable));
            ASSERT_EQ(copy->Commit(STGC_DEFAULT), S_OK) << "the copy is written whole";
        }
        Ref<IStorage> reopened;
        ASSERT_EQ(StgOpenStorage(copyPath.c_str(), nullptr, kRootRead, nullptr, 0, reopened.Out()), S_OK);
        std::map<std::string, std::vector<std::uint8_t>> copied;
        ReadableStreams(reopened.get(), {}, &copied);
        EXPECT_EQ(copied, readable) << "every readable stream arrives with its bytes";

        // Over the file itself: the damaged element removed, the rest commits.
        source.Reset();
        Ref<IStorage> same;
        const std::string again = dir.File("again.cfb");
        // This second copy is taken from the damaged file, not from the repaired copy.cfb, so the
        // unreadable stream is still in it.
        std::filesystem::copy_file(dir.File(std::string(c.file) + ".cfb"), again);
        ASSERT_EQ(StgOpenStorage(again.c_str(), nullptr, kRootOpen, nullptr, 0, same.Out()), S_OK);
        // The new stream gives the commit a change to write.
        PutText(same.get(), "Note", "changed");
        EXPECT_NE(same->Commit(STGC_DEFAULT), S_OK) << "the damaged stream stops the write of the file";
        // The failed commit must leave the storage usable: the removal and the next commit act on
        // the same open object, without writing Note again.
        ASSERT_EQ(ole::DestroyElementAt(same.get(), c.unreadable), S_OK);
        EXPECT_EQ(same->Commit(STGC_DEFAULT), S_OK);
        std::map<std::string, std::vector<std::uint8_t>> kept;
        ReadableStreams(same.get(), {}, &kept);
        // Note was never in the baseline, so it is taken out before comparing. Erasing a missing
        // key does nothing, so this does not check that Note was kept.
        kept.erase("Note");
        EXPECT_EQ(kept, readable);
    }
}

} // namespace
