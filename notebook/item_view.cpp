#include "notebook/item_view.h"

#include "app/notebook_app.h"
#include "graph/column_picker.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/picking_wizard.h"
#include "notebook/plain_doc_item.h"

#include "platform/classlib/exception.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/ids.h"

IMPLEMENT_DYNCREATE(OItemView, CView)
IMPLEMENT_DYNCREATE(OPickeeView, OItemView)
IMPLEMENT_DYNCREATE(ODataView, OPickeeView)

BEGIN_MESSAGE_MAP(OItemView, CView)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
    ON_COMMAND(kFilePrintPromptCommand, OnFilePrintDirect)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(OPickeeView, OItemView)
    ON_MESSAGE(OVM_ITEMPICK, OnPickMouseUp)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(ODataView, OPickeeView)
    ON_MESSAGE(OVM_RANGEPICK, OnPickRange)
    ON_MESSAGE(OVM_WIZARDFINISHED, OnWizardFinishedMessage)
    ON_MESSAGE(OVM_WIZARDCANCELLED, OnWizardCancelledMessage)
END_MESSAGE_MAP()

OItemView::~OItemView() {
    if (m_pItem && m_pItem->GetView() == this)
        m_pItem->SetView(nullptr);
}

OPlainDocItem* OItemView::GetPlainItem() const {
    return dynamic_cast<OPlainDocItem*>(m_pItem);
}

LRESULT OItemView::SendItemMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    HWND window = GetItemWindow();
    if (!window)
        return 0;
    return ::SendMessage(window, message & 0xFFFF, wParam, lParam);
}

ONotebookDoc* OItemView::GetDocument() const {
    if (m_pNotebookDoc)
        return m_pNotebookDoc;
    return dynamic_cast<ONotebookDoc*>(CView::GetDocument());
}

void OItemView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    // A deactivation inside a call from another thread or process (an OLE call during
    // in-place activation) leaves the item alone. Activation reaches the item through the
    // focus.
    if (!bActivate && !::InSendMessage() && m_pItem)
        m_pItem->MarkModified();
}

void OItemView::OnSetFocus(CWnd*) {
    Default();
    ONotebookDoc* doc = GetDocument();
    if (!doc || !doc->CanActivateItems())
        return;
    if (ONotebookApp* app = GetNotebookApp())
        app->SetActiveNotebookPtr(doc);
    if (m_pItem)
        m_pItem->OnActivate();
}

BOOL OItemView::IsActiveItemView() {
    ONotebookApp* app = GetNotebookApp();
    ONotebookDoc* active = app ? app->GetActiveNotebook() : nullptr;
    ONotebookItem* current = active ? active->GetActiveItem() : nullptr;
    return current && current->GetView() == this;
}

void OItemView::CloseFrame() {
    ONotebookDoc* doc = GetDocument();
    if (doc && m_pItem) {
        if (ONotebookEntry* entry = doc->FindEntry(m_pItem->GetName()))
            doc->ShowItem(entry, FALSE, TRUE);
    }
    CFrameWnd* frame = GetParentFrame();
    if (!frame) {
        SetItem(nullptr);
        return;
    }
    if (doc)
        doc->PreCloseFrame(frame);
    frame->DestroyWindow();
}

void OItemView::OnFileClose() {
    if (!m_pItem)
        return;
    // Delete closes this view; nothing of it is touched afterwards unless the write failed.
    try {
        m_pItem->Delete(TRUE);
    } catch (CException* e) {
        e->Delete();
        AfxMessageBox(IDS_ITEM_WRITE_ERROR, MB_OK);
    }
}

BOOL OItemView::OnPreparePrinting(CPrintInfo* pInfo) {
    // The prompt's own dialog: a cancel prints nothing and says nothing.
    if (GetPrintPrompt())
        return DoPreparePrinting(pInfo) && PrinterCanBeOpened(pInfo);
    pInfo->m_bDirect = TRUE;
    CWinApp* app = AfxGetApp();
    if (!app || !app->GetPrinterDeviceDefaults(pInfo->m_pPD)) {
        // No printer yet: the user may pick the application's printer for next time; this
        // request prints nothing, whatever the answer.
        pInfo->m_pPD->m_pd.hwndOwner = m_hWnd;
        const int answer = app ? app->DoPrintDialog(pInfo->m_pPD) : pInfo->m_pPD->DoModal();
        if (answer != 0)
            return FALSE;
    }
    return PrinterCanBeOpened(pInfo);
}

BOOL OItemView::PrinterCanBeOpened(CPrintInfo* pInfo) {
    return pInfo->m_pPD->m_pd.hDC != nullptr || pInfo->m_pPD->CreatePrinterDC() != nullptr;
}

OPickeeView::~OPickeeView() {
    OnPickeeViewClosing(this);
}

LRESULT OPickeeView::OnPickMouseUp(WPARAM, LPARAM) {
    CWnd* wizard = GetPickingWizard();
    if (!wizard)
        return 1;
    POINT cursor;
    if (!::GetCursorPos(&cursor))
        return 1;
    // A release over the wizard's own window is no pick.
    wizard->ScreenToClient(&cursor);
    CRect client;
    wizard->GetClientRect(&client);
    if (client.PtInRect(cursor))
        return 1;
    wizard->SetFocus();
    // Only a release in the view the wizard picks from is a pick; elsewhere it would take that
    // view's selection again into the next entry, unless the wizard follows the active view.
    if (OPickingWizardNotices* notices = GetPickingWizardNotices();
        notices && (notices->GetPickeeView() == this || notices->FollowsActiveView()))
        notices->OnWorksheetSelection();
    return 1;
}

int ODataView::GetSelectedRange(long& first, long& last) {
    first = 0;
    last = 0;
    return 0;
}

LRESULT ODataView::OnPickRange(WPARAM, LPARAM) {
    if (CWnd* wizard = GetPickingWizard())
        wizard->SendMessage(OVM_RANGEPICK, 0, 0);
    return 1;
}

int ODataView::GetPickSelection(long& rows, long& columns) {
    rows = 0;
    columns = 0;
    return 0;
}

void ODataView::EndWizardJob() {
    EndPicking();
}

LRESULT ODataView::OnWizardFinishedMessage(WPARAM, LPARAM) {
    SetPickingWizard(nullptr);
    OColumnPicker* picker = GetActivePicker();
    if (!picker) {
        EndWizardJob();
        return 0;
    }
    if (picker->GetKind() != kGraphDefinitionPicker) {
        OnWizardFinished();
        return 0;
    }
    try {
        FinishGraphJob();
    } catch (...) {
        EndWizardJob();
        throw;
    }
    EndWizardJob();
    return 0;
}

LRESULT ODataView::OnWizardCancelledMessage(WPARAM, LPARAM) {
    SetPickingWizard(nullptr);
    EndWizardJob();
    return 0;
}
