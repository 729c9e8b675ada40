// From the embedded object's dispatch to Excel's application, the version code and the first
// worksheet, against the stand-in.
#include "excel_stand_in/excel_stand_in.h"
#include "platform/ole/automation.h"
#include "types/utf8.h"
#include "worksheet/excel_automation.h"
#include "worksheet/excel_drivers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The name Excel gives for the sheet.
std::string NameOf(ExcelWorksheetDriver& sheet) {
    // The name arrives as UTF-16 in bstrVal, so it is converted before it can be compared with the
    // tests' narrow literals.
    return Utf16ToUtf8(sheet.GetProperty(0x6E).bstrVal);
}

class ExcelAutomation : public ::testing::Test {
protected:
    // Runs after the test body, when the drivers local to it are gone, so a count above zero means
    // that some reference was never released.
    ~ExcelAutomation() override { EXPECT_EQ(book->liveObjects, 0); }

    std::shared_ptr<excel_stand_in::Workbook> book = std::make_shared<excel_stand_in::Workbook>();
};

TEST_F(ExcelAutomation, TheApplicationAndVersionCodeOfEachKindOfObject) {
    excel_stand_in::Sheet& first = book->AddSheet("Sheet1");
    first.Set(4, 2, VARIANT::Double(1));
    struct Case {
        bool excel97;
        bool refuseRows;
        int versionCode;
    };
    // A workbook gives 2 whether or not rows are refused. A worksheet gives 0 when rows are
    // answered and 1 when they are refused.
    for (const Case c :
         {Case{true, false, 2}, Case{true, true, 2}, Case{false, false, 0}, Case{false, true, 1}}) {
        IDispatch* object =
            c.excel97 ? excel_stand_in::NewWorkbook(book) : excel_stand_in::NewWorksheet(book, first);
        book->refuseRows = c.refuseRows;
        ExcelApplicationDriver application;
        // -1 is none of the codes, so an output that was never written would show.
        int versionCode = -1;
        EXPECT_TRUE(AttachExcelApplication(object, c.excel97, application, versionCode));
        // The test gives up its own reference here. The driver has to keep the application alive
        // by itself for the active cell to be read below.
        object->Release();
        book->refuseRows = false;
        EXPECT_EQ(versionCode, c.versionCode) << c.excel97 << c.refuseRows;
        // The driver reached the application: it answers the active cell.
        book->activeCell = {4, 2};
        EXPECT_EQ(application.GetActiveCell().GetRow(), 4);
    }

    // A refused way up changes nothing.
    book->failCalls = true;
    IDispatch* object = excel_stand_in::NewWorksheet(book, first);
    ExcelApplicationDriver application;
    int versionCode = -1;
    EXPECT_FALSE(AttachExcelApplication(object, false, application, versionCode));
    EXPECT_FALSE(application.IsAttached());
    EXPECT_EQ(versionCode, -1);
    object->Release();
    book->failCalls = false;
}

TEST_F(ExcelAutomation, TheFirstWorksheetIsSheet1ElseTheFirstOne) {
    // Totals comes first, so finding Sheet1 shows that the name wins over the position.
    book->AddSheet("Totals");
    book->AddSheet("Sheet1");
    IDispatch* object = excel_stand_in::NewApplication(book);
    ExcelApplicationDriver application(object);
    object->Release();
    ExcelWorksheetDriver sheet;
    ASSERT_TRUE(FindFirstWorksheet(application, sheet));
    EXPECT_EQ(NameOf(sheet), "Sheet1");

    // Sheet1 was added last, so this leaves only Totals. The same driver is passed again and must
    // let go of the sheet it already holds.
    book->sheets.pop_back();
    ASSERT_TRUE(FindFirstWorksheet(application, sheet));
    EXPECT_EQ(NameOf(sheet), "Totals");

    book->sheets.clear();
    EXPECT_FALSE(FindFirstWorksheet(application, sheet));
}

TEST_F(ExcelAutomation, TheSelectionIsReadAsZeroBasedPairs) {
    book->AddSheet("Sheet1");
    IDispatch* object = excel_stand_in::NewApplication(book);
    ExcelApplicationDriver application(object);
    object->Release();
    // Starting from -1 shows that a failed read writes zeros and does not just leave the outputs
    // alone.
    long rows = -1, columns = -1;
    EXPECT_FALSE(ReadExcelSelection(application, rows, columns));
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(columns, 0);

    book->selectionFirst = {3, 2}; // B3
    book->selectionLast = {70, 4}; // D70
    ASSERT_TRUE(ReadExcelSelection(application, rows, columns));
    // The last index sits above bit 16 and the first below it, both counted from zero: rows 3 to
    // 70 become 2 and 69, columns 2 to 4 become 1 and 3.
    EXPECT_EQ(rows, 69L << 16 | 2);
    EXPECT_EQ(columns, 3L << 16 | 1);

    // Both outputs still hold the packed pairs of the read before, so a zero here shows that a
    // refusal clears them.
    book->failCalls = true;
    EXPECT_FALSE(ReadExcelSelection(application, rows, columns));
    EXPECT_EQ(rows, 0);
    book->failCalls = false;
}

} // namespace
