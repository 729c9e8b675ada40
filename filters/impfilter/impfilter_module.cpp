// The import filter for tables of data: comma, tab, semicolon or blank separated text files
// with an optional title line, and the first worksheet of Excel 97-2003 workbooks, read into
// worksheet columns from the cell the caller names.

#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "filters/impfilter/page_file_import.h"
#include "filters/impfilter/text_file.h"
#include "filters/impfilter/text_table.h"
#include "filters/impfilter/workbook_stream.h"
#include "filters/impfilter/workbook_table.h"
#include "filters/import_filter_api.h"
#include "platform/ui/message_box.h"
#include "platform/win/file_version.h"
#include "platform/win/modules.h"
#include "platform/win/winapi.h"
#include "types/utf8.h"

#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace impfilter {
namespace {

constexpr win::ModuleVersion kVersion{4, 1, "Text data import filter 4.01"};
constexpr char kCaption[] = "Import";
// Records read and written into the sheet at a time: a quarter of a block of the sheet's rows,
// so that the cells on their way take little beside the text of the file.
constexpr std::size_t kBatchRows = 1024;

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

// Titles cut to the engine's title size on a character boundary; a title taken by an earlier
// column gets a number, so that every column stays reachable by its title.
std::vector<std::string> UniqueTitles(const std::vector<std::string>& titles) {
    // Titles compare case-blind: each is kept once, folded, so a wide file's titles are checked
    // in one pass.
    const auto folded = [](const std::string& text) {
        return QString::fromStdString(text).toCaseFolded().toStdString();
    };
    std::vector<std::string> out;
    std::unordered_set<std::string> taken;
    for (const std::string& title : titles) {
        const std::string base = title.substr(0, Utf8PrefixLength(title, sheetgrid::kTitleBuffer - 4));
        std::string candidate = base;
        for (int n = 2; !candidate.empty() && taken.count(folded(candidate)); ++n)
            candidate = base + " " + std::to_string(n);
        if (!candidate.empty())
            taken.insert(folded(candidate));
        out.push_back(candidate);
    }
    return out;
}

// Empties `empty` cells of a column of the table from the row, then writes the cells after
// them; false when the engine refuses them.
using CellWriter = std::function<bool(std::size_t column, std::size_t row, std::size_t empty,
                                      const std::vector<CellValue>& cells)>;
using TableFill = std::function<bool(const CellWriter&)>;

// The table's cells written into the sheet from (column, row) by `fill` through the writer it
// is given, with the windows' redrawing held meanwhile, then the table's titles: false when the
// engine refused them.
bool FillColumns(WORD sheet, DWORD column, DWORD row, const TableFill& fill, const TextTable& table) {
    auto* write = sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>();
    auto* clear = sheetgrid::Entry<sheetgrid::Ordinal::ClearCells>();
    auto* setTitle = sheetgrid::Entry<sheetgrid::Ordinal::SetColumnTitle>();
    auto* updateMode = sheetgrid::Entry<sheetgrid::Ordinal::SetUpdateMode>();
    if (!write || !setTitle)
        return false;
    const int oldMode = updateMode ? updateMode(sheet, 0) : 1;
    const CellWriter writer = [&](std::size_t i, std::size_t at, std::size_t empty,
                                  const std::vector<CellValue>& cells) {
        const int to = static_cast<int>(column + i);
        if (empty) {
            const LONG cleared = clear ? clear(sheet, to, static_cast<int>(row + at), static_cast<int>(empty))
                                       : sheetgrid::kCellsOutOfRange;
            if (cleared != sheetgrid::kCellsDone && cleared != sheetgrid::kNothingToClear)
                return false;
        }
        return cells.empty() || write(sheet, cells.data(), to, static_cast<int>(row + at + empty),
                                      static_cast<int>(cells.size())) == sheetgrid::kCellsDone;
    };
    const bool written = fill(writer);
    const std::vector<std::string> titles = UniqueTitles(table.titles);
    for (std::size_t i = 0; i < titles.size() && written; ++i)
        if (!titles[i].empty())
            setTitle(sheet, static_cast<int>(column + i), titles[i].c_str());
    if (updateMode)
        updateMode(sheet, oldMode);
    return written;
}

// The fill of a table read whole (a workbook's).
TableFill WholeTable(const TextTable& table) {
    return [&table](const CellWriter& write) {
        for (std::size_t i = 0; i < table.columns.size(); ++i)
            if (!write(i, 0, 0, table.columns[i]))
                return false;
        return true;
    };
}

// The table written into the sheet as FillColumns does; a refusal and what did not fit are told.
int WriteTable(HWND owner, HWND worksheet, WORD sheet, DWORD column, DWORD row, const TableFill& fill,
               const TextTable& table) {
    if (!sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>() ||
        !sheetgrid::Entry<sheetgrid::Ordinal::SetColumnTitle>()) {
        Tell(owner, "The worksheet engine cannot take the imported data.");
        return 1;
    }
    const int result = FillColumns(sheet, column, row, fill, table) ? 0 : 1;
    if (result != 0)
        Tell(owner, "The data could not be written into the worksheet.");
    else if (table.droppedRecords || table.droppedColumns)
        Tell(owner, TruncationMessage(table));
    InvalidateRect(worksheet, nullptr, TRUE);
    return result;
}

// A table read whole (a workbook's) written into the sheet.
int WriteWholeTable(HWND owner, HWND worksheet, WORD sheet, const TextTable& table, DWORD column, DWORD row) {
    return WriteTable(owner, worksheet, sheet, column, row, WholeTable(table), table);
}

// A text table written into the sheet batch by batch as it is read, so that no more than a
// batch of cells is held beside the sheet.
int WriteTextTable(HWND owner, HWND worksheet, WORD sheet, std::string_view text, const TextLimits& limits,
                   DWORD column, DWORD row) {
    TextTable table;
    const auto fill = [&](const CellWriter& write) {
        return ReadTextBatches(
            text, GuessLayout(text), limits, kBatchRows,
            [&](std::vector<TextColumnRun>& runs) {
                for (std::size_t i = 0; i < runs.size(); ++i)
                    if (!write(i, runs[i].emptyFrom, runs[i].firstRow - runs[i].emptyFrom, runs[i].cells))
                        return false;
                return true;
            },
            table);
    };
    return WriteTable(owner, worksheet, sheet, column, row, fill, table);
}

BOOL IsImportableData(LPCSTR path) {
    if (!path || !*path)
        return FALSE;
    if (IsPageFile(path) || IsWorkbook(path))
        return TRUE;
    std::string head;
    if (!ReadFileHead(path, kProbeBytes, head))
        return FALSE;
    return LooksLikeTextData(DecodeText(std::move(head))) ? TRUE : FALSE;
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
        return WriteWholeTable(owner, worksheet, sheet, table, column, row);
    }
    std::string bytes;
    const FileReadResult read = ReadWholeFile(path, bytes);
    if (read != FileReadResult::Ok) {
        Tell(owner, FileReadMessage(read, path));
        return 1;
    }
    const std::string text = DecodeText(std::move(bytes));
    if (!LooksLikeTextData(text)) {
        Tell(owner, std::string("\"") + path + "\" holds no table of numbers that can be imported.");
        return 1;
    }
    return WriteTextTable(owner, worksheet, sheet, text, limits, column, row);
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

int ReadWorkbookStreamInto(LPCSTR streamName, const void* bytes, DWORD size, WORD sheet) {
    if (!sheet)
        return importfilter::kWorkbookStreamNotTaken;
    TextTable table;
    const StreamRead read = ReadWorkbookStream(streamName, bytes, size, LimitsFrom(0, 0), table);
    if (read == StreamRead::Unreadable)
        return importfilter::kWorkbookStreamUnreadable;
    if (read == StreamRead::NoTemporary || !FillColumns(sheet, 0, 0, WholeTable(table), table))
        return importfilter::kWorkbookStreamNotTaken;
    return read == StreamRead::Cut ? importfilter::kWorkbookStreamCut : importfilter::kWorkbookStreamRead;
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
__attribute__((visibility("default"))) int ImpfilterReadWorkbookStream(LPCSTR, const void*, DWORD,
                                                                       WORD) __asm__("_ReadWorkbookStream");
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
int ImpfilterReadWorkbookStream(LPCSTR streamName, const void* bytes, DWORD size, WORD sheet) {
    return impfilter::ReadWorkbookStreamInto(streamName, bytes, size, sheet);
}
DWORD IdentifyDLLVersion(LPSTR buffer, DWORD) {
    return win::AnswerDLLVersion(impfilter::kVersion, buffer);
}
