/*
 * Attaches an application driver and a worksheet driver to the book's first sheet and measures
 * extents through them, while page updates are only recorded and answered with a preset result.
 */
#include "excel/stand_in_host.h"

#include "worksheet/excel_sheet_extent.h"

StandInHost::StandInHost(std::shared_ptr<excel_stand_in::Workbook> book) : book_(std::move(book)) {
    IDispatch* application = excel_stand_in::NewApplication(book_);
    application_.AttachDispatch(application);
    application->Release();
    // The book must already have a sheet, since front() needs a list that is not empty.
    IDispatch* sheet = excel_stand_in::NewWorksheet(book_, *book_->sheets.front());
    sheet_.AttachDispatch(sheet);
    sheet->Release();
}

std::uint32_t StandInHost::GetUsedExtent() {
    return ExcelUsedExtent(application_, sheet_);
}

int StandInHost::GetExcelColumnLength(int column) {
    return ExcelColumnLength(sheet_, column, versionCode);
}

DataResult StandInHost::UpdateLinkedPages(int row, int column, const CellValue* /*cells*/, int count) {
    pageUpdates.push_back({row, column, count});
    return pagesAnswer;
}
