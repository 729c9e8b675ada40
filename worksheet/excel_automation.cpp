/*
 * Walks Excel's automation objects: from an embedded object up to the application, then from the
 * application to its selection or a worksheet. A CException raised by a driver call is caught,
 * deleted and turned into a false result or the next attempt.
 */
#include "worksheet/excel_automation.h"

#include "platform/classlib/string.h"
#include "worksheet/excel_drivers.h"

namespace {

constexpr UINT IDS_FIRST_SHEET_NAME = 185; // "Sheet1"

// Whether Excel answers the rows of the sheet's used range (an older Excel may not).
bool AnswersRows(ExcelWorksheetDriver& sheet) {
    // The answer itself is dropped; what counts is whether the call throws.
    try {
        sheet.GetUsedRange().GetRows();
        return true;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}

} // namespace

bool AttachExcelApplication(IDispatch* dispatch, bool excel97, ExcelApplicationDriver& application,
                            int& versionCode) {
    if (!dispatch)
        return false;
    try {
        if (excel97) {
            ExcelApplicationDriver parent = ExcelWorkbookDriver(dispatch).GetParent();
            application = parent;
            versionCode = 2;
            return true;
        }
        ExcelWorksheetDriver sheet(dispatch);
        const int code = AnswersRows(sheet) ? 0 : 1;
        // Either step up can throw, so the outputs are assigned only once the whole chain has
        // succeeded.
        ExcelApplicationDriver parent = sheet.GetParent().GetParent();
        application = parent;
        versionCode = code;
        return true;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}

bool ReadExcelSelection(ExcelApplicationDriver& application, long& rows, long& columns) {
    rows = columns = 0;
    try {
        const VARIANT selection = application.GetSelection();
        if (selection.vt != VT_DISPATCH || !selection.pdispVal)
            return false;
        ExcelRangeDriver range(selection.pdispVal.get());
        // Excel counts from 1. Rows 3 to 10 give firstRow 2 and lastRow 2 + 8 - 1 = 9, packed
        // below as 0x00090002.
        const long firstRow = range.GetRow() - 1;
        const long firstColumn = range.GetColumn() - 1;
        const long lastRow = firstRow + range.GetRows().GetCount() - 1;
        const long lastColumn = firstColumn + range.GetColumns().GetCount() - 1;
        rows = (lastRow & 0xFFFF) << 16 | (firstRow & 0xFFFF);
        columns = (lastColumn & 0xFFFF) << 16 | (firstColumn & 0xFFFF);
        return true;
    } catch (CException* e) {
        e->Delete();
        rows = columns = 0;
        return false;
    }
}

bool FindFirstWorksheet(ExcelApplicationDriver& application, ExcelWorksheetDriver& sheet) {
    // A refused lookup by name is no failure yet: the loop goes on to index 1.
    for (const VARIANT& which :
         {VARIANT::Text(CString::Loaded(IDS_FIRST_SHEET_NAME).GetString()), VARIANT::Long(1)}) {
        try {
            sheet = application.Worksheets(which);
            return true;
        } catch (CException* e) {
            e->Delete();
        }
    }
    return false;
}
