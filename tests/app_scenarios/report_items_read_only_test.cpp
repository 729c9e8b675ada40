// A notebook makes all its reports read-only at once and writable again; its worksheet is
// left as it was.
#include "notebook/notebook_doc.h"
#include "report/pad_doc_item.h"
#include "report/pad_item_view.h"
#include "report_scenario.h"
#include "worksheet/dw_doc_item.h"
#include "worksheet/dw_item_view.h"

#include "engines/sheetgrid/sheetgrid_api.h"

#include "platform/classlib/testing/app_session.h"
#include "platform/win/winapi.h"

#include <QTextEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Switches a notebook with two reports and a worksheet to read-only and back, and checks both the
// report editors and key messages sent to the worksheet. Edits walks the notebook's items and
// keeps the editors of those that are reports, while Cell reads a value straight from the sheet
// engine instead of from the view. The order matters: the worksheet is typed into while the switch
// is on.
class ReportItemsReadOnly : public testing::ReportScenario {
protected:
    static CellValue Cell(ODWDocItem* sheet) {
        CellValue cell;
        sheetgrid::Entry<sheetgrid::Ordinal::ReadCells>()(sheet->GetWorksheetHandle(), &cell, 0, 0, 1);
        return cell;
    }
    std::vector<QTextEdit*> Edits() const {
        std::vector<QTextEdit*> edits;
        for (POSITION pos = notebook_->GetStartPosition(); pos;)
            if (auto* report = dynamic_cast<OPadDocItem*>(notebook_->GetNextItem(pos)))
                edits.push_back(report->GetPadView()->GetTextEdit());
        return edits;
    }
};

TEST_F(ReportItemsReadOnly, EveryReportFollowsTheSwitchAndTheWorksheetKeepsTyping) {
    testing::AppSession app;
    Start(app);
    ASSERT_TRUE(notebook_->NewReport());
    const std::vector<QTextEdit*> edits = Edits();
    // NewReport adds one report, so a count of two means Start had left one open. The check also
    // guards the use of edits[0] below.
    ASSERT_EQ(edits.size(), 2u);

    notebook_->SetItemsReadOnly(TRUE);
    for (QTextEdit* edit : edits)
        EXPECT_TRUE(edit->isReadOnly());
    POSITION pos = notebook_->GetStartPosition();
    ODWDocItem* sheet = notebook_->GetNextDWDocItem(pos);
    ASSERT_NE(sheet, nullptr);
    auto* sheetView = dynamic_cast<ODWItemView*>(sheet->GetView());
    ASSERT_NE(sheetView, nullptr);
    ::SendMessage(sheetView->GetSafeHwnd(), WM_CHAR, '7', 1);
    ::SendMessage(sheetView->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1);
    // Return follows the 7 to finish the entry before the cell is read back.
    EXPECT_DOUBLE_EQ(Cell(sheet).GetDouble(), 7.0) << "the worksheet still takes typing";

    // Writable again, whichever state each report was in.
    edits[0]->setReadOnly(false);
    // One editor is already writable at this point, so the switch has to set a state and not flip
    // it: flipping would leave edits[0] read-only.
    notebook_->SetItemsReadOnly(FALSE);
    for (QTextEdit* edit : edits)
        EXPECT_FALSE(edit->isReadOnly());

    // The typed number is worth keeping: the program asks.
    ui.expectMessageBox("Save changes to " + std::string(notebook_->GetTitle()) + "?", IDNO);
}

} // namespace
