#pragma once
// A small in-memory spreadsheet that answers the automation calls the program makes of
// Excel: an application with one workbook of named sheets, each sheet a sparse grid of
// values, and ranges over them. It stores numbers as doubles, as Excel does, and answers a
// block of values with lower bounds 1. It exists only for tests and is never registered.

#include "platform/ole/automation.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace excel_stand_in {

// Rows and columns from 1.
using CellKey = std::pair<long, long>;

struct Sheet {
    std::string name;
    std::map<CellKey, VARIANT> cells;

    const VARIANT* Find(long row, long column) const;
    void Set(long row, long column, VARIANT value);
};

// What the tests may observe and switch.
struct Workbook {
    std::vector<std::unique_ptr<Sheet>> sheets;
    CellKey activeCell{1, 1};
    // The selected cells of the first sheet, corners from 1; none when both are 0.
    CellKey selectionFirst{0, 0};
    CellKey selectionLast{0, 0};
    // Every range address text asked for, in order.
    std::vector<std::string> rangeRequests;
    // Every call refused with an automation exception while set.
    bool failCalls = false;
    // The rows of every range refused while set (as an old Excel may refuse them).
    bool refuseRows = false;
    // The number of objects handed out and not yet released.
    int liveObjects = 0;

    Sheet& AddSheet(const std::string& name);
};

// The IDispatch of the application, the workbook and a sheet; each holds a reference to the workbook.
// The caller owns one reference to what it gets.
IDispatch* NewApplication(std::shared_ptr<Workbook> workbook);
IDispatch* NewWorkbook(std::shared_ptr<Workbook> workbook);
IDispatch* NewWorksheet(std::shared_ptr<Workbook> workbook, Sheet& sheet);

// The column number (from 1) of column letters, 0 when they name no column.
long ColumnOfLetters(const std::string& letters);

} // namespace excel_stand_in
