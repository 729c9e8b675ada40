#pragma once
// The report editor's document types: which files it reads and writes, how their type is
// told from their first bytes and name, and the filter lists of the file prompts.

#include "platform/classlib/string.h"
#include "platform/win/wintypes.h"

class CFileException;

// Types, by their row in the table.
enum : int {
    kDocTypeWord2 = 0,
    kDocTypeWord6ReadOnly = 1, // a word-processor file with summary information: read only
    kDocTypeWord6 = 2,
    kDocTypeWrite = 3,
    kDocTypeRichText = 4,
    kDocTypeText = 5,
    kDocTypeOemText = 6,
    kDocTypeAll = 7,
    kDocTypeExecutable = 8,
    kDocTypeEmbedded = 9,
    kDocTypeCount = 10,
};

// The parts of a type's name string.
enum : int { kDocTypeShortName = 0, kDocTypeFilterName = 1, kDocTypeFilterPattern = 2, kDocTypeDocName = 3 };

inline constexpr const char* kWordConverter = "MSWD6_32.WPC";
inline constexpr const char* kWriteConverter = "WRITE32.WPC";

struct DocType {
    int nID;
    UINT idStr; // 0: no name
    BOOL bRead;
    BOOL bWrite;
    BOOL bDup;
    const char* pszConverterName; // null: none
};

// The table's row of a type (after the scan for converters); null for a type out of range.
const DocType* GetDocType(int type);

CString GetDocTypeString(int type, int part);
// The filter list: display text (opening) or short name (saving) and pattern of each row
// offered, each followed by a NUL, and a second NUL at the end.
CString GetFileTypes(BOOL bOpen);
int GetTypeFromIndex(int index, BOOL bOpen);
int GetIndexFromType(int type, BOOL bOpen);
CString GetExtFromType(int type);
// The type of the file, or -1 when it cannot be opened (the cause in fe).
int GetDocTypeFromName(const char* pszPath, CFileException& fe);

// The type a report's rich text takes when nobody chose one (a new report, a report read from
// its notebook): the word-processor type when its converter can write it, else rich text, so
// that the report can be written as it is without asking for another format.
int GetRichReportType();

// Switches off the types whose converter module is missing, and the OEM text type on a
// double-byte system; once per run.
void ScanForConverters();
// Makes the next type-table operation scan again, for a program folder that changed.
void ForgetConverterScan();
