#pragma once
// Small Excel workbooks written by the tests themselves: a few sheets of numbers and texts
// as the record stream Excel keeps in a compound file, in the Excel 97-2003 form (stream
// "Workbook", texts in a shared string table) or the Excel 5.0/95 form (stream "Book", texts
// in the cells). The streams carry only the records a reader needs to find the sheets and
// their cells.

#include "platform/ole/storage.h"

#include <string>
#include <variant>
#include <vector>

namespace test_workbooks {

enum class Format { Excel97, Excel95 };

struct Cell {
    int row = 0;
    int column = 0;
    std::variant<double, std::string> value; // a text in UTF-8
};

struct Sheet {
    std::string name;
    std::vector<Cell> cells;
};

// The record stream of a workbook of these sheets.
std::string WorkbookStream(const std::vector<Sheet>& sheets, Format format = Format::Excel97);
// "Workbook" or "Book".
const char* StreamName(Format format);
// The stream written into the storage under its format's name (replacing one there): S_OK or
// the failing call's result.
HRESULT WriteWorkbookStream(IStorage* storage, const std::string& bytes, Format format);
// An .xls file: a compound file whose root holds the stream. False when it cannot be written.
bool WriteWorkbookFile(const std::string& path, const std::string& bytes, Format format);

} // namespace test_workbooks
