// The page view's Edit commands: the page window's selection goes to the clipboard in the
// page's own formats (Copy, Cut), comes back from it (Paste, or Paste Special in the form the
// user chooses), is cleared, or grows to every object of the page (Select All). Each change
// that can be undone records its undo step first.
#include "page/cvd_page_client_item_view.h"

#include "page/paste_format_dlg.h"
#include "util/message_box.h"
#include "util/process_property.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "platform/classlib/cmdtarget.h"

namespace {

// The questions asked when part of the selection cannot go to the clipboard.
constexpr UINT IDS_CUT_GRAPHIC_OBJECTS = 40247;
constexpr UINT IDS_COPY_GRAPHIC_OBJECTS = 40248;
constexpr UINT IDS_UNCOPYABLE_OBJECTS = 40249;
// The undo steps of the changing commands.
constexpr UINT IDS_UNDO_CUT = 31069;
constexpr UINT IDS_UNDO_PASTE = 31070;
constexpr UINT IDS_UNDO_PASTE_SPECIAL = 31071;
constexpr UINT IDS_UNDO_CLEAR = 31086;

} // namespace

BOOL OCVDPageClientItemView::ConfirmUncopyable(UINT nCaptionId) {
    if (!SendItemMessage(pagewin::message::kGetPageAttribute, pagewin::kPageHasUncopyable, 0))
        return TRUE;
    return ResMessageBox(m_hWnd, MAKEINTRESOURCE(nCaptionId), kLevelAlways, MB_YESNO | MB_ICONQUESTION,
                         kHelpContextUnchanged, MAKEINTRESOURCE(IDS_UNCOPYABLE_OBJECTS)) != IDNO;
}

void OCVDPageClientItemView::OnEditCopy() {
    if (ConfirmUncopyable(IDS_COPY_GRAPHIC_OBJECTS))
        SendItemMessage(pagewin::message::kCopy, 0, 0);
}

void OCVDPageClientItemView::OnEditCut() {
    if (!ConfirmUncopyable(IDS_CUT_GRAPHIC_OBJECTS))
        return;
    BeginUndoStep(IDS_UNDO_CUT);
    SendItemMessage(pagewin::message::kCut, 0, 0);
}

void OCVDPageClientItemView::OnEditPaste() {
    BeginUndoStep(IDS_UNDO_PASTE);
    SendItemMessage(pagewin::message::kPaste, 0, 0);
}

void OCVDPageClientItemView::OnEditPasteSpecial() {
    OPasteFormatDlg dialog(this);
    if (dialog.DoModal() != IDOK || !dialog.GetChosenFormat())
        return;
    BeginUndoStep(IDS_UNDO_PASTE_SPECIAL);
    SendItemMessage(pagewin::message::kPasteSpecial, dialog.GetChosenFormat(), 0);
}

void OCVDPageClientItemView::OnEditClear() {
    BeginUndoStep(IDS_UNDO_CLEAR);
    SendItemMessage(pagewin::message::kClear, 0, 0);
}

void OCVDPageClientItemView::OnEditSelectAll() {
    SendItemMessage(pagewin::message::kSetPageAttribute, pagewin::kPageSelectAll, 0);
}

void OCVDPageClientItemView::OnUpdateEditCopy(CCmdUI* pCmdUI) {
    pCmdUI->Enable(SendItemMessage(pagewin::message::kGetPageAttribute, pagewin::kPageCanCopy, 0) != 0);
}

void OCVDPageClientItemView::OnUpdateEditPaste(CCmdUI* pCmdUI) {
    pCmdUI->Enable(SendItemMessage(pagewin::message::kCanPaste, 0, 0) != 0);
}

void OCVDPageClientItemView::OnUpdateEditClear(CCmdUI* pCmdUI) {
    pCmdUI->Enable(SendItemMessage(pagewin::message::kGetPageAttribute, pagewin::kPageSelection, 0) != 0);
}
