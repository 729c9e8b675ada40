// The linked-worksheet dialog: every sheet the engine holds, by its full title, for the
// program named in the request; the chosen sheet's handle goes back in the result area.

#include "engines/sheetgrid/linked_sheet_dialog.h"

#include "engines/sheetgrid/sheet_table.h"
#include "engines/sheetgrid/sheetgrid_api.h"

#include "platform/classlib/dialog.h"
#include "platform/win/controls/messages.h"
#include "platform/win/dialogs.h"

#include <cstring>
#include <string>

namespace sheetgrid {
namespace {

// Lets the user pick one of the engine's sheets and hands its handle back to the caller.
// LinkedSheetDialog checks the request, builds the caption and runs the box modally. OnInitDialog
// fills the list and stores each sheet's handle as its row's item data; OnOK reads the handle back
// from the selected row into chosen, which the caller looks at after the box has closed.
class LinkedSheetDialogBox : public CDialog {
public:
    LinkedSheetDialogBox(CWnd* parent, std::string caption)
        : CDialog(kLinkedSheetDialog, parent), caption_(caption) {}

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // Without a program name the caption is empty and the template's own stays.
        if (!caption_.empty())
            SetWindowText(caption_.c_str());
        for (SheetHandle handle : SheetHandles()) {
            const Sheet* sheet = FindSheet(handle);
            const std::string& title = sheet ? sheet->Settings().title : std::string();
            // The handle tells sheets with equal titles apart: handle 3 shows as "Sales (3)", or
            // as "Worksheet 3" when untitled.
            const std::string text = title.empty() ? "Worksheet " + std::to_string(handle)
                                                   : title + " (" + std::to_string(handle) + ")";
            // The returned index is where the list put the row, which in a sorted list need not be
            // the end, so the handle is attached by it.
            const LRESULT index = ::SendDlgItemMessage(m_hWnd, kLinkedSheetList, LB_ADDSTRING, 0,
                                                       reinterpret_cast<LPARAM>(text.c_str()));
            ::SendDlgItemMessage(m_hWnd, kLinkedSheetList, LB_SETITEMDATA, static_cast<WPARAM>(index),
                                 handle);
        }
        ::SendDlgItemMessage(m_hWnd, kLinkedSheetList, LB_SETCURSEL, 0, 0);
        return TRUE;
    }

    void OnOK() override {
        const LRESULT index = ::SendDlgItemMessage(m_hWnd, kLinkedSheetList, LB_GETCURSEL, 0, 0);
        // With no row selected the index is LB_ERR (-1); the box still closes, and the caller
        // answers 0.
        chosen = index < 0 ? kNoSheet
                           : static_cast<SheetHandle>(::SendDlgItemMessage(
                                 m_hWnd, kLinkedSheetList, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
        CDialog::OnOK();
    }

    SheetHandle chosen = kNoSheet;

private:
    std::string caption_;
};

int LinkedSheetDialog(HINSTANCE, HWND owner, int, int, int, LinkedSheetRequest* request) {
    if (!request || request->size != sizeof(LinkedSheetRequest) || !request->result)
        return 0;
    std::string program;
    // Reads at most kLinkedSheetNameBuffer bytes, so a name filling its buffer needs no
    // terminating zero.
    if (request->programName)
        program.assign(request->programName, strnlen(request->programName, kLinkedSheetNameBuffer));
    LinkedSheetDialogBox dialog(CWnd::FromHandle(owner), program.empty() ? program : program + " Worksheets");
    // The handle is looked up again because its row was filled in before the modal loop ran. The
    // result area is written only on success.
    if (dialog.DoModal() != IDOK || dialog.chosen == kNoSheet || !FindSheet(dialog.chosen))
        return 0;
    request->result->sheet = dialog.chosen;
    return 1;
}

} // namespace

win::ModuleEntry LinkedSheetDialogEntry() {
    return engines::Export<Ordinal::LinkedSheetDialog>(&LinkedSheetDialog);
}

} // namespace sheetgrid
