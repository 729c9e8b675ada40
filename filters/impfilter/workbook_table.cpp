// Excel 97-2003 workbooks through FreeXL.

#include "filters/impfilter/workbook_table.h"

#include "filters/impfilter/isolated_read.h"
#include "platform/ole/storage.h"

#include <freexl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace impfilter {
namespace {

constexpr unsigned char kCompoundFileSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// An open workbook, closed with the object.
class Workbook {
public:
    explicit Workbook(const char* path) { ok_ = freexl_open(path, &handle_) == FREEXL_OK; }
    ~Workbook() {
        if (handle_)
            freexl_close(handle_);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;
    bool ok() const { return ok_; }
    const void* handle() const { return handle_; }

private:
    const void* handle_ = nullptr;
    bool ok_ = false;
};

bool HasSignature(const char* path) {
    unsigned char head[sizeof kCompoundFileSignature] = {};
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    const std::size_t read = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    return read == sizeof head && std::memcmp(head, kCompoundFileSignature, sizeof head) == 0;
}

// Whether the stream reads to its stated size, in pieces.
bool ReadsWhole(IStream* stream) {
    STATSTG stat{};
    if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)))
        return false;
    std::vector<char> piece(64 * 1024);
    for (ULONGLONG left = stat.cbSize.QuadPart; left > 0;) {
        const ULONG want = static_cast<ULONG>(std::min<ULONGLONG>(left, piece.size()));
        ULONG got = 0;
        if (FAILED(stream->Read(piece.data(), want, &got)) || got != want)
            return false;
        left -= got;
    }
    return true;
}

// FreeXL follows a stream's sector chain without checking it against the stream's size, so a
// workbook whose chain ends early or skips a sector would read as whatever cells its sectors
// give. The compound-file reader checks every chain: the workbook stream must read whole
// through it. A file without a workbook stream is left to FreeXL, which refuses it.
bool WorkbookStreamIsWhole(const char* path) {
    IStorage* root = nullptr;
    if (FAILED(StgOpenStorage(path, nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &root)))
        return false;
    bool whole = true;
    for (const char* name : {"Workbook", "Book"}) {
        IStream* stream = nullptr;
        const HRESULT opened = root->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream);
        if (opened == STG_E_FILENOTFOUND)
            continue;
        whole = SUCCEEDED(opened) && ReadsWhole(stream);
        if (stream)
            stream->Release();
        break;
    }
    root->Release();
    return whole;
}

std::string DamagedWorkbookText(const char* path) {
    return std::string("\"") + path + "\" is a damaged workbook and cannot be read.";
}

// The cell as the worksheet stores it; dates and times come as ISO texts and read as dates.
CellValue CellOf(const FreeXL_CellValue& cell) {
    CellValue value;
    switch (cell.type) {
    case FREEXL_CELL_INT:
        value.SetDouble(cell.value.int_value);
        break;
    case FREEXL_CELL_DOUBLE:
        value.SetDouble(cell.value.double_value);
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        if (cell.value.text_value)
            value.SetText(cell.value.text_value);
        break;
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        if (cell.value.text_value)
            FieldInto(value, cell.value.text_value, false);
        break;
    default:
        break;
    }
    return value;
}

// The first worksheet read in this process, cell for cell. Padded, every column holds every
// row, empty cells included; otherwise a column ends at its last value.
bool ReadFirstWorksheetCells(const char* path, const TextLimits& limits, bool padded, TextTable& table,
                             std::string& error) {
    table = TextTable();
    Workbook book(path);
    if (!book.ok() || freexl_select_active_worksheet(book.handle(), 0) != FREEXL_OK) {
        error = std::string("\"") + path + "\" is not an Excel 97-2003 workbook that can be read.";
        return false;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(book.handle(), &rows, &columns) != FREEXL_OK) {
        error = std::string("The first worksheet of \"") + path + "\" cannot be read.";
        return false;
    }
    const std::size_t keptColumns = std::min<std::size_t>(columns, limits.columns);
    const std::size_t keptRows = std::min<std::size_t>(rows, limits.rows);
    table.droppedColumns = columns - keptColumns;
    table.droppedRecords = rows - keptRows;
    table.records = keptRows;
    table.columns.resize(keptColumns);
    for (unsigned int row = 0; row < keptRows; ++row) {
        for (unsigned short column = 0; column < keptColumns; ++column) {
            FreeXL_CellValue cell{};
            if (freexl_get_cell_value(book.handle(), row, column, &cell) != FREEXL_OK)
                continue;
            CellValue value = CellOf(cell);
            if (!padded && value.GetType() == CellValue::kTagEmpty)
                continue;
            auto& cells = table.columns[column];
            cells.resize(row);
            cells.push_back(std::move(value));
        }
    }
    return true;
}

// The first worksheet read in this process, its first row taken for titles when it holds only
// texts above data.
bool ReadFirstWorksheet(const char* path, const TextLimits& limits, TextTable& table, std::string& error) {
    // One row more than the limit: the first may hold the titles.
    TextLimits withTitles = limits;
    withTitles.rows = limits.rows + 1;
    TextTable cells;
    if (!ReadFirstWorksheetCells(path, withTitles, true, cells, error))
        return false;
    table = TextTable();
    table.droppedColumns = cells.droppedColumns;
    const std::size_t rows = cells.records + cells.droppedRecords;
    std::vector<CellValue> first(cells.columns.size());
    for (std::size_t column = 0; column < cells.columns.size(); ++column) {
        auto& below = cells.columns[column];
        if (!below.empty()) {
            first[column] = std::move(below.front());
            below.erase(below.begin());
        }
    }
    // The first row holds titles when it holds texts only, above at least one value that is
    // not a text; otherwise it is data.
    bool texts = false, othersBelow = false, onlyTexts = true;
    for (std::size_t column = 0; column < first.size(); ++column) {
        texts = texts || first[column].IsText();
        onlyTexts = onlyTexts && (first[column].IsText() || first[column].GetType() == CellValue::kTagEmpty);
        for (const CellValue& below : cells.columns[column])
            othersBelow = othersBelow || (!below.IsText() && below.GetType() != CellValue::kTagEmpty);
    }
    const std::size_t dataRows = rows > 0 ? rows - 1 : 0;
    table.columns = std::move(cells.columns);
    if (texts && onlyTexts && othersBelow) {
        table.layout.titled = true;
        for (const CellValue& title : first) {
            std::string text(static_cast<std::size_t>(title.GetText(nullptr, 0)) + 1, '\0');
            title.GetText(text.data(), static_cast<int>(text.size()));
            text.pop_back();
            table.titles.push_back(text);
        }
        table.records = std::min<std::size_t>(dataRows, limits.rows);
        table.droppedRecords = dataRows - table.records;
    } else {
        // No titles: the first row goes in front of the rest.
        for (std::size_t column = 0; column < table.columns.size(); ++column) {
            auto& cells = table.columns[column];
            if (limits.rows > 0)
                cells.insert(cells.begin(), std::move(first[column]));
            if (cells.size() > limits.rows)
                cells.resize(limits.rows);
        }
        table.records = std::min<std::size_t>(rows, limits.rows);
        table.droppedRecords = rows - table.records;
    }
    return true;
}

} // namespace

// FreeXL reads past its buffers on some damaged workbooks, so it only ever runs in a child
// process: a workbook that makes it fail there is refused.
bool IsWorkbook(const char* path) {
    if (!path || !HasSignature(path))
        return false;
    TextTable table;
    std::string error;
    return ReadInChildProcess([path](TextTable&, std::string&) { return Workbook(path).ok(); }, table, error,
                              std::string());
}

bool ReadWorkbook(const char* path, const TextLimits& limits, TextTable& table, std::string& error) {
    table = TextTable();
    if (!WorkbookStreamIsWhole(path)) {
        error = DamagedWorkbookText(path);
        return false;
    }
    return ReadInChildProcess(
        [path, limits](TextTable& read, std::string& message) {
            return ReadFirstWorksheet(path, limits, read, message);
        },
        table, error, DamagedWorkbookText(path));
}

bool ReadWorkbookCells(const char* path, const TextLimits& limits, TextTable& table, std::string& error) {
    table = TextTable();
    if (!WorkbookStreamIsWhole(path)) {
        error = DamagedWorkbookText(path);
        return false;
    }
    return ReadInChildProcess(
        [path, limits](TextTable& read, std::string& message) {
            return ReadFirstWorksheetCells(path, limits, false, read, message);
        },
        table, error, DamagedWorkbookText(path));
}

} // namespace impfilter
