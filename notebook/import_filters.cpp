// The import filter modules, called through their named entries.

#include "notebook/import_filters.h"

#include "filters/import_filter_api.h"
#include "platform/win/modules.h"
#include "platform/win/winapi.h"
#include "util/error_report.h"
#include "util/message_box.h"

#include <cstring>
#include <vector>

namespace {

// ImportData passes 0 to the module in place of this row; other rows go through unchanged.
constexpr WORD kRowUnset = 0xFFFF;
constexpr UINT kPageImporting = 0x1423; // the page window's own message around an import

// Null when the module does not export the name. The cast checks nothing, so F has to match the
// module's function exactly, calling convention included.
template <typename F>
F* EntryOf(HMODULE module, const char* name) {
    return reinterpret_cast<F*>(GetProcAddress(module, name));
}

// The entry a module must have to do what it is asked; a module without it is told as one that
// cannot be loaded, since its caller says nothing more.
template <typename F>
F* RequiredEntryOf(HMODULE module, const char* name) {
    auto* entry = EntryOf<F>(module, name);
    if (!entry)
        ErrorReport report(kErrorLoadModule, "DWDOCITM", __LINE__);
    return entry;
}

} // namespace

void ReportFilterBadParameters(const char* entry) {
    const std::string text = std::string("BAD PARAMETER(S) PASSED TO ") + entry;
    // The text goes in as an argument of "%s", so a percent sign in it is not read as a format.
    ResMessageBox(nullptr, "MSGBOX", kLevelAlways, MB_OK, static_cast<DWORD>(-2), "%s", text.c_str());
}

std::vector<std::string> ProfileSectionEntries(const char* section) {
    std::vector<std::string> entries;
    // Each step skips a text and its NUL, and the first empty text ends the walk: "a=1", "b=2" and
    // an empty one give two entries. Without that closing empty entry the loop would read past the
    // buffer. A null section gives an empty list.
    for (const char* p = section; p && *p; p += std::strlen(p) + 1)
        entries.emplace_back(p);
    return entries;
}

std::string SkipLeadingBlanks(const std::string& text) {
    const std::size_t start = text.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : text.substr(start);
}

// An entry "Text=txtmod,*.txt" adds "Text|*.txt|". An entry without a comma still adds its pair,
// with empty patterns, so that the dialog's index keeps counting the same entries as
// GetFilterModuleName.
std::string BuildImportFilterString(const char* section) {
    std::string filter;
    for (const std::string& raw : ProfileSectionEntries(section)) {
        const std::string entry = SkipLeadingBlanks(raw);
        const std::size_t equals = entry.find('=');
        // Without an equals sign the length is npos, and the whole entry becomes the description.
        const std::string key = entry.substr(0, equals);
        const std::string value = equals == std::string::npos ? std::string() : entry.substr(equals + 1);
        const std::size_t comma = value.find(',');
        filter += key + "|" + (comma == std::string::npos ? std::string() : value.substr(comma + 1)) + "|";
    }
    return filter + "|";
}

BOOL GetFilterModuleName(const char* section, int index, std::string& module, std::string& patterns) {
    const std::vector<std::string> entries = ProfileSectionEntries(section);
    // Index 3 picks entries[2]; a negative index picks the first entry, as 0 and 1 do.
    const std::size_t at = index <= 1 ? 0 : static_cast<std::size_t>(index - 1);
    // Cleared before the range check, so a FALSE result leaves both texts empty.
    module.clear();
    patterns.clear();
    if (at >= entries.size())
        return FALSE;
    const std::string& entry = entries[at];
    const std::size_t equals = entry.find('=');
    const std::string value = equals == std::string::npos ? std::string() : entry.substr(equals + 1);
    const std::size_t bar = value.find('|');
    const std::size_t comma = value.find(',');
    // From "abc|def,*.x,more" the module is "abc". With neither mark the length is npos and the
    // whole value is the module name.
    module = value.substr(0, bar != std::string::npos ? bar : comma);
    if (comma != std::string::npos) {
        const std::size_t next = value.find(',', comma + 1);
        // In the same example the commas stand at 7 and 11, so 3 characters are taken: "*.x". Text
        // after the second comma is dropped.
        patterns = value.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1);
    }
    return TRUE;
}

// Only a missing name is reported here; a failed load just returns null, and telling the user is
// left to the caller. A handle returned must be released once, with FreeImportDLL.
HMODULE LoadImportDLL(LPCSTR name) {
    if (!name || !*name) {
        ReportFilterBadParameters("LoadImportDLL");
        return nullptr;
    }
    return LoadLibrary(name);
}

int FreeImportDLL(HMODULE module) {
    if (!module)
        return 1;
    FreeLibrary(module);
    return 0;
}

// A silent question: missing arguments and a missing entry both answer FALSE.
BOOL IsImportableData(HMODULE module, LPCSTR path) {
    if (!module || !path || !*path)
        return FALSE;
    auto* entry = EntryOf<importfilter::IsImportableDataFn>(module, importfilter::kIsImportableData);
    return entry ? entry(path) : FALSE;
}

// The result 1 also stands for bad parameters and for a missing entry, both already reported;
// otherwise the module's own result is returned. profilePath is passed on unchecked.
int ImportData(HMODULE module, HINSTANCE instance, HWND owner, HWND worksheet, WORD column, WORD row,
               LPCSTR path, LPCSTR profilePath, DWORD flags, DWORD helpContext) {
    if (!module || !instance || !owner || !worksheet || !path || !*path) {
        ReportFilterBadParameters("ImportData");
        return 1;
    }
    auto* entry = RequiredEntryOf<importfilter::ImportDataFn>(module, importfilter::kImportData);
    if (!entry)
        return 1;
    return entry(instance, owner, worksheet, column, row == kRowUnset ? 0 : row, path, profilePath, flags,
                 helpContext);
}

// Unlike IsImportableData, this answers TRUE when the module has no such entry, so a module
// without the check does not block the import.
BOOL IsImportablePage(HMODULE module, LPCSTR path) {
    if (!module || !path) {
        ReportFilterBadParameters("IsImportablePage");
        return TRUE;
    }
    auto* entry = EntryOf<importfilter::IsImportablePageFn>(module, importfilter::kIsImportablePage);
    return entry ? entry(path) : TRUE;
}

int ImportPage(HMODULE module, HINSTANCE instance, HWND owner, HWND page, HWND worksheet, WORD value,
               LPCSTR path, LPCSTR profilePath, DWORD flags, DWORD helpContext) {
    if (!module || !owner || !page || !path) {
        ReportFilterBadParameters("ImportPage");
        return 1;
    }
    auto* entry = RequiredEntryOf<importfilter::ImportPageFn>(module, importfilter::kImportPage);
    if (!entry)
        return 1;
    // SendMessage returns only after the page has handled it, so the page knows of the import
    // before the module starts. The message with 0 below must follow on every path from here; a
    // missing entry returns earlier and sends neither.
    SendMessage(page, kPageImporting, 1, 1);
    const int result = entry(instance, owner, page, worksheet, value, path, profilePath, flags, helpContext);
    SendMessage(page, kPageImporting, 0, 1);
    return result;
}

// The entry is optional: its absence is an ordinary answer and is not reported, unlike in
// ImportData.
int ReadWorkbookStream(HMODULE module, LPCSTR streamName, const void* bytes, DWORD size, WORD sheet) {
    auto* entry = module
                      ? EntryOf<importfilter::ReadWorkbookStreamFn>(module, importfilter::kReadWorkbookStream)
                      : nullptr;
    return entry ? entry(streamName, bytes, size, sheet) : importfilter::kWorkbookStreamNotTaken;
}

// A failed load does not stop construction, so users of the pair must test m_hFirst. A null text
// becomes an empty name, which LoadImportDLL reports as well.
OImportFilterPair::OImportFilterPair(LPCSTR lpszModules) {
    std::string name = lpszModules ? lpszModules : "";
    if (const std::size_t bar = name.find('|'); bar != std::string::npos)
        name.resize(bar);
    m_hFirst = LoadImportDLL(name.c_str());
    if (!m_hFirst)
        ErrorReport report(kErrorLoadModule, "DWDOCITM", __LINE__);
}

OImportFilterPair::~OImportFilterPair() {
    // FreeImportDLL accepts a null handle, so a failed load needs no test here; FreeLibrary below
    // is called directly and does.
    FreeImportDLL(m_hFirst);
    if (m_hSecond)
        FreeLibrary(m_hSecond);
}
