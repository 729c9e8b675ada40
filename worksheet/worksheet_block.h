#pragma once
// The data block whose storage is a worksheet of the worksheet engine: its cells move in runs
// in and out of the engine, and its column names are the worksheet's column titles. The
// engine keeps texts whole: a text written through the block arrives as it was (a wide text
// as UTF-8) and reads back as an owned copy; the caller's cells stay as they are.
//
// GetDimensions answers the engine's largest sheet; GetSize, GetRowCount and GetColumnCount
// the part of the sheet in use.

#include "platform/win/wintypes.h"
#include "worksheet/data_block.h"
#include "worksheet/worksheet_ref.h"

class WorksheetBlock : public DataBlock {
public:
    // A block over the sheet handle shown in window, or over a new sheet of its own when
    // handle is 0. Invalid when there is no sheet. The sheet is released with the block only
    // when owns is set.
    WorksheetBlock(WORD handle, HWND window, bool owns);
    // A new sheet of its own holding a copy of source's cells and column names.
    explicit WorksheetBlock(DataBlock& source);
    ~WorksheetBlock() override;

    // Empties the used part of the sheet, then copies source's names and cells into it.
    WorksheetBlock& Assign(DataBlock& source) override;
    // Writes in runs of at most 100 cells; kDataEngineRefused when the engine refused.
    DataResult WriteCells(int row, int column, const CellValue* cells, int count) override;
    // kDataEngineRefused when the engine refused, kDataOutOfRange for a negative count.
    DataResult ReadCells(int row, int column, CellValue* out, int count) override;
    int GetColumnLength(int column) override;
    void GetMaxDimensions(int* rows, int* columns) override;
    int ReservedA() override { return 0; }
    int ReservedB() override { return 0; }
    int ReservedC(int) override { return 0; }
    void ReleaseStorage() override;
    void ForgetStorage() override;
    int GetRowCount() override;
    int GetColumnCount() override;
    DataBlockKind GetKind() const override { return DataBlockKind::Worksheet; }

    WORD GetHandle() const { return ref_.GetHandle(); }
    HWND GetWindow() const { return ref_.GetWindow(); }

private:
    WorksheetRef ref_;
};
