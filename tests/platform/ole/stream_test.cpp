// Streams: reading, writing, seeking, resizing, copies and clones, access modes, and the
// copy-on-write pages shared between transaction levels.

#include "ole_test_util.h"

#include "platform/ole/storage.h"

#include <gtest/gtest.h>

#include <random>

using namespace oletest;

namespace {

// Drives streams through the storages that hold them and checks position, size, content and result
// codes. The fixture gives a test its own root without a path, dropped on release, so nothing is
// reopened from disk there; a fatal failure in SetUp keeps the test body from running with an
// empty root_. The copy-on-write test stands apart from the fixture because it needs a file to
// read from. It applies the same random operations to a stream and to a byte vector and compares
// the two at the end of a round.
class Streams : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(StgCreateDocfile(nullptr, kRootCreate | STGM_DELETEONRELEASE, 0, root_.Out()), S_OK);
    }
    Ref<IStorage> root_;
};

// For moves that must succeed: a refused one is recorded as a failure here. Tests of refused moves
// call the stream directly.
std::uint64_t Seek(IStream* stream, std::int64_t move, DWORD origin) {
    ULARGE_INTEGER at;
    EXPECT_EQ(stream->Seek(MakeLargeInteger(move), origin, &at), S_OK);
    return at.QuadPart;
}

} // namespace

TEST_F(Streams, SeekReadWriteAndSize) {
    Ref<IStream> s;
    ASSERT_EQ(root_->CreateStream("s", kStreamWrite, 0, 0, s.Out()), S_OK);
    ASSERT_EQ(s->Write("hello", 5, nullptr), S_OK);
    // Seeking past the end is allowed and does not change the size. The write at 10 makes the
    // stream 11 bytes long, with zeros at 5 to 9, so three bytes back from the end is 8.
    EXPECT_EQ(Seek(s.get(), 10, STREAM_SEEK_SET), 10u);
    ULONG written = 0;
    ASSERT_EQ(s->Write("!", 1, &written), S_OK); // a gap reads as zeros
    EXPECT_EQ(written, 1u);
    EXPECT_EQ(Seek(s.get(), -3, STREAM_SEEK_END), 8u);
    char buffer[8] = {};
    ULONG got = 0;
    ASSERT_EQ(s->Read(buffer, sizeof buffer, &got), S_OK);
    EXPECT_EQ(got, 3u); // short at the end
    // The length is passed because the text holds zero bytes, at which a plain C string would end.
    EXPECT_EQ(std::string(buffer, 3), std::string("\0\0!", 3));
    // At the end a read succeeds with zero bytes; the end shows in the count, not in the result.
    ASSERT_EQ(s->Read(buffer, sizeof buffer, &got), S_OK);
    EXPECT_EQ(got, 0u);
    ULARGE_INTEGER at;
    // From position 11 this would land at -89, before the start.
    EXPECT_EQ(s->Seek(MakeLargeInteger(-100), STREAM_SEEK_CUR, &at), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(s->Seek(MakeLargeInteger(0), 7, &at), STG_E_INVALIDFUNCTION);
    // Cutting to 3 and growing to 6 must give zeros at 3 to 5; the old "lo" may not come back.
    ASSERT_EQ(s->SetSize(MakeULargeInteger(3)), S_OK);
    ASSERT_EQ(s->SetSize(MakeULargeInteger(6)), S_OK);
    STATSTG stat;
    ASSERT_EQ(s->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.type, STGTY_STREAM);
    EXPECT_EQ(stat.cbSize.QuadPart, 6u);
    EXPECT_EQ(Seek(s.get(), 0, STREAM_SEEK_SET), 0u);
    ASSERT_EQ(s->Read(buffer, 6, &got), S_OK);
    EXPECT_EQ(std::string(buffer, 6), std::string("hel\0\0\0", 6));
    EXPECT_EQ(s->LockRegion(MakeULargeInteger(0), MakeULargeInteger(1), 0), STG_E_INVALIDFUNCTION);
}

TEST_F(Streams, AccessModesCloneAndCopy) {
    PutText(root_.get(), "src", "0123456789");
    Ref<IStream> reader;
    ASSERT_EQ(root_->OpenStream("src", nullptr, kStreamRead, 0, reader.Out()), S_OK);
    EXPECT_EQ(reader->Write("x", 1, nullptr), STG_E_ACCESSDENIED);
    EXPECT_EQ(reader->SetSize(MakeULargeInteger(1)), STG_E_ACCESSDENIED);
    Ref<IStream> writer;
    ASSERT_EQ(root_->CreateStream("dst", STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, writer.Out()),
              S_OK);
    char byte;
    EXPECT_EQ(writer->Read(&byte, 1, nullptr), STG_E_ACCESSDENIED);

    Seek(reader.get(), 2, STREAM_SEEK_SET);
    Ref<IStream> clone;
    // The clone starts at the reader's position 2 and moves alone from there: it copies bytes 2 to
    // 6, while the reader still reads '2'.
    ASSERT_EQ(reader->Clone(clone.Out()), S_OK);
    ULARGE_INTEGER read;
    ULARGE_INTEGER written;
    ASSERT_EQ(clone->CopyTo(writer.get(), MakeULargeInteger(5), &read, &written), S_OK);
    EXPECT_EQ(read.QuadPart, 5u);
    EXPECT_EQ(written.QuadPart, 5u);
    ASSERT_EQ(reader->Read(&byte, 1, nullptr), S_OK); // the clone kept its own position
    EXPECT_EQ(byte, '2');
    // The writer goes first because GetText opens "dst" again, and an element that is open refuses
    // a second open.
    writer.Reset();
    EXPECT_EQ(GetText(root_.get(), "dst"), "23456");
    // The clone holds the element open as long as it lives.
    reader.Reset();
    Ref<IStream> again;
    EXPECT_EQ(root_->OpenStream("src", nullptr, kStreamRead, 0, again.Out()), STG_E_ACCESSDENIED);
    clone.Reset();
    EXPECT_EQ(root_->OpenStream("src", nullptr, kStreamRead, 0, again.Out()), S_OK);
}

// Random writes, resizes and commits through two transaction levels over a stream read
// from a file, checked against plain byte arrays: each level sees its own changes, the
// level below keeps what it had until the commit.
TEST(CopyOnWrite, TransactionLevelsAgainstAModel) {
    TempDir dir;
    const std::string path = dir.File("cow.cfb");
    const auto original = Pattern(300000, 5);
    {
        Ref<IStorage> root;
        ASSERT_EQ(StgCreateDocfile(path.c_str(), kRootCreate, 0, root.Out()), S_OK);
        Ref<IStorage> item;
        ASSERT_EQ(root->CreateStorage("item", kSubCreate, 0, 0, item.Out()), S_OK);
        ASSERT_EQ(PutStream(item.get(), "data", original), S_OK);
        ASSERT_EQ(item->Commit(STGC_DEFAULT), S_OK);
        item.Reset();
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    }
    Ref<IStorage> root;
    ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, kRootOpen, nullptr, 0, root.Out()), S_OK);
    std::mt19937 random(1234);
    std::vector<std::uint8_t> committed = original; // what the root shows
    for (int round = 0; round < 6; ++round) {
        Ref<IStorage> item;
        ASSERT_EQ(root->OpenStorage("item", nullptr, kSubOpen, nullptr, 0, item.Out()), S_OK);
        Ref<IStream> s;
        ASSERT_EQ(item->OpenStream("data", nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, s.Out()), S_OK);
        // Three arrays follow three views: committed is what the root holds, lastCommit what item
        // last passed up to it, model what the open stream shows now.
        std::vector<std::uint8_t> model = committed;
        std::vector<std::uint8_t> lastCommit = committed;
        for (int op = 0; op < 40; ++op) {
            const int kind = static_cast<int>(random() % 10);
            if (kind < 7) {
                // The offset may lie up to 69999 bytes past the end, leaving a gap that resize
                // fills with zeros in the model. The added constant also keeps the divisor above
                // zero when the stream is empty.
                const std::size_t at = random() % (model.size() + 70000);
                const auto bytes = Pattern(1 + random() % 90000, static_cast<std::uint32_t>(random()));
                Seek(s.get(), static_cast<std::int64_t>(at), STREAM_SEEK_SET);
                ASSERT_EQ(s->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr), S_OK);
                if (model.size() < at + bytes.size())
                    model.resize(at + bytes.size(), 0);
                std::copy(bytes.begin(), bytes.end(), model.begin() + static_cast<std::ptrdiff_t>(at));
            } else if (kind < 9) {
                const std::size_t size = random() % (model.size() + 100000);
                ASSERT_EQ(s->SetSize(MakeULargeInteger(size)), S_OK);
                model.resize(size, 0);
            } else {
                // A commit in the middle: the pages written so far become shared.
                ASSERT_EQ(item->Commit(STGC_DEFAULT), S_OK);
                lastCommit = model;
            }
        }
        std::vector<std::uint8_t> seen(model.size());
        Seek(s.get(), 0, STREAM_SEEK_SET);
        ULONG got = 0;
        ASSERT_EQ(s->Read(seen.data(), static_cast<ULONG>(seen.size()), &got), S_OK);
        ASSERT_EQ(got, seen.size());
        ASSERT_TRUE(seen == model) << "round " << round;
        // GetStream below opens "data" again, which is refused while s is open.
        s.Reset();
        if (round % 2 == 0) {
            ASSERT_EQ(item->Commit(STGC_DEFAULT), S_OK);
            committed = model;
        } else {
            // Without a final commit, what was committed in the middle stays.
            ASSERT_EQ(item->Revert(), S_OK);
            committed = lastCommit;
            ASSERT_TRUE(GetStream(item.get(), "data") == committed) << "round " << round;
        }
    }
    // Round 5 ends with a revert, so the file must hold what that round's last middle commit left,
    // or what round 4 committed if there was none.
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    root.Reset();
    ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, kRootRead, nullptr, 0, root.Out()), S_OK);
    Ref<IStorage> item;
    ASSERT_EQ(root->OpenStorage("item", nullptr, kStreamRead, nullptr, 0, item.Out()), S_OK);
    EXPECT_TRUE(GetStream(item.get(), "data") == committed);
}
