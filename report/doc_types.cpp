/*
 * Decides which document types can be opened or saved, tells a file's type from its content, and
 * translates between types and positions in the prompt's filter list. The table starts as a copy
 * of a constant one and is narrowed by the converter scan, which the lookups run before they read
 * a row. The filter list and both index functions walk the rows in the same order with the same
 * test, and their positions agree only as long as that holds.
 */
#include "report/doc_types.h"

#include "report/converter_file.h"
#include "report/doc_type_ids.h"

#include "platform/classlib/doctempl.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/file.h"
#include "platform/ole/storage.h"
#include "platform/win/winapi.h"

#include <array>
#include <cstring>

namespace {

// GetDocType uses the type as the index, so each nID must equal its row's position. The row order
// is also the order of the filter list. bDup hides the read-only Word row there, because it shares
// its name string with the row after it and would be listed twice when opening.
constexpr std::array<DocType, kDocTypeCount> kInitialTable = {{
    {kDocTypeWord2, IDS_WORD2_DOC, FALSE, FALSE, FALSE, nullptr},
    {kDocTypeWord6ReadOnly, IDS_WORD6_DOC, TRUE, FALSE, TRUE, kWordConverter},
    {kDocTypeWord6, IDS_WORD6_DOC, TRUE, TRUE, FALSE, kWordConverter},
    {kDocTypeWrite, IDS_WRITE_DOC, TRUE, FALSE, FALSE, kWriteConverter},
    {kDocTypeRichText, IDS_RTF_DOC, TRUE, TRUE, FALSE, nullptr},
    {kDocTypeText, IDS_TEXT_DOC, TRUE, TRUE, FALSE, nullptr},
    {kDocTypeOemText, IDS_OEM_TEXT_DOC, TRUE, TRUE, FALSE, nullptr},
    {kDocTypeAll, IDS_ALL_DOC, TRUE, TRUE, FALSE, nullptr},
    {kDocTypeExecutable, IDS_EXE_DOC, TRUE, FALSE, FALSE, nullptr},
    {kDocTypeEmbedded, 0, FALSE, FALSE, FALSE, nullptr},
}};

std::array<DocType, kDocTypeCount> doctypes = kInitialTable;
bool scanned = false;

constexpr BYTE kRichTextSignature[] = {'{', '\\', 'r', 't', 'f'};
constexpr BYTE kWord2Signature[] = {0xDB, 0xA5, 0x2D, 0x00};
constexpr BYTE kExecutableSignature[] = {'M', 'Z'};
constexpr BYTE kWriteSignature1[] = {0x31, 0xBE};
constexpr BYTE kWriteSignature2[] = {0x32, 0xBE};
constexpr BYTE kCompoundSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr const char* kSummaryStream = "\005SummaryInformation";

// Whether the file starts with the bytes; a read error is no match.
template <std::size_t N>
bool StartsWith(CFile& file, const BYTE (&signature)[N]) {
    // Zeroed, so that the compare has defined bytes when the file is shorter than the signature.
    BYTE buffer[N] = {};
    try {
        file.SeekToBegin();
        file.Read(buffer, N);
    } catch (CFileException* e) {
        e->Delete();
        return false;
    }
    return std::memcmp(buffer, signature, N) == 0;
}

bool ConverterAccepts(const char* converter, const char* path) {
    CConverterFile file(converter, nullptr);
    return file.IsFormatCorrect(path) != FALSE;
}

// A word-processor compound file with summary information is the read-only kind.
int WordFileType(const char* path) {
    IStorage* storage = nullptr;
    // The converter has accepted the file before this is called, so one that does not open as a
    // storage still counts as the writable Word type.
    if (FAILED(StgOpenStorage(path, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &storage)))
        return kDocTypeWord6;
    IStream* stream = nullptr;
    const bool summary =
        SUCCEEDED(storage->OpenStream(kSummaryStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream));
    if (stream)
        stream->Release();
    storage->Release();
    return summary ? kDocTypeWord6ReadOnly : kDocTypeWord6;
}

int TypeFromName(const CString& path) {
    // Only an extension of three letters is recognized: "a.rtf" gives ".rtf", while "notes.text"
    // gives "text", which has no leading dot and counts as plain text.
    const CString ext = path.Right(4);
    if (ext.GetAt(0) != '.')
        return kDocTypeText;
    if (ext.CompareNoCase(".doc") == 0)
        return kDocTypeWord6;
    if (ext.CompareNoCase(".rtf") == 0)
        return kDocTypeRichText;
    return kDocTypeText;
}

bool Offered(const DocType& row, BOOL bOpen) {
    return !row.bDup && (bOpen ? row.bRead : row.bWrite);
}

} // namespace

void ScanForConverters() {
    if (scanned)
        return;
    scanned = true;
    for (DocType& row : doctypes) {
        // Both Word rows name the same converter and so are switched off together; rows without a
        // converter keep their flags.
        if (row.pszConverterName && win::FilterModulePath(row.pszConverterName).empty())
            row.bRead = row.bWrite = FALSE;
    }
    if (GetSystemMetrics(SM_DBCSENABLED)) {
        doctypes[kDocTypeOemText].bRead = FALSE;
        doctypes[kDocTypeOemText].bWrite = FALSE;
    }
}

// The scan only clears flags, so the whole table has to be restored before a converter that has
// appeared since can count. Pointers handed out by GetDocType point into this table and see the
// change.
void ForgetConverterScan() {
    doctypes = kInitialTable;
    scanned = false;
}

int GetRichReportType() {
    const DocType* word = GetDocType(kDocTypeWord6);
    return word && word->bWrite ? kDocTypeWord6 : kDocTypeRichText;
}

const DocType* GetDocType(int type) {
    ScanForConverters();
    if (type < 0 || type >= kDocTypeCount)
        return nullptr;
    return &doctypes[type];
}

// The parts of a name stand in one string resource, separated by newlines. A type out of range or
// without a string id gives an empty text.
CString GetDocTypeString(int type, int part) {
    const DocType* row = GetDocType(type);
    CString text;
    if (!row || row->idStr == 0)
        return text;
    CString all;
    all.LoadString(row->idStr);
    AfxExtractSubString(text, all, part);
    return text;
}

CString GetFileTypes(BOOL bOpen) {
    ScanForConverters();
    CString list;
    for (const DocType& row : doctypes) {
        if (!Offered(row, bOpen))
            continue;
        list += GetDocTypeString(row.nID, bOpen ? kDocTypeFilterName : kDocTypeShortName);
        list += '\0';
        list += GetDocTypeString(row.nID, kDocTypeFilterPattern);
        list += '\0';
    }
    list += '\0';
    return list;
}

// The index counts from zero over the offered rows only. With the Word and Write converters
// present, index 1 is type 3 (Write) when opening but type 4 (rich text) when saving, as Write
// files are not written.
int GetTypeFromIndex(int index, BOOL bOpen) {
    ScanForConverters();
    int position = 0;
    for (const DocType& row : doctypes) {
        if (!Offered(row, bOpen))
            continue;
        if (position++ == index)
            return row.nID;
    }
    return -1;
}

// A row that is not offered has no position, so the read-only Word type gives -1 in both
// directions.
int GetIndexFromType(int type, BOOL bOpen) {
    ScanForConverters();
    int position = 0;
    for (const DocType& row : doctypes) {
        if (!Offered(row, bOpen))
            continue;
        if (row.nID == type)
            return position;
        ++position;
    }
    return -1;
}

// Drops the first character of the pattern: "*.rtf" gives ".rtf".
CString GetExtFromType(int type) {
    const CString pattern = GetDocTypeString(type, kDocTypeFilterPattern);
    return pattern.IsEmpty() ? pattern : pattern.Mid(1);
}

// The name decides only for an empty file. Otherwise the content does, so a ".doc" file that holds
// plain characters is text. A Write or compound signature alone is not enough: the converter has
// to accept the file too, else it is read as text.
int GetDocTypeFromName(const char* pszPath, CFileException& fe) {
    ScanForConverters();
    CFile file;
    if (!file.Open(pszPath, CFile::modeRead | CFile::shareDenyWrite, &fe))
        return -1;
    if (file.GetLength() == 0)
        return TypeFromName(pszPath);
    if (StartsWith(file, kRichTextSignature))
        return kDocTypeRichText;
    if (StartsWith(file, kWord2Signature))
        return kDocTypeWord2;
    if (StartsWith(file, kExecutableSignature))
        return kDocTypeExecutable;
    if (StartsWith(file, kWriteSignature1) || StartsWith(file, kWriteSignature2))
        return ConverterAccepts(kWriteConverter, pszPath) ? kDocTypeWrite : kDocTypeText;
    if (StartsWith(file, kCompoundSignature)) {
        // WordFileType opens the path again with exclusive sharing, which this open handle could
        // block.
        file.Close();
        return ConverterAccepts(kWordConverter, pszPath) ? WordFileType(pszPath) : kDocTypeText;
    }
    return kDocTypeText;
}
