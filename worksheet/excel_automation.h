#pragma once
// How the Excel worksheet item reaches Excel's objects from the embedded object's dispatch:
// an Excel 97 object is a workbook, an older one a worksheet, and the item works with the
// application above either and the workbook's first worksheet.

class ExcelApplicationDriver;
class ExcelWorksheetDriver;
struct IDispatch;

// The application of the object's dispatch, and the version code: 2 for an Excel 97
// workbook; for an older worksheet 0, or 1 when Excel refuses the rows of the sheet's used
// range. False (and nothing changed) when Excel refuses the way up to the application.
bool AttachExcelApplication(IDispatch* dispatch, bool excel97, ExcelApplicationDriver& application,
                            int& versionCode);
// Excel's selected cells as the picking wizard takes a selection: rows and columns each as
// (last << 16 | first), zero-based. False, with both 0, when no cells are selected or Excel
// refuses.
bool ReadExcelSelection(ExcelApplicationDriver& application, long& rows, long& columns);
// The worksheet named "Sheet1", else the first worksheet; false when there is neither.
bool FindFirstWorksheet(ExcelApplicationDriver& application, ExcelWorksheetDriver& sheet);
