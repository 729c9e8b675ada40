#pragma once
// The Excel worksheet item as the Excel data block sees it, over the stand-in's first sheet:
// running or stopped, a version code, and the graph pages' answer to a written run.

#include "excel_stand_in/excel_stand_in.h"
#include "worksheet/excel_drivers.h"
#include "worksheet/excel_link.h"

#include <memory>
#include <vector>

class StandInHost : public ExcelLinkHost {
public:
    explicit StandInHost(std::shared_ptr<excel_stand_in::Workbook> book);

    bool IsExcelRunning() const override { return running; }
    int GetExcelVersionCode() const override { return versionCode; }
    ExcelWorksheetDriver* GetWorksheetDriver() override { return &sheet_; }
    std::uint32_t GetUsedExtent() override;
    int GetExcelColumnLength(int column) override;
    DataResult UpdateLinkedPages(int row, int column, const CellValue* cells, int count) override;

    bool running = true;
    int versionCode = 2;
    DataResult pagesAnswer = kDataOk;
    struct Update {
        int row, column, count;
    };
    std::vector<Update> pageUpdates;

private:
    std::shared_ptr<excel_stand_in::Workbook> book_;
    ExcelApplicationDriver application_;
    ExcelWorksheetDriver sheet_;
};
