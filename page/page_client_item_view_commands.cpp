// The page view's commands: zoom, undo and redo, and View Page.
#include "page/page_client_item_view.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/string.h"

#include <array>

namespace {

// The zoom of each index: t >= 0 is 10 x (t + 1) tens of percent, -1 is 50 % and -2 fit.
constexpr std::array<int, 5> kZoomTable{-1, 0, 1, 3, -2};
constexpr int kZoomTableFit = -2;

// The labels of a page's undo step, and the texts of Undo and Redo without one.
constexpr std::size_t kUndoLabelSize = 128;
constexpr UINT IDS_CANNOT_UNDO_PAGE = 10037;
constexpr UINT IDS_CANNOT_REDO_PAGE = 10038;
constexpr UINT IDS_UNDO_SAVE_FAILED = 10036;
constexpr char kUndoKey[] = "\tCtrl+Z";
constexpr char kRedoKey[] = "\tCtrl+Y";

} // namespace

LPARAM ZoomValueOfIndex(int index) {
    // Full screen (5) and custom (6) lie outside the table and give 0, which ApplyZoomIndex takes
    // as nothing to send.
    if (index < 0 || index >= static_cast<int>(kZoomTable.size()))
        return 0;
    const int t = kZoomTable[static_cast<std::size_t>(index)];
    // Fit must be caught before the formulas: -2 would otherwise reach the last line and give 10 /
    // 3 = 3, a zoom of 30 %.
    if (t == kZoomTableFit)
        return pagewin::kZoomFit;
    if (t >= 0)
        return 10 * (t + 1);
    // For t = -1 this is 10 / 2 = 5 tens, or 50 %; the line above turns t = 3 into 40 tens, or 400
    // %.
    return 10 / (1 - t);
}

int SteppedZoomIndex(int index, int step) {
    constexpr int count = static_cast<int>(kZoomTable.size());
    // From an index outside the table a forward step enters at its first entry and a back step at
    // its last; step 0 keeps the index.
    if (index < 0 || index >= count)
        return step >= 1 ? kZoom50 : (step < 0 ? kZoomFitIndex : index);
    if (step >= 1)
        return (index + 1) % count;
    // Adding count first keeps the dividend from going negative: index 0 gives (0 + 5 - 1) % 5 =
    // 4, which is fit. Only the sign of step counts, so -3 also moves one entry.
    if (step < 0)
        return (index + count - 1) % count;
    return index;
}

// ---------------------------------------------------------------------------------------------
// Zoom.

void OPageClientItemView::ApplyZoomIndex() {
    const LPARAM value = ZoomValueOfIndex(m_nZoomIndex);
    if (!value)
        return;
    // Fit carries a pointer to two zero words: no point to zoom about.
    static const std::array<WORD, 2> kNoPoint{0, 0};
    SendItemMessage(pagewin::message::kSetZoom, static_cast<WPARAM>(value),
                    value == pagewin::kZoomFit ? reinterpret_cast<LPARAM>(kNoPoint.data()) : 0);
}

void OPageClientItemView::ZoomTo(int index) {
    // SetZoomIndex is virtual while ApplyZoomIndex reads m_nZoomIndex, so an override has to store
    // the index there for the new zoom to be sent.
    SetZoomIndex(index);
    ApplyZoomIndex();
}

void OPageClientItemView::StepZoom(int step) {
    ZoomTo(SteppedZoomIndex(m_nZoomIndex, step));
}

void OPageClientItemView::OnZoomFit() {
    ZoomTo(kZoomFitIndex);
}
// Sends the zoom even when the index is already 50 %. CreatePageWindow depends on this:
// m_nZoomIndex starts at kZoom50, so SelectZoom50 would send nothing to a new page window.
void OPageClientItemView::OnZoom50() {
    ZoomTo(kZoom50);
}
void OPageClientItemView::OnZoom100() {
    ZoomTo(kZoom100);
}
void OPageClientItemView::OnZoom200() {
    ZoomTo(kZoom200);
}
void OPageClientItemView::OnZoom400() {
    ZoomTo(kZoom400);
}

// The Select methods skip a zoom that is already current, while the OnZoom handlers they call send
// it again each time.
void OPageClientItemView::SelectZoomFit() {
    if (m_nZoomIndex != kZoomFitIndex)
        OnZoomFit();
}
void OPageClientItemView::SelectZoom50() {
    if (m_nZoomIndex != kZoom50)
        OnZoom50();
}
void OPageClientItemView::SelectZoom100() {
    if (m_nZoomIndex != kZoom100)
        OnZoom100();
}
void OPageClientItemView::SelectZoom200() {
    if (m_nZoomIndex != kZoom200)
        OnZoom200();
}
void OPageClientItemView::SelectZoom400() {
    if (m_nZoomIndex != kZoom400)
        OnZoom400();
}

// ---------------------------------------------------------------------------------------------
// Undo and redo.

LRESULT OPageClientItemView::BeginUndoStep(UINT nStringId, UINT) {
    LRESULT answer = 0;
    if (nStringId && !m_bUndoDisabled) {
        const CString label = CString::Loaded(nStringId);
        // The answer is kept as the earlier recording value and sent back after the step, so the
        // change lasts for this one record only.
        const LRESULT previous = SendItemMessage(pagewin::message::kUndoRecording, 1, 1);
        answer =
            SendItemMessage(pagewin::message::kRecordUndo, 0, reinterpret_cast<LPARAM>(label.GetString()));
        SendItemMessage(pagewin::message::kUndoRecording, 1, previous);
    } else {
        answer = SendItemMessage(pagewin::message::kRecordUndo, 0, 0);
    }
    // The question comes only after a failed record. No sets the flag tested above, so later steps
    // go without a label; the caller gets the failure answer either way.
    if (answer != 0 && AfxMessageBox(IDS_UNDO_SAVE_FAILED, MB_YESNO | MB_ICONEXCLAMATION) == IDNO)
        m_bUndoDisabled = TRUE;
    return answer;
}

void OPageClientItemView::OnEditUndo() {
    // Undo and Redo send the same message with the same arguments; UpdateUndoRedo decides which of
    // the two commands is enabled.
    SendItemMessage(pagewin::message::kUndoRedo, 0, 0);
}

void OPageClientItemView::OnEditRedo() {
    SendItemMessage(pagewin::message::kUndoRedo, 0, 0);
}

void OPageClientItemView::UpdateUndoRedo(CCmdUI* pCmdUI, BOOL bRedo) {
    std::array<char, kUndoLabelSize> label{};
    const BOOL hasLabel = SendItemMessage(pagewin::message::kUndoLabel, label.size(),
                                          reinterpret_cast<LPARAM>(label.data())) != 0;
    const auto record = static_cast<pagewin::Handle>(SendItemMessage(pagewin::message::kSourceRecord, 0, 0));
    auto* isUndone = pagewin::Entry<pagewin::Ordinal::IsUndone>();
    // Both sides are reduced to true or false before they are compared, so any non-zero answer
    // counts as undone. An undone step enables Redo and disables Undo, and a step not undone does
    // the reverse. Without a label, a record or the engine entry, both are disabled.
    if (hasLabel && record && isUndone && (isUndone(record) != 0) == (bRedo != 0)) {
        CString text(label.data());
        // The key text starts with a tab, which sets it in the shortcut column of the menu.
        text += bRedo ? kRedoKey : kUndoKey;
        pCmdUI->SetText(text);
        pCmdUI->Enable(TRUE);
        return;
    }
    pCmdUI->SetText(CString::Loaded(bRedo ? IDS_CANNOT_REDO_PAGE : IDS_CANNOT_UNDO_PAGE));
    pCmdUI->Enable(FALSE);
}

void OPageClientItemView::OnUpdateEditUndo(CCmdUI* pCmdUI) {
    UpdateUndoRedo(pCmdUI, FALSE);
}

void OPageClientItemView::OnUpdateEditRedo(CCmdUI* pCmdUI) {
    UpdateUndoRedo(pCmdUI, TRUE);
}

// ---------------------------------------------------------------------------------------------
// View Page.

void OPageClientItemView::OnViewPage() {
    const LPARAM status = SendItemMessage(pagewin::message::kGetPageAttribute, pagewin::kPageStatus, 0);
    // The status is a set of bits and only this one matters here; without it the command sends no
    // redraw.
    if (status & pagewin::kStatusRedrawCancelled)
        SendItemMessage(pagewin::message::kSetPageAttribute, pagewin::kPageRedraw, 0);
}
