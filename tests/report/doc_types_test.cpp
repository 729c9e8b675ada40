// The report editor's document types: detection from first bytes and names, the filter
// lists of the file prompts, and the types switched off when their converter is missing.

#include "report/doc_types.h"

#include "converter_fixture.h"

#include "platform/classlib/exception.h"
#include "platform/ole/storage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using report_testing::ConverterFolder;

using DocTypesTest = ConverterFolder;

// The eight bytes an OLE compound file begins with. None of them is zero, so building the string
// from a plain literal keeps all eight. The broken.doc row puts them before ordinary text, giving
// a file that has the signature but cannot be opened as a storage.
const std::string kCompoundSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

// A compound file, with or without the summary-information stream.
std::string MakeCompoundFile(const std::string& path, bool summary) {
    // The checks here are EXPECT and not ASSERT because ASSERT returns without a value, which a
    // function returning a string cannot do.
    IStorage* storage = nullptr;
    EXPECT_EQ(
        StgCreateDocfile(path.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &storage),
        S_OK);
    IStream* stream = nullptr;
    // The stream's name is the one difference between the two kinds of file. The octal escape
    // takes three digits at most, so \005 ends before the S and the name starts with the control
    // character 5, as the standard property stream's does.
    const char* name = summary ? "\005SummaryInformation" : "WordDocument";
    EXPECT_EQ(storage->CreateStream(name, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream),
              S_OK);
    ULONG written = 0;
    stream->Write("data", 4, &written);
    // Both interfaces are released before the path is handed back. The storage was opened for
    // exclusive use, so detection could otherwise find the file still held.
    stream->Release();
    storage->Commit(STGC_DEFAULT);
    storage->Release();
    return path;
}

struct Detection {
    const char* name;
    // A string rather than a pointer, so that zero bytes can be kept. A literal given without a
    // length still ends at its first zero: letter.wri holds two bytes, while old.doc passes a
    // length of 8 to keep the zero inside it.
    std::string bytes;
    int withConverters;
    int withoutConverters;
};

std::vector<Detection> Detections() {
    return {
        {"empty.RTF", "", kDocTypeRichText, kDocTypeRichText},
        {"empty.rtf", "", kDocTypeRichText, kDocTypeRichText},
        {"empty.doc", "", kDocTypeWord6, kDocTypeWord6},
        {"empty.DoC", "", kDocTypeWord6, kDocTypeWord6},
        {"empty.txt", "", kDocTypeText, kDocTypeText},
        {"emptyrtf", "", kDocTypeText, kDocTypeText},
        {"e.x", "", kDocTypeText, kDocTypeText},
        {"rich.txt", "{\\rtf1\\ansi hello}", kDocTypeRichText, kDocTypeRichText},
        {"short.doc", "{\\rtf", kDocTypeRichText, kDocTypeRichText},
        {"old.doc", std::string("\xDB\xA5\x2D\x00rest", 8), kDocTypeWord2, kDocTypeWord2},
        {"program.txt", "MZ\x90\x00", kDocTypeExecutable, kDocTypeExecutable},
        {"letter.wri", "\x31\xBE\x00\x00", kDocTypeWrite, kDocTypeText},
        {"letter2.wri", "\x32\xBE", kDocTypeWrite, kDocTypeText},
        {"almost.wri", "\x33\xBE", kDocTypeText, kDocTypeText},
        {"broken.doc", kCompoundSignature + "not really a compound file", kDocTypeWord6, kDocTypeText},
        {"notes.txt", "plain words", kDocTypeText, kDocTypeText},
        {"one.rtf", "{", kDocTypeText, kDocTypeText},
    };
}

TEST_F(DocTypesTest, DetectsTypesFromFirstBytesAndNamesWithConverters) {
    // The converters must be in place before the first detection, since the answers depend on
    // which of them the scan finds.
    Install({kWordConverter, kWriteConverter});
    for (const Detection& d : Detections()) {
        CFileException fe;
        EXPECT_EQ(GetDocTypeFromName(MakeFile(d.name, d.bytes).c_str(), fe), d.withConverters) << d.name;
    }
    CFileException fe;
    // Two real storages that differ in the name of their stream: with the summary information the
    // document is Word 6 read-only, without it plain Word 6.
    EXPECT_EQ(GetDocTypeFromName(MakeCompoundFile(PathOf("summary.doc"), true).c_str(), fe),
              kDocTypeWord6ReadOnly);
    EXPECT_EQ(GetDocTypeFromName(MakeCompoundFile(PathOf("plain.doc"), false).c_str(), fe), kDocTypeWord6);
}

TEST_F(DocTypesTest, WithoutConvertersForeignFilesAreText) {
    Install({});
    for (const Detection& d : Detections()) {
        CFileException fe;
        // An empty .doc is still Word 6 here, because its type comes from the name; a .doc with
        // the compound signature turns into text.
        EXPECT_EQ(GetDocTypeFromName(MakeFile(d.name, d.bytes).c_str(), fe), d.withoutConverters) << d.name;
    }
    CFileException fe;
    EXPECT_EQ(GetDocTypeFromName(MakeCompoundFile(PathOf("summary.doc"), true).c_str(), fe), kDocTypeText);
}

TEST_F(DocTypesTest, AFileThatCannotBeOpenedHasNoType) {
    Install({});
    CFileException fe;
    // The .rtf extension does not help a file that cannot be opened: the answer is -1, and the
    // reason is left in the exception object the caller passed.
    EXPECT_EQ(GetDocTypeFromName(PathOf("missing.rtf").c_str(), fe), -1);
    EXPECT_EQ(fe.m_cause, CFileException::fileNotFound);
}

// Builds the list form the file prompts use: a zero after each part and one more to close the
// list. Filters({"a", "b"}) gives a, zero, b, zero, zero, five characters in all.
std::string Filters(std::initializer_list<const char*> parts) {
    std::string list;
    for (const char* part : parts) {
        list += part;
        // Appended as a character, since appending the literal "\0" would add nothing.
        list += '\0';
    }
    return list + '\0';
}

TEST_F(DocTypesTest, FilterListsOfferTheTypesWhoseConvertersArePresent) {
    Install({kWordConverter, kWriteConverter});
    EXPECT_EQ(GetFileTypes(TRUE).str(),
              Filters({"Word for Windows 6.0 (*.doc)", "*.doc", "Windows Write (*.wri)", "*.wri",
                       "Rich Text Format (*.rtf)", "*.rtf", "Text Documents (*.txt)", "*.txt",
                       "Text Documents - MS-DOS Format (*.txt)", "*.txt", "All Documents (*.*)", "*.*",
                       "Executable (*.exe)", "*.exe"}));
    // The list for FALSE leaves out Write and the executables, so the same type can sit at
    // different places in the two lists.
    EXPECT_EQ(GetFileTypes(FALSE).str(),
              Filters({"Word for Windows 6.0", "*.doc", "Rich Text Format (RTF)", "*.rtf", "Text Document",
                       "*.txt", "Text Document - MS-DOS Format", "*.txt", "All", "*.*"}));
    // An index counts the name and pattern pairs actually offered, from 0. With both converters
    // the TRUE list runs from Word at 0 to the executables at 6, so 7 is past its end and gives
    // -1.
    EXPECT_EQ(GetTypeFromIndex(0, TRUE), kDocTypeWord6);
    EXPECT_EQ(GetTypeFromIndex(1, TRUE), kDocTypeWrite);
    EXPECT_EQ(GetTypeFromIndex(6, TRUE), kDocTypeExecutable);
    EXPECT_EQ(GetTypeFromIndex(7, TRUE), -1);
    EXPECT_EQ(GetTypeFromIndex(1, FALSE), kDocTypeRichText);
    EXPECT_EQ(GetIndexFromType(kDocTypeRichText, TRUE), 2);
    EXPECT_EQ(GetIndexFromType(kDocTypeRichText, FALSE), 1);
    EXPECT_EQ(GetIndexFromType(kDocTypeWord6ReadOnly, TRUE), -1); // a duplicate row is never offered
    // Write is in the TRUE list at 1 but missing from the other, which gives -1 rather than a
    // neighbouring row.
    EXPECT_EQ(GetIndexFromType(kDocTypeWrite, FALSE), -1);
    EXPECT_EQ(GetIndexFromType(kDocTypeEmbedded, TRUE), -1);
}

TEST_F(DocTypesTest, AMissingConverterDropsItsTypes) {
    Install({kWordConverter});
    const std::string open = GetFileTypes(TRUE).str();
    EXPECT_EQ(open.find("Windows Write (*.wri)"), std::string::npos);
    EXPECT_NE(open.find("Word for Windows 6.0 (*.doc)"), std::string::npos);
    // The type's record can still be fetched without its converter; what changes is that both of
    // its flags are off.
    EXPECT_FALSE(GetDocType(kDocTypeWrite)->bRead);
    EXPECT_FALSE(GetDocType(kDocTypeWrite)->bWrite);
    EXPECT_TRUE(GetDocType(kDocTypeWord6ReadOnly)->bRead);
    // With Write gone the rows behind it move up: rich text was at 2 with both converters and is
    // now at 1. An index is therefore good only for the converters it was taken with.
    EXPECT_EQ(GetTypeFromIndex(1, TRUE), kDocTypeRichText);

    // A second Install in the same test also forgets the earlier scan; otherwise the Word rows
    // would still be offered.
    Install({});
    EXPECT_EQ(GetFileTypes(TRUE).str(),
              Filters({"Rich Text Format (*.rtf)", "*.rtf", "Text Documents (*.txt)", "*.txt",
                       "Text Documents - MS-DOS Format (*.txt)", "*.txt", "All Documents (*.*)", "*.*",
                       "Executable (*.exe)", "*.exe"}));
    EXPECT_FALSE(GetDocType(kDocTypeWord6)->bWrite);
    EXPECT_FALSE(GetDocType(kDocTypeWord6ReadOnly)->bRead);
}

TEST_F(DocTypesTest, NamesAndExtensionsOfTypes) {
    // No converter is present, yet Word and Write keep their names and extensions: these do not
    // depend on the scan.
    Install({});
    EXPECT_EQ(GetDocTypeString(kDocTypeWord6, kDocTypeDocName).str(), "Word Document");
    EXPECT_EQ(GetDocTypeString(kDocTypeOemText, kDocTypeShortName).str(), "Text Document - MS-DOS Format");
    // A type without a name of its own and a number outside the table both give an empty string,
    // not a failure.
    EXPECT_EQ(GetDocTypeString(kDocTypeWord2, kDocTypeDocName).str(), "");
    EXPECT_EQ(GetDocTypeString(kDocTypeEmbedded, kDocTypeShortName).str(), "");
    EXPECT_EQ(GetDocTypeString(42, kDocTypeShortName).str(), "");
    EXPECT_EQ(GetExtFromType(kDocTypeRichText).str(), ".rtf");
    EXPECT_EQ(GetExtFromType(kDocTypeWrite).str(), ".wri");
    EXPECT_EQ(GetExtFromType(kDocTypeAll).str(), ".*");
    EXPECT_EQ(GetExtFromType(kDocTypeEmbedded).str(), "");
    // The count is the first number past the table, so it has no record.
    EXPECT_EQ(GetDocType(kDocTypeCount), nullptr);
}

} // namespace
