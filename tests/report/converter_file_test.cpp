// The text-converter file against a converter module of our own: reading and writing in
// 4096-byte portions on the worker thread, errors as file exceptions, and ends of
// conversions that neither hang nor unload a module still in use.

#include "report/converter_file.h"
#include "report/doc_types.h"
#include "report/rtf_reader.h"

#include "converter_fixture.h"

#include "platform/classlib/exception.h"
#include "platform/classlib/globals.h"
#include "platform/win/winapi.h"

#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

namespace {

using report_testing::ConverterFolder;

using ConverterFileTest = ConverterFolder;

// Must stay the same as the header in the test converter, which answers -3 to a file that does not
// begin with it.
constexpr char kHeader[] = "TCNV1\n";

// Reads everything the converter hands over, in reads of the given size.
std::string ReadAll(CConverterFile& file, UINT chunk) {
    // Only a read of 0 bytes ends the loop; a read shorter than asked for is added and reading
    // goes on.
    std::string all;
    std::string buffer(chunk, '\0');
    for (;;) {
        const UINT n = file.Read(buffer.data(), chunk);
        if (n == 0)
            break;
        all.append(buffer.data(), n);
    }
    return all;
}

// Asserts that the call throws the generic file exception of a failed conversion.
template <typename F>
void ExpectConversionError(F call) {
    // The exception is thrown as a pointer, so the handler has to release it with Delete. Any
    // other exception type escapes and fails the test.
    try {
        call();
        ADD_FAILURE() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::generic);
        EXPECT_EQ(e->m_lOsError, -1);
        e->Delete();
    }
}

// Asks the module for its own counter, which goes up at the start of a conversion in either
// direction, before any check, so refused conversions count too. The result is -1 if the export is
// not found.
int ConversionsRun() {
    HMODULE module = LoadLibrary(kWordConverter);
    const auto count = reinterpret_cast<int (*)()>(GetProcAddress(module, "TestConverterConversions"));
    const int n = count ? count() : -1;
    FreeLibrary(module);
    return n;
}

// At least 20000 bytes, which takes five portions of 4096. The line numbers make a lost, repeated
// or swapped portion show up in a comparison.
std::string LongText() {
    std::string text;
    for (int line = 0; text.size() < 20000; ++line)
        text += "Line " + std::to_string(line) + " of a long foreign document\n";
    return text;
}

TEST_F(ConverterFileTest, ReadsAForeignDocumentAsRichTextThroughTheWorker) {
    Install({kWordConverter});
    const std::string text = LongText();
    const std::string path = MakeFile("long.doc", kHeader + text);
    CConverterFile file(kWordConverter, nullptr);
    CFileException fe;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite, &fe));
    // 1000 does not divide 4096, so some reads meet the end of a portion partway: four reads take
    // 4000 bytes and leave 96.
    const std::string rtf = ReadAll(file, 1000);
    // More than 8192 bytes means at least three portions, so the shared buffer was refilled while
    // reading.
    EXPECT_GT(rtf.size(), 2u * 4096);
    EXPECT_EQ(file.Read(nullptr, 10), 0u); // done: nothing more, nothing touched

    QTextDocument document;
    ASSERT_TRUE(rtf::ReadRtf(rtf, document).ok);
    std::string expected = text;
    expected.pop_back(); // the last line's end is the last paragraph's mark
    EXPECT_EQ(document.toPlainText().toStdString(), expected);
}

TEST_F(ConverterFileTest, ReadsRichTextByteForByteWhateverTheReadSize) {
    Install({kWordConverter});
    // Text that already starts as rich text is handed over unchanged, which makes an exact
    // comparison possible. It ends up 9001 bytes long: portions of 4096, 4096 and 809.
    std::string rtf = "{\\rtf1\\ansi ";
    while (rtf.size() < 9000)
        rtf += "x";
    rtf += "}";
    const std::string path = MakeFile("exact.doc", kHeader + rtf);
    // The sizes cover many reads per portion, reads equal to a portion, reads that span two
    // portions, and one read larger than the whole text.
    for (const UINT chunk : {1u, 4096u, 5000u, 100000u}) {
        CConverterFile file(kWordConverter, nullptr);
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
        EXPECT_EQ(ReadAll(file, chunk), rtf) << chunk;
    }
}

TEST_F(ConverterFileTest, AnEmptyFileReadsNothingAndStartsNoConversion) {
    Install({kWordConverter});
    const std::string path = MakeFile("empty.doc", "");
    const int before = ConversionsRun();
    {
        CConverterFile file(kWordConverter, nullptr);
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
        char buffer[16];
        EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
    }
    // The counter would have moved even for a conversion that failed on the missing header, so an
    // equal count means the converter was not called.
    EXPECT_EQ(ConversionsRun(), before);
}

TEST_F(ConverterFileTest, WritesTenThousandBytesAsPortionsOf4096_4096And1808) {
    Install({kWordConverter});
    const std::string path = PathOf("out.doc");
    std::string rtf = "{\\rtf1 ";
    // The loop stops at 9999 bytes and the closing brace makes 10000, which leaves 10000 - 2 *
    // 4096 = 1808 for the last portion. The changing letters reveal portions out of order.
    for (int i = 0; rtf.size() < 9999; ++i)
        rtf += static_cast<char>('a' + i % 26);
    rtf += "}";
    ASSERT_EQ(rtf.size(), 10000u);
    {
        // The inner scope matters: the file must be destroyed, and the conversion with it ended,
        // before the output is read below.
        CConverterFile file(kWordConverter, nullptr);
        CFileException fe;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite, &fe));
        file.Write(rtf.data(), static_cast<UINT>(rtf.size()));
    }
    EXPECT_EQ(ReadFile(path + ".portions"), "4096\n4096\n1808\n");
    EXPECT_EQ(ReadFile(path), kHeader + rtf);

    // Read back through the converter, the same rich text.
    CConverterFile file(kWordConverter, nullptr);
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    EXPECT_EQ(ReadAll(file, 4096), rtf);
}

TEST_F(ConverterFileTest, WritingNothingEndsTheConversionWithAnEmptyDocument) {
    Install({kWordConverter});
    const std::string path = PathOf("nothing.doc");
    {
        CConverterFile file(kWordConverter, nullptr);
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    }
    // The header alone shows that the conversion ran: the converter was told at its first request
    // that there was no more text. The empty portions file could not show this, since a missing
    // file also reads as "".
    EXPECT_EQ(ReadFile(path), kHeader);
    EXPECT_EQ(ReadFile(path + ".portions"), "");
}

TEST_F(ConverterFileTest, ConverterErrorsBecomeFileExceptions) {
    Install({kWordConverter});
    {
        // An error after the first portion: that portion is read, the next read throws.
        const std::string path =
            MakeFile("error.doc", std::string(kHeader) + "ERROR" + std::string(6000, 'e'));
        CConverterFile file(kWordConverter, nullptr);
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
        std::string buffer(4096, '\0');
        // The wrapped text is 6018 bytes, so the first portion is a full 4096 and this read can be
        // satisfied before the converter returns its error.
        EXPECT_EQ(file.Read(buffer.data(), 4096), 4096u);
        ExpectConversionError([&] { file.Read(buffer.data(), 4096); });
        // The failure is reported once; after that the file reads as ended.
        EXPECT_EQ(file.Read(buffer.data(), 4096), 0u);
    }
    {
        // Not the converter's format at all.
        const std::string path = MakeFile("other.doc", "something else");
        CConverterFile file(kWordConverter, nullptr);
        // Opening succeeds because the format is checked only when the conversion runs, at the
        // first read.
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
        char buffer[64];
        ExpectConversionError([&] { file.Read(buffer, sizeof buffer); });
    }
    {
        // Writing to a converter that fails at once.
        CConverterFile file(kWordConverter, nullptr);
        ASSERT_TRUE(file.Open(PathOf("refused.fail").c_str(), CFile::modeCreate | CFile::modeWrite));
        // Nine bytes are far less than a portion, yet the failure must come out of this Write and
        // not wait for a later call.
        ExpectConversionError([&] { file.Write("{\\rtf1 x}", 9); });
    }
}

TEST_F(ConverterFileTest, AConverterThatEndsBeforeTakingAllTheTextFailsTheWrite) {
    Install({kWordConverter});
    const std::string rtf(9000, 'r');
    CConverterFile file(kWordConverter, nullptr);
    ASSERT_TRUE(file.Open(PathOf("out.short").c_str(), CFile::modeCreate | CFile::modeWrite));
    // The converter takes 4096 of the 9000 bytes and then reports success, so the 4904 bytes left
    // over are the only sign of failure.
    ExpectConversionError([&] { file.Write(rtf.data(), static_cast<UINT>(rtf.size())); });
}

TEST_F(ConverterFileTest, FinishWaitsForTheConverterAndReportsAFailureAfterTheLastPortion) {
    Install({kWordConverter});
    const std::string rtf(5000, 'r');
    {
        // A good conversion has ended, its file complete, when Finish returns.
        CConverterFile file(kWordConverter, nullptr);
        ASSERT_TRUE(file.Open(PathOf("good.doc").c_str(), CFile::modeCreate | CFile::modeWrite));
        file.Write(rtf.data(), static_cast<UINT>(rtf.size()));
        file.Finish();
        // Read while the file object still exists, so it is Finish, not the destructor, that has
        // waited for the output.
        EXPECT_EQ(ReadFile(PathOf("good.doc")), kHeader + rtf);
        // A second Finish must do nothing and throw nothing.
        file.Finish();
    }
    // A converter that takes all the text and then fails: every write went through; Finish
    // throws.
    CConverterFile file(kWordConverter, nullptr);
    ASSERT_TRUE(file.Open(PathOf("out.late").c_str(), CFile::modeCreate | CFile::modeWrite));
    file.Write(rtf.data(), static_cast<UINT>(rtf.size()));
    // The converter has already written its output when it returns -6, so only its final answer
    // tells of the failure.
    ExpectConversionError([&] { file.Finish(); });
}

TEST_F(ConverterFileTest, AConverterHandingOverMoreThanTheBufferFails) {
    Install({kWordConverter});
    const std::string path = MakeFile("big.doc", std::string(kHeader) + "BIGCHUNK");
    CConverterFile file(kWordConverter, nullptr);
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    // Twice the portion size, so the caller's buffer has room and the refusal is about the 4097
    // bytes the converter claims to have put in the shared one.
    std::string buffer(8192, '\0');
    ExpectConversionError([&] { file.Read(buffer.data(), 8192); });
}

TEST_F(ConverterFileTest, ClosingAReadThatStoppedEarlyEndsTheConversion) {
    Install({kWordConverter});
    const std::string path = MakeFile("abandoned.doc", kHeader + LongText());
    // Stops before any read, inside the first portion, exactly at its end, and inside the second
    // portion.
    for (const UINT taken : {0u, 100u, 4096u, 5000u}) {
        CConverterFile file(kWordConverter, nullptr);
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
        std::string buffer(taken + 1, '\0');
        if (taken > 0) {
            EXPECT_EQ(file.Read(buffer.data(), taken), taken);
        }
        // The destructor lets the worker run to its end and waits for it.
    }
    // A full read afterwards shows that the abandoned conversions left the converter usable.
    CConverterFile again(kWordConverter, nullptr);
    ASSERT_TRUE(again.Open(path.c_str(), CFile::modeRead));
    EXPECT_FALSE(ReadAll(again, 4096).empty());
}

TEST_F(ConverterFileTest, AMissingConverterAnswersNoAndFailsItsConversions) {
    Install({});
    const std::string path = MakeFile("foreign.doc", kHeader + std::string("text"));
    CConverterFile file(kWordConverter, nullptr);
    EXPECT_FALSE(file.IsFormatCorrect(path.c_str()));
    // Opening concerns only the document, which exists; the missing converter is noticed at the
    // first read.
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    char buffer[64];
    ExpectConversionError([&] { file.Read(buffer, sizeof buffer); });
}

TEST_F(ConverterFileTest, AsksTheConverterWhetherAFileIsInItsFormat) {
    Install({kWordConverter});
    CConverterFile file(kWordConverter, nullptr);
    EXPECT_TRUE(file.IsFormatCorrect(MakeFile("mine.doc", kHeader + std::string("x")).c_str()));
    EXPECT_FALSE(file.IsFormatCorrect(MakeFile("theirs.doc", "plain").c_str()));
    // For a missing file the test converter sees no bytes, so no signature matches and the answer
    // is no.
    EXPECT_FALSE(file.IsFormatCorrect(PathOf("missing.doc").c_str()));

    // Loading the converter introduced the application to it by its name in upper case.
    HMODULE module = LoadLibrary(kWordConverter);
    const auto name = reinterpret_cast<const char* (*)()>(GetProcAddress(module, "TestConverterInitName"));
    ASSERT_NE(name, nullptr);
    CString upper = AfxGetAppName();
    upper.MakeUpper();
    EXPECT_FALSE(upper.IsEmpty());
    // The pointer leads into a string owned by the module, so it must be used before FreeLibrary.
    EXPECT_EQ(std::string(name()), upper.str());
    FreeLibrary(module);
}

TEST_F(ConverterFileTest, FileNamesOutsideTheOemCharacterSetStillConvert) {
    Install({kWordConverter});
    const std::string path =
        MakeFile("r\xC3\xA9sum\xC3\xA9 \xE6\x8A\xA5\xE5\x91\x8A.doc", kHeader + std::string("hi"));
    CConverterFile file(kWordConverter, nullptr);
    EXPECT_TRUE(file.IsFormatCorrect(path.c_str()));
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    EXPECT_EQ(ReadAll(file, 100), "{\\rtf1\\ansi hi}");
}

TEST_F(ConverterFileTest, OpenFailuresComeFromTheClassLibrarysOpen) {
    Install({kWordConverter});
    CConverterFile file(kWordConverter, nullptr);
    CFileException fe;
    EXPECT_FALSE(file.Open(PathOf("missing.doc").c_str(), CFile::modeRead, &fe));
    EXPECT_EQ(fe.m_cause, CFileException::fileNotFound);
    char buffer[8];
    // With nothing open, a read returns 0 and does not throw.
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
}

TEST_F(ConverterFileTest, IsAStreamWithoutPositions) {
    Install({kWordConverter});
    CConverterFile file(kWordConverter, nullptr);
    // The answers are fixed: position 0, length 1. Seek accepts the start, and even 25 bytes from
    // the current position, but returns 0 both times.
    EXPECT_EQ(file.GetPosition(), 0u);
    EXPECT_EQ(file.GetLength(), 1u);
    EXPECT_EQ(file.Seek(0, CFile::begin), 0u);
    EXPECT_EQ(file.Seek(25, CFile::current), 0u);
    // Moving to a place other than the start and setting a length must both throw, so they are run
    // in turn through the same check.
    for (const auto& refused : std::initializer_list<std::function<void()>>{
             [&] { file.Seek(10, CFile::begin); }, [&] { file.SetLength(5); }}) {
        try {
            refused();
            ADD_FAILURE() << "accepted";
        } catch (CNotSupportedException* e) {
            e->Delete();
        }
    }
    // None of these may throw on a file that was never opened.
    file.Flush();
    file.Close();
    file.Abort();
}

} // namespace
