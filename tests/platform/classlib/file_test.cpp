/*
 * Exercises CFile on real files and CMemFile on a buffer in memory. Each test of the fixture gets
 * its own temporary directory, removed afterwards, and builds its paths inside it. Failures arrive
 * in two ways: Open fills an error object and returns false, while the constructor and the
 * transfer calls throw, which FileCause turns into a number to compare.
 */
#include "platform/classlib/file.h"

#include "platform/classlib/exception.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this has to be a writable array; afterwards it
        // holds the real directory name.
        char pattern[] = "/tmp/classlib_file_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    // Runs after the test body, when its local CFile objects have already been destroyed.
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path(const char* name) const { return dir_ + "/" + name; }

    // The cause of the CFileException that the action throws; -1 when none.
    template <typename F>
    static int FileCause(F action) {
        try {
            action();
        } catch (CException* e) {
            // -2 marks an exception of another kind, so it cannot be mistaken for "nothing
            // thrown". The cause is read before Delete, which frees the object.
            const int cause =
                e->IsKindOf(RUNTIME_CLASS(CFileException)) ? static_cast<CFileException*>(e)->m_cause : -2;
            e->Delete();
            return cause;
        }
        return -1;
    }

    std::string dir_;
};

} // namespace

TEST_F(FileTest, WriteReadSeekAndLength) {
    const std::string path = Path("data.bin");
    CFile out(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
    out.Write("hello world", 11);
    EXPECT_EQ(out.GetPosition(), 11u);
    EXPECT_EQ(out.GetLength(), 11u);
    out.SetLength(5);
    EXPECT_EQ(out.GetLength(), 5u);
    EXPECT_EQ(out.GetFileName(), "data.bin");
    EXPECT_EQ(out.GetFilePath(), path.c_str());
    // The file was opened for exclusive use, so it is closed before it is opened a second time
    // below.
    out.Close();
    EXPECT_EQ(out.m_hFile, CFile::hFileNull);

    CFile in;
    ASSERT_TRUE(in.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite));
    // Read stores only the 5 bytes and no terminator; the zeros set here end the string for the
    // comparison.
    char buffer[16] = {};
    EXPECT_EQ(in.Read(buffer, sizeof buffer), 5u);
    EXPECT_STREQ(buffer, "hello");
    // Two bytes before the end of 5 is offset 3, the second 'l' of "hello".
    EXPECT_EQ(in.Seek(-2, CFile::end), 3u);
    EXPECT_EQ(in.Read(buffer, 1), 1u);
    EXPECT_EQ(buffer[0], 'l');
    in.SeekToBegin();
    EXPECT_EQ(in.GetPosition(), 0u);
    EXPECT_EQ(in.SeekToEnd(), 5u);
    EXPECT_EQ(in.Read(buffer, 4), 0u);
    // The position is 5 after the read at the end, so moving by -10 would land before the start.
    EXPECT_EQ(FileCause([&] { in.Seek(-10, CFile::current); }), CFileException::badSeek);
    // Writing a file opened for reading is refused as a denied access.
    EXPECT_EQ(FileCause([&] { in.Write("x", 1); }), CFileException::accessDenied);
}

TEST_F(FileTest, CreateKeepsOrTruncates) {
    const std::string path = Path("keep.txt");
    std::ofstream(path) << "abcdef";
    {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(f.GetLength(), 6u);
    }
    {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
        EXPECT_EQ(f.GetLength(), 0u);
    }
}

TEST_F(FileTest, OpenFailuresCarryCauseErrorAndName) {
    CFileException error;
    CFile f;
    const std::string missing = Path("missing.onb");
    EXPECT_FALSE(f.Open(missing.c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_lOsError, ENOENT);
    EXPECT_EQ(error.m_strFileName, missing.c_str());

    // The same error object is used again and overwritten. A directory is refused even for
    // reading.
    EXPECT_FALSE(f.Open(dir_.c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);

    const std::string inMissingFolder = Path("no/such/file");
    // A missing parent folder counts as a file not found; only a path that runs through a plain
    // file, as below, is a bad path.
    EXPECT_EQ(FileCause([&] { CFile g(inMissingFolder.c_str(), CFile::modeCreate | CFile::modeWrite); }),
              CFileException::fileNotFound);
    const std::string throughAFile = Path("plain");
    std::ofstream(throughAFile) << "x";
    EXPECT_EQ(FileCause([&] { CFile g((throughAFile + "/child").c_str(), CFile::modeRead); }),
              CFileException::badPath);
    // None of the opens above succeeded, so f has no handle, and even a read of zero bytes is
    // refused.
    EXPECT_EQ(FileCause([&] { f.Read(nullptr, 0); }), CFileException::invalidFile);
}

TEST(MemFile, GrowsSeeksAndReads) {
    CMemFile file(16);
    file.Write("abc", 3);
    // Seeking past the end is allowed. The write at offset 10 makes the length 11 and the gap from
    // 3 to 9 reads as zeros.
    file.Seek(10, CFile::begin);
    file.Write("z", 1);
    EXPECT_EQ(file.GetLength(), 11u);
    EXPECT_EQ(file.GetData()[5], 0);
    file.SeekToBegin();
    char buffer[20];
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 11u);
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
    file.SetLength(2);
    // Shortening the file pulls the position back from 11 to the new end.
    EXPECT_EQ(file.GetPosition(), 2u);
    EXPECT_EQ(file.Seek(-1, CFile::end), 1u);
    try {
        file.Seek(-5, CFile::current);
        ADD_FAILURE() << "seek before the start";
    } catch (CException* e) {
        EXPECT_EQ(static_cast<CFileException*>(e)->m_cause, CFileException::badSeek);
        e->Delete();
    }
    std::string big(100000, 'q');
    // The failed seek left the position at 1, so 100000 bytes written from there give a length of
    // 100001.
    file.Write(big.data(), static_cast<UINT>(big.size()));
    EXPECT_EQ(file.GetLength(), 100001u);
}
