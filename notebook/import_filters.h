#pragma once
// The program's side of the import filter modules: the filter list of the profile, loading
// a module for one operation and calling its entries.
//
// The profile section "Import Filters" holds one entry per filter, in the order the file
// dialog offers them: description=module,patterns. A module name may carry "|" and more
// text, which loading ignores.

#include "platform/win/wintypes.h"

#include <string>
#include <vector>

// What the filter functions share: the bad-parameter box of an entry's caller, the entries of a
// profile section read whole (NUL-separated, ended by an empty entry), and a text without its
// leading blanks and tabs.
void ReportFilterBadParameters(const char* entry);
std::vector<std::string> ProfileSectionEntries(const char* section);
std::string SkipLeadingBlanks(const std::string& text);

// The file dialog's filter text of a profile section read whole (entries separated by NUL
// characters, ended by an empty entry): "description|patterns|" per entry, then "|".
std::string BuildImportFilterString(const char* section);
// The module name and patterns of the entry that a 1-based dialog filter index picks (0 and 1
// pick the first). FALSE when the section has no such entry.
BOOL GetFilterModuleName(const char* section, int index, std::string& module, std::string& patterns);

// A module handle or 0. A null or empty name is reported.
HMODULE LoadImportDLL(LPCSTR name);
// Releases a non-zero handle: 1 when the handle was 0, else 0.
int FreeImportDLL(HMODULE module);
// The calls of the modules' entries, with the checks and answers the callers rely on.
BOOL IsImportableData(HMODULE module, LPCSTR path);
int ImportData(HMODULE module, HINSTANCE instance, HWND owner, HWND worksheet, WORD column, WORD row,
               LPCSTR path, LPCSTR profilePath, DWORD flags, DWORD helpContext);
BOOL IsImportablePage(HMODULE module, LPCSTR path);
int ImportPage(HMODULE module, HINSTANCE instance, HWND owner, HWND page, HWND worksheet, WORD value,
               LPCSTR path, LPCSTR profilePath, DWORD flags, DWORD helpContext);
// A workbook's record stream read into the sheet (filters/import_filter_api.h); a module without
// the entry, or no module, takes no cell (kWorkbookStreamNotTaken).
int ReadWorkbookStream(HMODULE module, LPCSTR streamName, const void* bytes, DWORD size, WORD sheet);

// The two module handles of one import. Made from a module text by LoadImportFilterPair, which
// loads the name before any "|" into the first handle and reports when that fails; both
// handles are released with the pair.
class OImportFilterPair {
public:
    explicit OImportFilterPair(LPCSTR lpszModules);
    ~OImportFilterPair();
    OImportFilterPair(const OImportFilterPair&) = delete;
    OImportFilterPair& operator=(const OImportFilterPair&) = delete;

    HMODULE m_hFirst = nullptr;
    HMODULE m_hSecond = nullptr;
};
