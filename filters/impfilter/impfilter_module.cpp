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
#include "filters/impfilter/workbook_stream.h"
#include "filters/impfilter/workbook_table.h"
#include "filters/import_filter_api.h"
#include "platform/ui/message_box.h"
#include "platform/win/file_version.h"
#include "platform/win/modules.h"
#include "platform/win/winapi.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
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

// Empties `empty` cells of a column of the table from the row, then writes the cells after
// them; false when the engine refuses them.
using CellWriter = std::function<bool(std::size_t column, std::size_t row, std::size_t empty,
                                      const std::vector<CellValue>& cells)>;
using TableFill = std::function<bool(const CellWriter&)>;

// The table's cells written into the sheet from (column, row) by `fill` through the writer it
// is given, with the windows' redrawing held meanwhile, then the table's titles: false when the
// engine refused them. beforeWrite, when given, runs before each write.
bool FillColumns(WORD sheet, DWORD column, DWORD row, const TableFill& fill, const TextTable& table,
                 const std::function<void()>& beforeWrite = {}) {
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
        if (beforeWrite)
            beforeWrite();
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
    const std::vector<std::string> titles = UniqueTitles(table.titles, sheetgrid::kTitleBuffer - 4);
    if (written && !titles.empty() && beforeWrite)
        beforeWrite();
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

// The cells of `rows` records and `columns` columns from (column, row), with their columns'
// titles: what an import may write.
grid::StepRange ImportRange(DWORD column, DWORD row, std::size_t columns, std::size_t rows) {
    constexpr std::size_t kLast = 0x7FFFFFFF;
    grid::StepRange range;
    range.firstColumn = static_cast<int>(column);
    range.firstRow = static_cast<int>(row);
    // The worksheet keeps no more than its own cells of the range.
    range.lastColumn =
        static_cast<int>(std::min<std::size_t>(column + std::max<std::size_t>(columns, 1) - 1, kLast));
    range.lastRow = static_cast<int>(std::min<std::size_t>(row + std::max<std::size_t>(rows, 1) - 1, kLast));
    range.titles = true;
    return range;
}

// The range, kept by the worksheet as one step that Undo takes back; the writes that follow
// form one batch.
void BeginImportStep(HWND worksheet, const grid::StepRange& range) {
    auto* request = sheetgrid::Entry<sheetgrid::Ordinal::GridRequest>();
    if (!request)
        return;
    request(worksheet, grid::kBatchWrite, 255);
    request(worksheet, grid::kKeepStep, reinterpret_cast<LPARAM>(&range));
}

// The batch closed; the writes of an import that did not end (cancelled or refused) are then
// taken back with their step, so that the sheet, its undo step and its modified state are as
// before the import and nothing is left to redo.
void EndImportStep(HWND worksheet, bool takeBack) {
    auto* request = sheetgrid::Entry<sheetgrid::Ordinal::GridRequest>();
    if (!request)
        return;
    request(worksheet, grid::kBatchWrite, 0);
    if (takeBack)
        request(worksheet, grid::kDiscardKeptStep, 0);
}

// The table written into the sheet as FillColumns does, as one undoable step over the range
// `rangeOf` gives before the first write. A refusal (the reading's own, `refused`, or the
// engine's) is told and, like a cancelled reading (table.cancelled), leaves the sheet as it was;
// what did not come in is told after an import that ended.
int WriteTable(HWND owner, HWND worksheet, WORD sheet, DWORD column, DWORD row, const TableFill& fill,
               TextTable& table, const std::function<grid::StepRange()>& rangeOf,
               const std::string& refused) {
    if (!sheetgrid::Entry<sheetgrid::Ordinal::WriteCells>() ||
        !sheetgrid::Entry<sheetgrid::Ordinal::SetColumnTitle>()) {
        Tell(owner, "The worksheet engine cannot take the imported data.");
        return 1;
    }
    bool stepKept = false;
    const auto keepStep = [&] {
        if (!stepKept)
            BeginImportStep(worksheet, rangeOf());
        stepKept = true;
    };
    const bool written = FillColumns(sheet, column, row, fill, table, keepStep);
    if (stepKept)
        EndImportStep(worksheet, table.cancelled || !written);
    InvalidateRect(worksheet, nullptr, TRUE);
    if (table.cancelled)
        return importfilter::kImportCancelled;
    if (!refused.empty()) {
        Tell(owner, refused);
        return 1;
    }
    if (!written) {
        Tell(owner, "The data could not be written into the worksheet.");
        return 1;
    }
    if (const std::string closing = ClosingMessage(table); !closing.empty())
        Tell(owner, closing);
    return 0;
}

// A table read whole (a workbook's) written into the sheet.
int WriteWholeTable(HWND owner, HWND worksheet, WORD sheet, TextTable& table, DWORD column, DWORD row) {
    std::size_t rows = 1;
    for (const auto& cells : table.columns)
        rows = std::max(rows, cells.size());
    const grid::StepRange range = ImportRange(column, row, table.columns.size(), rows);
    return WriteTable(
        owner, worksheet, sheet, column, row, WholeTable(table), table, [range] { return range; },
        std::string());
}

std::string Quoted(const char* path) {
    return std::string("\"") + path + "\"";
}

// The runs of a batch written through the writer.
bool WriteRuns(const CellWriter& write, const std::vector<TextColumnRun>& runs) {
    for (std::size_t i = 0; i < runs.size(); ++i)
        if (!write(i, runs[i].emptyFrom, runs[i].firstRow - runs[i].emptyFrom, runs[i].cells))
            return false;
    return true;
}

// A text file read and written into the sheet batch by batch, so that no more than a batch of
// cells is held beside the sheet. A long file is read, judged and read into records on a thread
// of its own while a progress dialog offers Cancel, so the dialog shows before the file's first
// byte is looked at; each batch is written on this thread, which owns the sheet.
int ImportText(HWND owner, HWND worksheet, WORD sheet, const char* path, const TextLimits& limits,
               DWORD column, DWORD row) {
    TextTable table;
    std::string refused;
    std::size_t lines = 1;
    const auto fill = [&](const CellWriter& write) {
        ReadProgress progress;
        bool whole = false;
        const auto read = [&](const OwnerCall& onOwner) {
            std::string bytes;
            const FileReadResult result = ReadWholeFile(path, bytes, &progress.cancel);
            if (result != FileReadResult::Ok) {
                refused = FileReadMessage(result, path);
                return;
            }
            // The steps through the text, counted in bytes looked at: the decoding goes through
            // the bytes once, the judging and the layout's guess look at the first records
            // several times (a first record of many megabytes takes them a while), the reading
            // goes through the text once. Each looks at the cancel request as it goes.
            const std::size_t decoding = bytes.size();
            const std::size_t judging = kSampleLooks * SampleBytes(bytes);
            progress.total = decoding + judging + decoding;
            std::size_t examined = 0;
            const ScanStop stop = [&progress, &examined](std::size_t at) {
                examined = at;
                progress.Reached(at);
                return progress.cancel.load();
            };
            const std::string text = DecodeText(std::move(bytes), stop);
            if (progress.cancel.load())
                return;
            progress.stepStart = decoding;
            examined = 0;
            if (!LooksLikeTextData(text, stop)) {
                if (!progress.cancel.load())
                    refused = Quoted(path) + " holds no table of numbers that can be imported.";
                return;
            }
            // Every record may be a row and every column up to the sheet's last one may be
            // written: the step keeps what they hold (sharing the sheet's cells, so it costs
            // little).
            lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
            progress.stepStart += examined;
            examined = 0;
            const TextLayout layout = GuessLayout(text, stop);
            if (progress.cancel.load())
                return;
            progress.stepStart = decoding + judging;
            whole = ReadTextBatches(
                text, layout, limits, kBatchRows,
                [&](std::vector<TextColumnRun>& runs) {
                    return onOwner([&] { return WriteRuns(write, runs); });
                },
                table, &progress);
        };
        const std::size_t size = FileBytes(path);
        progress.total = size;
        if (size < kProgressTextBytes)
            read([](const std::function<bool()>& job) { return job(); });
        else if (!RunWithProgress(owner, "Reading " + Quoted(path) + "...", progress, read))
            table.cancelled = true;
        return whole && !table.cancelled;
    };
    return WriteTable(
        owner, worksheet, sheet, column, row, fill, table,
        [&] { return ImportRange(column, row, limits.columns, std::min(lines, limits.rows)); }, refused);
}

bool HoldsData(const TextTable& table) {
    for (const auto& cells : table.columns)
        for (const CellValue& cell : cells)
            if (cell.GetType() != CellValue::kTagEmpty)
                return true;
    return false;
}

BOOL IsImportableData(LPCSTR path) {
    if (!path || !*path)
        return FALSE;
    if (IsPageFile(path) || IsWorkbook(path))
        return TRUE;
    std::string sample;
    bool cut = false;
    if (!ReadTextSample(path, sample, cut))
        return FALSE;
    // Records longer than the probe reads are judged by the import itself, behind its progress
    // dialog; a NUL shows binary data at once.
    if (cut)
        return sample.find('\0') == std::string::npos ? TRUE : FALSE;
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
        return WriteWholeTable(owner, worksheet, sheet, table, column, row);
    }
    return ImportText(owner, worksheet, sheet, path, limits, column, row);
}

// Only the program's own page file holds a graph page.
BOOL IsImportablePage(LPCSTR path) {
    return IsPageFile(path) ? TRUE : FALSE;
}

int ImportPage(HINSTANCE, HWND owner, HWND page, HWND worksheet, WORD, LPCSTR path, LPCSTR, DWORD, DWORD) {
    // The page is drawn from the worksheet it comes with: without both there is nothing to do.
    if (!page || !worksheet) {
        Tell(owner, "There is no page to import into.");
        return 1;
    }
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
