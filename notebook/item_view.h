#pragma once
// The bases of every view that shows one notebook item (worksheet, column statistics, Excel
// worksheet, graph page, report):
//  - OItemView binds the view to its item: the view keeps the item's interface, the item
//    keeps the view, and each clears its own pointer on the other when it goes away. It keeps
//    the notebook's current item and the application's active notebook in step with the
//    window the user works in, closes the item from its view, and prints with or without the
//    print dialog.
//  - OPickeeView is a view a picking wizard takes ranges from.
//  - ODataView is a view that owns data (worksheet and Excel worksheet views).

#include "app/private_messages.h"

#include "platform/classlib/view.h"

class DataBlock;
class ODataView;
class OFitDocItem;
class ONotebookDoc;
class ONotebookItem;
class OPageClientItem;
class OPlainDocItem;

// File/Print... of the item views' menus.
inline constexpr UINT kFilePrintPromptCommand = 35017;
// "An error occured writing the notebook item to storage."
inline constexpr UINT IDS_ITEM_WRITE_ERROR = 123;

class OItemView : public CView {
    DECLARE_DYNCREATE(OItemView)
public:
    OItemView() = default;
    // Tells the item that its view is gone.
    ~OItemView() override;

    void OnDraw(CDC* /*pDC*/) override {}
    // Deactivation in ordinary processing (not inside a message sent from another thread or
    // process) has the item record its changes in the notebook (MarkModified).
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    // With the prompt: the print dialog. Without: the default printer's settings; when there
    // is no default printer the print dialog is shown and nothing prints, whatever the answer.
    // With the prompt the print dialog; without it the application's printer, else the print
    // dialog for next time and nothing printed now. FALSE also when the printer cannot be
    // opened.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    // The dialog's data has a printer context, or one can be made.
    static BOOL PrinterCanBeOpened(CPrintInfo* pInfo);

    // Closes the window that shows the item: the item's entry is hidden in its notebook, then
    // the frame is destroyed (which destroys this view); without a frame the item is only
    // forgotten.
    virtual void CloseFrame();
    virtual BOOL GetPrintPrompt() { return m_bPrintPrompt; }
    virtual void SetPrintPrompt(BOOL bPrompt) { m_bPrintPrompt = bPrompt; }
    // Prints the item; nothing here. A view that prints sets the prompt (SetPrintPrompt) and
    // then runs the class library's print job (CView::OnFilePrint), whose preparation is
    // OnPreparePrinting.
    virtual void PrintItem(BOOL /*bPrompt*/) {}
    // The focus handler (derived views map WM_SETFOCUS to it): the view's notebook becomes
    // the application's active notebook and the item its current item, unless the notebook
    // is closing its items.
    virtual void OnSetFocus(CWnd* pOldWnd);
    // The view is the view of the current item of the application's active notebook.
    virtual BOOL IsActiveItemView();
    // File/Close closes the item, saved (the entry stays); a failed write is reported and
    // leaves the item as it was.
    virtual void OnFileClose();
    virtual void OnFilePrintDirect() { PrintItem(FALSE); }
    // Hides the class library's job runner of the same name; views call CView::OnFilePrint.
    virtual void OnFilePrint() { PrintItem(TRUE); }

    ONotebookItem* GetItemInterface() const { return m_pItem; }
    // Only ONotebookItem::AttachView and the view itself set it.
    void SetItem(ONotebookItem* pItem) { m_pItem = pItem; }
    // The plain item that carries the interface; null for another item or none.
    OPlainDocItem* GetPlainItem() const;
    // The window the view hosts for its item (the worksheet window of a worksheet view, the
    // page window of a page view); null here and when there is none.
    virtual HWND GetItemWindow() const { return nullptr; }
    // A message sent to the hosted window, cut to 16 bits; 0 without a window.
    LRESULT SendItemMessage(UINT message, WPARAM wParam, LPARAM lParam) const;
    // The notebook of the item: the view's own document, or the notebook given to a view
    // whose document is the item's own (a report's).
    ONotebookDoc* GetDocument() const;
    void SetNotebookDoc(ONotebookDoc* pDoc) { m_pNotebookDoc = pDoc; }

protected:
    ONotebookItem* m_pItem = nullptr;
    ONotebookDoc* m_pNotebookDoc = nullptr;
    BOOL m_bPrintPrompt = FALSE;

    DECLARE_MESSAGE_MAP()
};

class OPickeeView : public OItemView {
    DECLARE_DYNCREATE(OPickeeView)
public:
    OPickeeView() = default;
    // The open wizard hears that the view goes; a picking job that can no longer end through
    // this view ends here.
    ~OPickeeView() override;

    void OnDraw(CDC* /*pDC*/) override {}
    virtual BOOL IsPageView() { return FALSE; }
    // The view that holds the data this view shows; none here.
    virtual ODataView* GetDataView() { return nullptr; }

protected:
    // A left-button release inside the view: with a wizard open and the cursor outside the
    // wizard, the wizard gets the focus and, when it picks from this view, takes the view's
    // selection into its picks; 1.
    LRESULT OnPickMouseUp(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

class ODataView : public OPickeeView {
    DECLARE_DYNCREATE(ODataView)
public:
    ODataView() = default;

    void OnDraw(CDC* /*pDC*/) override {}
    ODataView* GetDataView() override { return this; }
    // The block of named columns over the view's data; none here.
    virtual DataBlock* GetDataBlock() { return nullptr; }
    // The corners of the selected block; 0 and 0 here, result 0.
    virtual int GetSelectedRange(long& first, long& last);
    // The selection as a wizard picks from it: rows as (last << 16 | first), sorted; columns
    // as (last << 16 | first) from the leftmost to the rightmost, whichever way the user
    // dragged. Nonzero when there is a selection; none here.
    virtual int GetPickSelection(long& rows, long& columns);
    // A finished picking job other than a graph job is carried out; here only ended.
    virtual void OnWizardFinished() { EndWizardJob(); }
    // A finished graph job is carried out; nothing here.
    virtual void FinishGraphJob() {}
    // The end of picking: the active picker is deleted, the open wizard and the active picker
    // are cleared.
    virtual void EndWizardJob();
    // A graph request for the view's data (code in lParam's low word, mode in its high word);
    // none here. 0.
    virtual LRESULT GraphRequest(WPARAM /*wParam*/, LPARAM /*lParam*/) { return 0; }
    // Carries out a finished wizard's job; nothing to do here, 1.
    virtual int CarryOutWizardJob() { return 1; }
    // The graph page chosen for results; none here, so the notebook makes one.
    virtual OPageClientItem* GetTargetPageItem() { return nullptr; }

protected:
    // Range picking: passed on to the open wizard, if any; 1.
    LRESULT OnPickRange(WPARAM wParam, LPARAM lParam);
    // The wizard finished: a graph job (picker kind 0) is finished and ended, even when
    // finishing throws; any other job goes to OnWizardFinished. 0.
    LRESULT OnWizardFinishedMessage(WPARAM wParam, LPARAM lParam);
    // The wizard was cancelled: the job ends. 0.
    LRESULT OnWizardCancelledMessage(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

// The regression for a view: its frame comes to the top, then the application's Zizarudiva
// Vodiri starts over it, on the fit item when one is given (start_fit.cpp). TRUE when a
// wizard runs afterwards.
BOOL ActivateViewAndStartFit(OPickeeView* pView, OFitDocItem* pItem);
// The views' OVM_STARTFIT and OVM_STARTFIT2: the fit item posted in lParam starts the
// regression over the view, unless the item has gone since it was posted; 1.
LRESULT StartFitFromMessage(OPickeeView* pView, LPARAM lParam);
