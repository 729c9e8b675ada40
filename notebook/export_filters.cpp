// The export filter modules, called through their named entries.

#include "notebook/export_filters.h"

#include "engines/sheetgrid/grid_requests_api.h"
#include "filters/export_filter_api.h"
#include "notebook/import_filters.h"
#include "platform/win/modules.h"
#include "platform/win/winapi.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Each entry gives two fields ended by bars, and one more bar closes the list. An entry "Plain
// text=mod,txt,*.txt old" alone gives "Plain text|*.txt||", and an empty section gives "|".
std::string BuildExportFilterString(const char* section) {
    std::string filter;
    for (const std::string& raw : ProfileSectionEntries(section)) {
        const std::string entry = SkipLeadingBlanks(raw);
        const std::size_t equals = entry.find('=');
        const std::string value = equals == std::string::npos ? std::string() : entry.substr(equals + 1);
        const std::size_t first = value.find(',');
        // A missing first comma is carried over as npos, so an entry with fewer than two commas
        // ends up with empty patterns.
        const std::size_t second = first == std::string::npos ? first : value.find(',', first + 1);
        std::string patterns = second == std::string::npos ? std::string() : value.substr(second + 1);
        // When there is no blank, find_first_of gives npos, the largest size, and the minimum
        // keeps the whole text.
        patterns.resize(std::min(patterns.size(), patterns.find_first_of(" \t")));
        // Without an equals sign the whole entry serves as the key: "Other" gives "Other||".
        filter += entry.substr(0, equals) + "|" + patterns + "|";
    }
    return filter + "|";
}

BOOL GetFilterEntryKey(const char* section, int index, std::string& key) {
    const std::vector<std::string> entries = ProfileSectionEntries(section);
    key.clear();
    // Counting starts at 1, so index 3 reads position 2; zero and negative numbers are taken as
    // the first entry.
    const std::size_t at = index <= 1 ? 0 : static_cast<std::size_t>(index - 1);
    if (at >= entries.size())
        return FALSE;
    // Without an equals sign the whole entry is the key. On FALSE above, the key has already been
    // emptied.
    key = entries[at].substr(0, entries[at].find('='));
    return TRUE;
}

// Only a missing name brings up the message box; a module that cannot be loaded just gives null.
HMODULE LoadExportDLL(LPCSTR name) {
    if (!name || !*name) {
        ReportFilterBadParameters("LoadExportDLL");
        return nullptr;
    }
    return LoadLibrary(name);
}

int FreeExportDLL(HMODULE module) {
    return FreeImportDLL(module);
}

// Checks the arguments, cuts the block to the cells in use and hands everything to the module's
// entry. Bad arguments, a block outside the used extent and a module without the entry all give 1;
// otherwise the module's own result is returned.
WORD ExportData(HMODULE module, HINSTANCE instance, HWND owner, HWND worksheet, WORD sheet, WORD firstColumn,
                WORD firstRow, WORD lastColumn, WORD lastRow, LPCSTR path, LPCSTR kind, LPCSTR profilePath,
                DWORD reserved, DWORD helpContext) {
    if (!module || !instance || !owner || !sheet || !path || !*path || !kind || !*kind) {
        ReportFilterBadParameters("ExportData");
        return 1;
    }
    // A block of a single cell is passed on as it is, without asking the grid.
    if (firstColumn != lastColumn || firstRow != lastRow) {
        // The grid window answers how many columns and rows are in use.
        const LRESULT used = SendMessage(worksheet, grid::kRequestMessage, grid::kUsedExtents, 0);
        const WORD columns = LOWORD(used), rows = HIWORD(used);
        // Columns and rows count from 0, so a start equal to the count is already outside. This
        // also rules out a count of 0, which the subtraction below would wrap to 65535.
        if (firstColumn >= columns || firstRow >= rows)
            return 1;
        // Turns a count into a last index: with 5 columns in use, a last column of 9 becomes 4,
        // and one of 3 stays.
        lastColumn = std::min<WORD>(lastColumn, static_cast<WORD>(columns - 1));
        lastRow = std::min<WORD>(lastRow, static_cast<WORD>(rows - 1));
    }
    auto* entry =
        reinterpret_cast<exportfilter::ExportDataFn*>(GetProcAddress(module, exportfilter::kExportData));
    if (!entry)
        return 1;
    return entry(instance, owner, worksheet, sheet, firstColumn, firstRow, lastColumn, lastRow, path, kind,
                 profilePath, reserved, helpContext);
}

// Follows the same steps as ExportData but has no block to cut; the worksheet window is accepted
// and not passed on.
WORD ExportPage(HMODULE module, HINSTANCE instance, HWND owner, HWND /*worksheet*/, HWND page, LPCSTR path,
                LPCSTR kind, LPCSTR profilePath, DWORD reserved, DWORD helpContext) {
    if (!module || !instance || !owner || !page || !path || !*path || !kind || !*kind) {
        // The same text as the data export's.
        ReportFilterBadParameters("ExportData");
        return 1;
    }
    auto* entry =
        reinterpret_cast<exportfilter::ExportPageFn*>(GetProcAddress(module, exportfilter::kExportPage));
    if (!entry)
        return 1;
    return entry(instance, owner, page, path, kind, profilePath, reserved, helpContext);
}

DWORD GetVersionFromName(LPCSTR name) {
    struct Version {
        const char* name;
        DWORD version;
    };
    static constexpr Version kVersions[] = {{"Corvida 1.0", 0x10000}, {"Corvida 2.0", 0x20000}};
    // The comparison is exact, including case, and a null name matches nothing and gives 0. The
    // major version stands in the high word, so version 2.0 is 0x20000.
    for (const Version& v : kVersions)
        if (name && std::strcmp(name, v.name) == 0)
            return v.version;
    return 0;
}
