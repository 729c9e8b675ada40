// The import filter for tables of data: comma, tab, semicolon or blank separated text files
// with an optional title line, and the first worksheet of Excel 97-2003 workbooks, read into
// worksheet columns from the cell the caller names.

#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "filters/impfilter/column_titles.h"
#include "filters/impfilter/import_progress.h"
#include "filters/impfilter/page_file_import.h"
#include "filters/impfilter/text_file.h"
#include "filters/impfilter/text_table.h"
#include "filters/impfilter/workbook_table.h"
#include "filters/import_filter_api.h"
#include "platform/ui/message_box.h"
#include "platform/win/file_version.h"
#include "platform/win/modules.h"
#include "platform/win/winapi.h"

#include <algorithm>
#include <string>
#include <utility>

namespace impfilter {
namespace {

constexpr win::ModuleVersion kVersion{4, 1, "Text data import filter 4.01"};
constexpr char kCaption[] = "Import";

void Tell(HWND owner, const std::string& text) {
    MessageBox(owner, text.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
}

// The engine's limits, less the first cell the import writes to.
TextLimits LimitsFrom(DWORD column, DWORD row) {
    TextLimits limits;
    if (auto* lastRow = sheetgrid::Entry<sheetgrid::Ordinal::LastUsedRow>())
        if (const LONG rows = lastRow(0xFFFF); rows > 0)
            limits.rows = static_cast<std::size_t>(rows);
    if (auto* lastColumn = sheetgrid::Entry<sheetgrid::Ordinal::LastColumn>()) {
        int columns = 0;
        if (lastColumn(0xFFFF, &columns, 0) >= 0 && columns > 0)
            limits.columns = static_cast<std::size_t>(columns);
    }
    limits.rows = row < limits.rows ? limits.rows - row : 0;
    limits.columns = column < limits.columns ? limits.columns - column : 0;
    return limits;
}

// The cells and titles the table writes, kept by the worksheet as one step that Undo takes
// back; the writes that follow form one batch.
void BeginImportStep(HWND worksheet, const TextTable& table, DWORD column, DWORD row) {
    auto* request = sheetgrid::Entry<sheetgrid::Ordinal::GridRequest>();
    if (!request)
        return;
    std::size_t rows = 1;
    for (const auto& cells : table.columns)
        rows = std::max(rows, cells.size());
    grid::StepRange range;
    range.firstColumn = static_cast<int>(column);
    range.firstRow = static_cast<int>(row);
    range.lastColumn = static_cast<int>(column + std::max<std::size_t>(table.columns.size(), 1) - 1);
    range.lastRow = static_cast<int>(std::min<std::size_t>(row + rows - 1, 0x7FFFFFFF));
    range.titles = !table.titles.empty();
    request(worksheet, grid::kBatchWrite, 255);
    request(worksheet, grid::kKeepStep, reinterpret_cast<LPARAM>(&range));
}

void EndImportStep(HWND worksheet) {
    if (auto* request = sheetgrid::Entry<sheetgrid::Ordinal::GridRequest>())
        request(worksheet, grid::kBatchWrite, 0);
}

int WriteTable(HWND owner, HWND worksheet, WORD sheet, const TextTable& table, DWORD column, DWORD row) {
    auto* write = sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>();
    auto* setTitle = sheetgrid::Entry<sheetgrid::Ordinal::SetColumnTitle>();
    auto* updateMode = sheetgrid::Entry<sheetgrid::Ordinal::SetUpdateMode>();
    if (!write || !setTitle) {
        Tell(owner, "The worksheet engine cannot take the imported data.");
        return 1;
    }
    BeginImportStep(worksheet, table, column, row);
    const int oldMode = updateMode ? updateMode(sheet, 0) : 1;
    int result = 0;
    for (std::size_t i = 0; i < table.columns.size() && result == 0; ++i) {
        const auto& cells = table.columns[i];
        const int at = static_cast<int>(column + i);
        if (!cells.empty() && write(sheet, cells.data(), at, static_cast<int>(row),
                                    static_cast<int>(cells.size())) != sheetgrid::kCellsDone)
            result = 1;
    }
    const std::vector<std::string> titles = UniqueTitles(table.titles, sheetgrid::kTitleBuffer - 4);
    for (std::size_t i = 0; i < titles.size() && result == 0; ++i)
        if (!titles[i].empty())
            setTitle(sheet, static_cast<int>(column + i), titles[i].c_str());
    if (updateMode)
        updateMode(sheet, oldMode);
    EndImportStep(worksheet);
    if (result != 0)
        Tell(owner, "The data could not be written into the worksheet.");
    return result;
}

bool HoldsData(const TextTable& table) {
    for (const auto& cells : table.columns)
        for (const CellValue& cell : cells)
            if (cell.GetType() != CellValue::kTagEmpty)
                return true;
    return false;
}

// The table written into the sheet, and what did not come in as it stands told.
int Finish(HWND owner, HWND worksheet, WORD sheet, const TextTable& table, DWORD column, DWORD row) {
    const int result = WriteTable(owner, worksheet, sheet, table, column, row);
    if (result == 0)
        if (const std::string closing = ClosingMessage(table); !closing.empty())
            Tell(owner, closing);
    InvalidateRect(worksheet, nullptr, TRUE);
    return result;
}

std::string Quoted(const char* path) {
    return std::string("\"") + path + "\"";
}

// The text read into a table; a long one with a progress dialog that can stop it. False when
// the user cancelled.
bool ReadWithProgress(HWND owner, const char* path, const std::string& text, const TextLimits& limits,
                      TextTable& table) {
    ReadProgress progress;
    // The layout is guessed by the reading itself: the first records of a long text may be long
    // too, and the program answers (and the dialog offers Cancel) while they are scanned.
    const auto read = [&] { table = ReadTextTable(text, GuessLayout(text), limits, &progress); };
    if (text.size() < kProgressTextBytes) {
        read();
        return true;
    }
    return RunWithProgress(owner, "Reading " + Quoted(path) + "...", progress, text.size(), read) &&
           !table.cancelled;
}

BOOL IsImportableData(LPCSTR path) {
    if (!path || !*path)
        return FALSE;
    if (IsPageFile(path) || IsWorkbook(path))
        return TRUE;
    std::string sample;
    if (!ReadTextSample(path, sample))
        return FALSE;
    return LooksLikeTextData(sample) ? TRUE : FALSE;
}

int ImportData(HINSTANCE instance, HWND owner, HWND worksheet, DWORD column, DWORD row, LPCSTR path, LPCSTR,
               DWORD, DWORD) {
    if (!path || !*path || !worksheet)
        return 1;
    auto* request = sheetgrid::Entry<sheetgrid::Ordinal::GridRequest>();
    const WORD sheet = request ? LOWORD(request(worksheet, grid::kSheetHandle, 0)) : 0;
    if (!sheet) {
        Tell(owner, "There is no worksheet to import into.");
        return 1;
    }
    // The program's own page file brings its whole worksheet.
    if (IsPageFile(path)) {
        const std::string problem = ReadPageFileData(instance, worksheet, sheet, path);
        if (!problem.empty())
            Tell(owner, problem);
        InvalidateRect(worksheet, nullptr, TRUE);
        return problem.empty() ? 0 : 1;
    }
    const TextLimits limits = LimitsFrom(column, row);
    if (IsWorkbook(path)) {
        TextTable table;
        std::string error;
        if (!ReadWorkbook(path, limits, table, error)) {
            Tell(owner, error);
            return 1;
        }
        // A workbook whose sheet reads as nothing (a damaged size record among others) is
        // refused like a text file without data, not taken for an empty import.
        if (!HoldsData(table)) {
            Tell(owner, Quoted(path) + " holds no worksheet data that can be imported.");
            return 1;
        }
        return Finish(owner, worksheet, sheet, table, column, row);
    }
    std::string bytes;
    const FileReadResult read = ReadWholeFile(path, bytes);
    if (read != FileReadResult::Ok) {
        Tell(owner, FileReadMessage(read, path));
        return 1;
    }
    const std::string text = DecodeText(std::move(bytes));
    if (!LooksLikeTextData(text)) {
        Tell(owner, Quoted(path) + " holds no table of numbers that can be imported.");
        return 1;
    }
    TextTable table;
    if (!ReadWithProgress(owner, path, text, limits, table))
        return importfilter::kImportCancelled;
    return Finish(owner, worksheet, sheet, table, column, row);
}

// Only the program's own page file holds a graph page.
BOOL IsImportablePage(LPCSTR path) {
    return IsPageFile(path) ? TRUE : FALSE;
}

int ImportPage(HINSTANCE, HWND owner, HWND page, HWND worksheet, WORD, LPCSTR path, LPCSTR, DWORD, DWORD) {
    // The page is drawn from the worksheet it comes with: without both there is nothing to do.
    if (!page || !worksheet)
        return 1;
    const std::string problem = ReadPageFilePage(page, worksheet, path);
    if (!problem.empty())
        Tell(owner, problem);
    return problem.empty() ? 0 : 1;
}

} // namespace
} // namespace impfilter

CORVIDA_FILE_VERSION(4, 1, 0, 0);

// The named entries, exported under their names with a leading underscore.
extern "C" {
__attribute__((visibility("default"))) BOOL
ImpfilterIsImportableData(LPCSTR path) __asm__("_IsImportableData");
__attribute__((visibility("default"))) int ImpfilterImportData(HINSTANCE, HWND, HWND, DWORD, DWORD, LPCSTR,
                                                               LPCSTR, DWORD, DWORD) __asm__("_ImportData");
__attribute__((visibility("default"))) BOOL
ImpfilterIsImportablePage(LPCSTR path) __asm__("_IsImportablePage");
__attribute__((visibility("default"))) int ImpfilterImportPage(HINSTANCE, HWND, HWND, HWND, WORD, LPCSTR,
                                                               LPCSTR, DWORD, DWORD) __asm__("_ImportPage");
__attribute__((visibility("default"))) DWORD IdentifyDLLVersion(LPSTR buffer, DWORD value);
}

BOOL ImpfilterIsImportableData(LPCSTR path) {
    return impfilter::IsImportableData(path);
}
int ImpfilterImportData(HINSTANCE instance, HWND owner, HWND worksheet, DWORD column, DWORD row, LPCSTR path,
                        LPCSTR profile, DWORD flags, DWORD help) {
    return impfilter::ImportData(instance, owner, worksheet, column, row, path, profile, flags, help);
}
BOOL ImpfilterIsImportablePage(LPCSTR path) {
    return impfilter::IsImportablePage(path);
}
int ImpfilterImportPage(HINSTANCE instance, HWND owner, HWND page, HWND worksheet, WORD value, LPCSTR path,
                        LPCSTR profile, DWORD flags, DWORD help) {
    return impfilter::ImportPage(instance, owner, page, worksheet, value, path, profile, flags, help);
}
DWORD IdentifyDLLVersion(LPSTR buffer, DWORD) {
    return win::AnswerDLLVersion(impfilter::kVersion, buffer);
}
