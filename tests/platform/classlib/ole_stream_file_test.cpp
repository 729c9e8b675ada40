// The class library's file over a stream of a compound file: archives through streams of
// storages, the causes of failures, the open flags as storage modes, and the interplay of
// an archive's flush with direct access to its file.

#include "platform/classlib/ole_stream_file.h"

#include "platform/classlib/archive.h"
#include "platform/classlib/exception.h"

#include "test_classes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr DWORD kRootCreate = STGM_CREATE | STGM_TRANSACTED | STGM_SHARE_DENY_WRITE | STGM_READWRITE;
constexpr DWORD kRootOpen = STGM_TRANSACTED | STGM_SHARE_DENY_WRITE | STGM_READWRITE;
constexpr DWORD kItemCreate = STGM_CREATE | STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
constexpr DWORD kItemOpen = STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
// The modes the notebook's own streams use: created for writing, opened read-write.
constexpr UINT kSaveFlags = CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive;
constexpr UINT kLoadFlags = CFile::modeReadWrite | CFile::shareExclusive;

// A storage reference released when it goes.
class StorageRef {
public:
    StorageRef() = default;
    StorageRef(const StorageRef&) = delete;
    StorageRef& operator=(const StorageRef&) = delete;
    ~StorageRef() { Reset(); }
    void Reset() {
        if (p_)
            p_->Release();
        p_ = nullptr;
    }
    IStorage** Out() {
        Reset();
        return &p_;
    }
    IStorage* get() const { return p_; }
    IStorage* operator->() const { return p_; }

private:
    IStorage* p_ = nullptr;
};

class OleStreamFile : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/classlib_stream_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        ASSERT_EQ(StgCreateDocfile(nullptr, kRootCreate | STGM_DELETEONRELEASE, 0, root_.Out()), S_OK);
    }
    void TearDown() override {
        root_.Reset();
        std::filesystem::remove_all(dir_);
    }

    // The cause and code of the CFileException the action throws; cause -1 when it throws
    // none, -2 for another exception.
    struct Thrown {
        int cause = -1;
        LONG code = 0;
    };
    static Thrown FileError(const std::function<void()>& action) {
        Thrown thrown;
        try {
            action();
        } catch (CException* e) {
            if (e->IsKindOf(RUNTIME_CLASS(CFileException))) {
                thrown.cause = static_cast<CFileException*>(e)->m_cause;
                thrown.code = static_cast<CFileException*>(e)->m_lOsError;
            } else {
                thrown.cause = -2;
            }
            e->Delete();
        }
        return thrown;
    }

    std::string dir_;
    StorageRef root_;
};

// What the test writes through an archive and expects to read back.
struct Record {
    BYTE b = 0;
    WORD w = 0;
    int i = 0;
    unsigned u = 0;
    short s = 0;
    char c = 0;
    float f = 0;
    double d = 0;
    CString shortText;
    CString longText; // longer than the archive's buffer, so it passes it by
    CTestPoint* point = nullptr;
    CTestPair* pair = nullptr; // holds one object twice

    void Serialize(CArchive& ar) {
        if (ar.IsStoring()) {
            ar << b << w << i << u << s << c << f << d << shortText << longText;
            ar << static_cast<CObject*>(point) << static_cast<CObject*>(pair);
        } else {
            ar >> b >> w >> i >> u >> s >> c >> f >> d >> shortText >> longText;
            CObject* p = nullptr;
            CObject* q = nullptr;
            ar >> p >> q;
            point = static_cast<CTestPoint*>(p);
            pair = static_cast<CTestPair*>(q);
        }
    }
};

} // namespace

// A notebook's way with its streams: an item storage gets a stream written through a
// storing archive; after the commits and the file written, the stream is opened again and
// read through a loading archive.
TEST_F(OleStreamFile, ArchiveRoundTripThroughAStreamOfAFile) {
    const std::string path = dir_ + "/book.cfb";
    std::string longText(10000, '-');
    for (std::size_t k = 0; k < longText.size(); k += 7)
        longText[k] = static_cast<char>('a' + k % 26);
    std::vector<BYTE> stored;
    {
        StorageRef file;
        StorageRef item;
        ASSERT_EQ(StgCreateDocfile(path.c_str(), kRootCreate, 0, file.Out()), S_OK);
        ASSERT_EQ(file->CreateStorage("Data 1", kItemCreate, 0, 0, item.Out()), S_OK);
        COleStreamFile stream;
        CFileException error;
        ASSERT_TRUE(stream.CreateStream(item.get(), "Contents", kSaveFlags, &error)) << error.m_lOsError;
        Record out;
        out.b = 0xA5;
        out.w = 0xBEEF;
        out.i = -123456;
        out.u = 0xFEDCBA98u;
        out.s = -7;
        out.c = 'q';
        out.f = 0.25f;
        out.d = -1e300;
        out.shortText = "Größe";
        out.longText = longText.c_str();
        out.point = new CTestPoint(3, -4);
        out.pair = new CTestPair;
        out.pair->first = out.pair->second = new CTestPoint(5, 6);
        {
            CArchive ar(&stream, CArchive::store | CArchive::bNoFlushOnDelete);
            out.Serialize(ar);
            ar.Close();
        }
        delete out.point;
        delete out.pair;
        EXPECT_GT(stream.GetLength(), 10000u);
        stream.Close();
        EXPECT_EQ(stream.GetStream(), nullptr);

        // The same archive into memory gives the same bytes: the stream file passes on
        // exactly what the archive writes.
        CMemFile memory;
        Record again = out;
        again.point = new CTestPoint(3, -4);
        again.pair = new CTestPair;
        again.pair->first = again.pair->second = new CTestPoint(5, 6);
        {
            CArchive ar(&memory, CArchive::store);
            again.Serialize(ar);
            ar.Close();
        }
        delete again.point;
        delete again.pair;
        stored = memory.GetBytes();

        ASSERT_EQ(item->Commit(STGC_ONLYIFCURRENT), S_OK);
        ASSERT_EQ(file->Commit(STGC_ONLYIFCURRENT), S_OK);
    }

    StorageRef file;
    StorageRef item;
    ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, kRootOpen, nullptr, 0, file.Out()), S_OK);
    ASSERT_EQ(file->OpenStorage("Data 1", nullptr, kItemOpen, nullptr, 0, item.Out()), S_OK);
    COleStreamFile stream;
    ASSERT_TRUE(stream.OpenStream(item.get(), "Contents", kLoadFlags));
    EXPECT_EQ(stream.GetLength(), stored.size());
    std::vector<BYTE> bytes(stored.size());
    EXPECT_EQ(stream.Read(bytes.data(), static_cast<UINT>(bytes.size())), stored.size());
    EXPECT_EQ(bytes, stored);
    stream.SeekToBegin();

    Record in;
    {
        CArchive ar(&stream, CArchive::load | CArchive::bNoFlushOnDelete);
        in.Serialize(ar);
        BYTE extra;
        EXPECT_EQ(ar.Read(&extra, 1), 0u) << "the stream ends with the record";
        ar.Close();
    }
    EXPECT_EQ(in.b, 0xA5);
    EXPECT_EQ(in.w, 0xBEEF);
    EXPECT_EQ(in.i, -123456);
    EXPECT_EQ(in.u, 0xFEDCBA98u);
    EXPECT_EQ(in.s, -7);
    EXPECT_EQ(in.c, 'q');
    EXPECT_EQ(in.f, 0.25f);
    EXPECT_EQ(in.d, -1e300);
    EXPECT_STREQ(in.shortText.GetString(), "Größe");
    EXPECT_STREQ(in.longText.GetString(), longText.c_str());
    ASSERT_NE(in.point, nullptr);
    EXPECT_EQ(in.point->x, 3);
    EXPECT_EQ(in.point->y, -4);
    ASSERT_NE(in.pair, nullptr);
    ASSERT_NE(in.pair->first, nullptr);
    EXPECT_EQ(in.pair->first, in.pair->second) << "one object stored twice reads back as one";
    EXPECT_EQ(static_cast<CTestPoint*>(in.pair->first)->x, 5);
    delete in.point;
    delete in.pair;
}

TEST_F(OleStreamFile, MissingStreamIsFileNotFoundWithTheCode) {
    COleStreamFile stream;
    CFileException error;
    EXPECT_FALSE(stream.OpenStream(root_.get(), "ONBVersion", kLoadFlags, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_lOsError, STG_E_FILENOTFOUND);
    EXPECT_STREQ(error.m_strFileName.GetString(), "ONBVersion");
    EXPECT_EQ(stream.GetStream(), nullptr);
    // Without an exception object the answer is the same, and nothing is made.
    EXPECT_FALSE(stream.OpenStream(root_.get(), "ONBVersion", kLoadFlags));
    IEnumSTATSTG* items = nullptr;
    ASSERT_EQ(root_->EnumElements(0, nullptr, 0, &items), S_OK);
    STATSTG stat;
    EXPECT_EQ(items->Next(1, &stat, nullptr), S_FALSE);
    items->Release();
    // A file without a stream refuses every operation as an invalid file.
    EXPECT_EQ(FileError([&] { stream.GetLength(); }).cause, CFileException::invalidFile);
}

TEST(OleFileExceptionCause, EachStorageCode) {
    const struct {
        HRESULT sc;
        int cause;
    } rows[] = {
        {STG_E_FILENOTFOUND, CFileException::fileNotFound},
        {STG_E_PATHNOTFOUND, CFileException::badPath},
        {STG_E_INVALIDNAME, CFileException::badPath},
        {STG_E_ACCESSDENIED, CFileException::accessDenied},
        {STG_E_SHAREVIOLATION, CFileException::sharingViolation},
        {STG_E_LOCKVIOLATION, CFileException::sharingViolation},
        {STG_E_MEDIUMFULL, CFileException::diskFull},
        {STG_E_TOOMANYOPENFILES, CFileException::tooManyOpenFiles},
        // Codes whose low word is a system error with a cause of its own still count as
        // other failures.
        {STG_E_WRITEFAULT, CFileException::generic},
        {STG_E_READFAULT, CFileException::generic},
        {STG_E_SEEKERROR, CFileException::generic},
        {STG_E_DOCFILECORRUPT, CFileException::generic},
        {STG_E_FILEALREADYEXISTS, CFileException::generic},
        {STG_E_REVERTED, CFileException::generic},
        {E_ACCESSDENIED, CFileException::generic},
        {E_OUTOFMEMORY, CFileException::generic},
        {E_FAIL, CFileException::generic},
        {S_OK, CFileException::none},
        {S_FALSE, CFileException::none},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ole::FileExceptionCauseOf(row.sc), row.cause) << std::hex << row.sc;
}

// Failures met through the stream file carry the cause of the table and the storage's code.
TEST_F(OleStreamFile, FailuresCarryTheirCauseAndCode) {
    auto openError = [&](const char* name, UINT flags, bool create) {
        COleStreamFile stream;
        CFileException error;
        const BOOL done = create ? stream.CreateStream(root_.get(), name, flags, &error)
                                 : stream.OpenStream(root_.get(), name, flags, &error);
        EXPECT_FALSE(done) << name;
        EXPECT_EQ(stream.GetStream(), nullptr);
        return std::make_pair(error.m_cause, error.m_lOsError);
    };
    using Pair = std::pair<int, LONG>;
    EXPECT_EQ(openError("A name longer than thirty-one units", kSaveFlags, true),
              Pair(CFileException::badPath, STG_E_INVALIDNAME));
    EXPECT_EQ(openError("a/b", kLoadFlags, false), Pair(CFileException::badPath, STG_E_INVALIDNAME));

    COleStreamFile open;
    ASSERT_TRUE(open.CreateStream(root_.get(), "Open", kSaveFlags));
    // A second open of an open stream, and a replacement of it, are refused.
    EXPECT_EQ(openError("Open", kLoadFlags, false), Pair(CFileException::accessDenied, STG_E_ACCESSDENIED));
    EXPECT_EQ(openError("Open", kSaveFlags, true), Pair(CFileException::accessDenied, STG_E_ACCESSDENIED));
    open.Close();
    // Creating without modeCreate over an existing stream.
    EXPECT_EQ(openError("Open", CFile::modeWrite | CFile::shareExclusive, true),
              Pair(CFileException::generic, STG_E_FILEALREADYEXISTS));
    // Sharing other than exclusive is not for streams.
    EXPECT_EQ(openError("Open", CFile::modeRead | CFile::shareDenyNone, false),
              Pair(CFileException::generic, STG_E_INVALIDFLAG));
    EXPECT_EQ(openError("Open", kLoadFlags | CFile::modeCreate, false),
              Pair(CFileException::generic, STG_E_INVALIDFLAG));

    // Reading a stream opened for writing only.
    ASSERT_TRUE(open.OpenStream(root_.get(), "Open", CFile::modeWrite | CFile::shareExclusive));
    BYTE byte = 0;
    Thrown thrown = FileError([&] { open.Read(&byte, 1); });
    EXPECT_EQ(thrown.cause, CFileException::accessDenied);
    EXPECT_EQ(thrown.code, STG_E_ACCESSDENIED);
    // Writing where the stream would pass the largest size the format allows.
    open.Seek(0x80000000LL, CFile::begin);
    thrown = FileError([&] { open.Write(&byte, 1); });
    EXPECT_EQ(thrown.cause, CFileException::diskFull);
    EXPECT_EQ(thrown.code, STG_E_MEDIUMFULL);
    // Seeking before the start.
    thrown = FileError([&] { open.Seek(-1, CFile::begin); });
    EXPECT_EQ(thrown.cause, CFileException::generic);
    EXPECT_EQ(thrown.code, STG_E_INVALIDFUNCTION);
    open.Close();

    // A stream whose storage went away is reverted.
    StorageRef item;
    ASSERT_EQ(root_->CreateStorage("Item", kItemCreate, 0, 0, item.Out()), S_OK);
    ASSERT_TRUE(open.CreateStream(item.get(), "Inner", kSaveFlags));
    item.Reset();
    thrown = FileError([&] { open.Write(&byte, 1); });
    EXPECT_EQ(thrown.cause, CFileException::generic);
    EXPECT_EQ(thrown.code, STG_E_REVERTED);
    EXPECT_EQ(FileError([&] { open.Close(); }).cause, -1) << "releasing a reverted stream works";
}

// The class library's open flags become the storage's modes of the same value; bits without
// meaning for a stream are dropped and share-compatible becomes share-exclusive.
TEST_F(OleStreamFile, OpenFlagsAsStorageModes) {
    const struct {
        UINT flags;
        DWORD mode;
    } rows[] = {
        {CFile::modeRead | CFile::shareExclusive, STGM_READ | STGM_SHARE_EXCLUSIVE},
        {CFile::modeReadWrite | CFile::shareExclusive, STGM_READWRITE | STGM_SHARE_EXCLUSIVE},
        {CFile::modeWrite | CFile::shareExclusive, STGM_WRITE | STGM_SHARE_EXCLUSIVE},
        {CFile::modeReadWrite, STGM_READWRITE | STGM_SHARE_EXCLUSIVE},
        {CFile::modeRead | CFile::shareExclusive | CFile::modeNoInherit | CFile::typeBinary,
         STGM_READ | STGM_SHARE_EXCLUSIVE},
        {CFile::modeReadWrite | CFile::shareExclusive | CFile::typeText,
         STGM_READWRITE | STGM_SHARE_EXCLUSIVE},
    };
    {
        COleStreamFile made;
        ASSERT_TRUE(made.CreateStream(root_.get(), "S", kSaveFlags));
        STATSTG stat;
        ASSERT_EQ(made.GetStream()->Stat(&stat, STATFLAG_NONAME), S_OK);
        EXPECT_EQ(stat.grfMode, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE);
    }
    for (const auto& row : rows) {
        COleStreamFile stream;
        CFileException error;
        ASSERT_TRUE(stream.OpenStream(root_.get(), "S", row.flags, &error)) << std::hex << row.flags;
        STATSTG stat;
        ASSERT_EQ(stream.GetStream()->Stat(&stat, STATFLAG_NONAME), S_OK);
        EXPECT_EQ(stat.grfMode, row.mode) << std::hex << row.flags;
    }
}

// modeCreate replaces a stream; with modeNoTruncate too it keeps an existing one.
TEST_F(OleStreamFile, CreateReplacesUnlessNoTruncate) {
    COleStreamFile stream;
    ASSERT_TRUE(stream.CreateStream(root_.get(), "S", kSaveFlags));
    stream.Write("abcdef", 6);
    stream.Close();
    ASSERT_TRUE(stream.CreateStream(root_.get(), "S",
                                    CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive |
                                        CFile::modeNoTruncate));
    EXPECT_EQ(stream.GetLength(), 6u);
    EXPECT_EQ(stream.GetPosition(), 0u);
    stream.Close();
    ASSERT_TRUE(stream.CreateStream(root_.get(), "New", kSaveFlags | CFile::modeNoTruncate));
    EXPECT_EQ(stream.GetLength(), 0u);
    stream.Close();
    ASSERT_TRUE(stream.CreateStream(root_.get(), "S", kSaveFlags));
    EXPECT_EQ(stream.GetLength(), 0u);
}

// Attach takes over the caller's reference; Detach hands it back. The stream is released
// exactly once either way (a second release would be caught by the address sanitizer, a
// missing one shows as the stream still being open).
TEST_F(OleStreamFile, AttachAndDetach) {
    IStream* raw = nullptr;
    ASSERT_EQ(root_->CreateStream("Named", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &raw),
              S_OK);
    {
        COleStreamFile stream(raw);
        EXPECT_EQ(stream.GetStream(), raw);
        EXPECT_STREQ(stream.GetFileName().GetString(), "Named");
        stream.Write("xyz", 3);
    }
    COleStreamFile stream;
    ASSERT_TRUE(stream.OpenStream(root_.get(), "Named", kLoadFlags)) << "the destructor released it";
    EXPECT_EQ(stream.GetLength(), 3u);
    IStream* back = stream.Detach();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(stream.GetStream(), nullptr);
    stream.Close(); // holds nothing: releases nothing
    COleStreamFile other;
    EXPECT_FALSE(other.OpenStream(root_.get(), "Named", kLoadFlags)) << "the detached stream is still open";
    back->Release();
    EXPECT_TRUE(other.OpenStream(root_.get(), "Named", kLoadFlags));
    // Attaching another stream releases the one held.
    IStream* second = nullptr;
    ASSERT_EQ(
        root_->CreateStream("Second", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &second),
        S_OK);
    other.Attach(second);
    EXPECT_TRUE(stream.OpenStream(root_.get(), "Named", kLoadFlags));
}

// An archive's flush leaves its file at the archive's logical position, so that a caller
// may read or write the file directly in the middle of an archive (as a bitmap stored in
// an archive does) and go on with the archive after it.
TEST_F(OleStreamFile, FlushAndSeekInterplay) {
    const std::vector<BYTE> raw = {0x42, 0x4D, 0x00, 0xFF, 0x10};
    COleStreamFile stream;
    ASSERT_TRUE(stream.CreateStream(root_.get(), "Mixed",
                                    CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive));
    {
        CArchive ar(&stream, CArchive::store);
        ar << 7 << CString("head");
        EXPECT_EQ(stream.GetLength(), 0u) << "still in the archive's buffer";
        ar.Flush();
        EXPECT_EQ(stream.GetLength(), 9u);
        EXPECT_EQ(stream.GetPosition(), 9u);
        stream.Write(raw.data(), static_cast<UINT>(raw.size()));
        ar << static_cast<WORD>(0x1234);
        ar.Close();
    }
    EXPECT_EQ(stream.GetLength(), 16u);
    EXPECT_EQ(stream.GetPosition(), 16u);

    stream.SeekToBegin();
    {
        CArchive ar(&stream, CArchive::load);
        int seven = 0;
        CString head;
        ar >> seven >> head;
        EXPECT_EQ(seven, 7);
        EXPECT_STREQ(head.GetString(), "head");
        EXPECT_EQ(stream.GetPosition(), 16u) << "the archive read ahead";
        ar.Flush();
        EXPECT_EQ(stream.GetPosition(), 9u);
        std::vector<BYTE> read(raw.size());
        EXPECT_EQ(stream.Read(read.data(), static_cast<UINT>(read.size())), raw.size());
        EXPECT_EQ(read, raw);
        WORD tail = 0;
        ar >> tail;
        EXPECT_EQ(tail, 0x1234);
    }

    // Positions past the end: a write there fills the gap with zeros; a shorter length
    // cuts the stream and keeps the position.
    EXPECT_EQ(stream.Seek(4, CFile::end), 20u);
    stream.Write("!", 1);
    EXPECT_EQ(stream.GetLength(), 21u);
    stream.Seek(-5, CFile::current);
    BYTE gap[5] = {1, 1, 1, 1, 1};
    EXPECT_EQ(stream.Read(gap, 5), 5u);
    EXPECT_EQ(std::vector<BYTE>(gap, gap + 5), (std::vector<BYTE>{0, 0, 0, 0, '!'}));
    stream.SetLength(3);
    EXPECT_EQ(stream.GetLength(), 3u);
    EXPECT_EQ(stream.GetPosition(), 21u);
    EXPECT_EQ(stream.Read(gap, 5), 0u);
    stream.Flush();
}
