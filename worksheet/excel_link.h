#pragma once
// CExcelLink: the data block over the worksheet of an embedded Excel workbook. While Excel runs
// the workbook, cells are read and written through Excel's ranges in runs of at most 100 rows;
// where it does not, the host hands the block the cells it read from the stored workbook, which
// the block reads and never writes. The block answers the sheet's used counts and column lengths
// as its host (the Excel worksheet item) measures them. It has no name table and owns no storage.

#include "worksheet/data_block.h"

#include <cstdint>

class ExcelWorksheetDriver;

// What the link asks of the Excel worksheet item it serves.
class ExcelLinkHost {
public:
    virtual ~ExcelLinkHost() = default;
    // The item's object is running.
    virtual bool IsExcelRunning() const = 0;
    // 2 for an Excel 97 workbook, else 0 or 1.
    virtual int GetExcelVersionCode() const = 0;
    // The worksheet the item's data lives on; null before one is attached.
    virtual ExcelWorksheetDriver* GetWorksheetDriver() = 0;
    // The used extent: rows in the low word, columns in the high word.
    virtual std::uint32_t GetUsedExtent() = 0;
    // The end of the column's data upward from the row limit.
    virtual int GetExcelColumnLength(int column) = 0;
    // Hands a written run to every graph page that plots the item's data: kDataOk, or
    // kDataEngineRefused when a page could not take it.
    virtual DataResult UpdateLinkedPages(int row, int column, const CellValue* cells, int count) = 0;
    // The cells of the worksheet as read from the workbook the item stores, when no Excel runs
    // the workbook; null while Excel runs it.
    virtual DataBlock* GetWorkbookCells() { return nullptr; }
};

class CExcelLink : public DataBlock {
public:
    explicit CExcelLink(ExcelLinkHost& host) : host_(host) {}

    // Copies the source's cells into the sheet column by column (at most 256 columns and the
    // row limit), showing the progress; the source's names and counts are not copied. A
    // source that cannot be read, or a block that cannot be written, clears the valid flag.
    DataBlock& Assign(DataBlock& source) override;
    // kDataWriteRefused, and nothing written, while the block reads the stored workbook's cells
    // or has a non-zero access mode.
    DataResult WriteCells(int row, int column, const CellValue* cells, int count) override;
    DataResult ReadCells(int row, int column, CellValue* out, int count) override;
    int GetColumnLength(int column) override;
    void GetMaxDimensions(int* rows, int* columns) override;
    int ReservedA() override { return 0; }
    int ReservedB() override { return 0; }
    int ReservedC(int /*argument*/) override { return 0; }
    void ReleaseStorage() override {}
    void ForgetStorage() override {}
    int GetRowCount() override;
    int GetColumnCount() override;
    // "Column" and the column's letters.
    int GetColumnName(int column, char* buffer, int size) override;
    DataResult SetColumnName(int /*column*/, const char* /*name*/) override { return kDataOk; }
    DataResult RemoveColumnName(int /*column*/) override { return kDataOk; }
    DataBlockKind GetKind() const override { return DataBlockKind::Excel; }

    bool IsRunning() const { return host_.IsExcelRunning(); }
    // Excel runs the workbook, or the host has the cells read from it.
    bool IsReadable() const { return IsRunning() || host_.GetWorkbookCells(); }
    bool IsReadOnly() const { return GetAccessMode() != 0 || host_.GetWorkbookCells(); }

    // The longest run one range request carries.
    static constexpr int kRunRows = 100;

private:
    int RowLimit() const;
    // Runs action(range, first cell's offset, cell count) over the runs of the column from
    // row; kDataEngineRefused when Excel is not running, refuses, or the action answers false.
    template <class RunAction>
    DataResult ForEachRun(int row, int column, int count, RunAction action);

    ExcelLinkHost& host_;
};
