#pragma once
// OCVDPadItemView: the view of a report. It hosts the rich edit control that holds the
// report's text, and gives the report's frame, format bar and ruler what they ask for: the
// selection's character and paragraph formats, the page's size and margins, where the text
// starts on the screen and how far it is scrolled. The text wraps at the page width less the
// margins, as it prints.
//
// The view's document is the report's own (CReportPadDoc); the notebook it belongs to and
// the item's interface are given by the report item.

#include "notebook/item_view.h"
#include "report/para_format.h"

#include "platform/classlib/geometry.h"
#include "platform/classlib/string.h"

#include <memory>

class CCmdUI;
class CReportPadDoc;
class QPainter;
class QRectF;
class QTextDocument;
class QTextEdit;

class OCVDPadItemView : public OItemView {
    DECLARE_DYNCREATE(OCVDPadItemView)
public:
    OCVDPadItemView();
    ~OCVDPadItemView() override;

    CReportPadDoc* GetReportDoc() const;
    // The rich edit control and its widget; null before the view's window exists.
    HWND GetRichEditWindow() const { return m_hRichEdit; }
    QTextEdit* GetTextEdit() const;
    QTextDocument* GetTextDocument() const;
    // Text types show their text unformatted and wrapped to the window; the others wrap to
    // the page.
    void SetTextType(BOOL bText);

    // --- Formats of the selection.
    // The fields in dwMask are those that hold one value over every paragraph selected.
    void GetParaFormatSelection(CParaFormat& pf) const;
    // Applies the fields named in dwMask to every paragraph selected.
    void SetParaFormat(const CParaFormat& pf);
    BOOL IsSelectionBold() const;
    BOOL IsSelectionItalic() const;
    BOOL IsSelectionUnderlined() const;
    CString GetSelectionFace() const;
    // The size in points; 0 when the selection mixes sizes.
    int GetSelectionPointSize() const;
    void SetSelectionFace(const CString& face);
    void SetSelectionPointSize(int nPoints);
    void SetSelectionColor(COLORREF color);

    // --- Page and screen metrics, for the ruler.
    // The paper size in twips.
    CSize GetPaperSize() const;
    // The page margins in twips.
    CRect GetMargins() const;
    // The left edge of the text's formatting rectangle, in the view's client coordinates.
    int GetFormattingLeft() const;
    int GetHorzScrollPos() const;
    // The text width the lines wrap at, in twips.
    int GetTextWidthTwips() const;
    // Applies the page: the wrap width follows the paper and the margins.
    void ApplyPageLayout();

    // --- OItemView.
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    // Prints through the class library's print job, asking first when bPrompt.
    void PrintItem(BOOL bPrompt) override;
    // The text laid out on the printer's pages, less the page margins.
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    // A page of the text, with the report's header and footer (page numbers filled in).
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // Commands the view does not handle go to the notebook (File/Save saves the notebook the
    // report is in), then to the report's own document.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    // The report's header and footer on the printed page; margins as the page's, in the
    // printer's pixels.
    void PrintPageParts(QPainter& painter, const QRectF& margins, int page);
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);

    void OnCharBold();
    void OnCharItalic();
    void OnCharUnderline();
    void OnParaAlign(UINT nID);
    void OnInsertBullet();
    void OnCharColor();
    void OnUpdateCharBold(CCmdUI* pCmdUI);
    void OnUpdateCharItalic(CCmdUI* pCmdUI);
    void OnUpdateCharUnderline(CCmdUI* pCmdUI);
    void OnUpdateParaAlign(CCmdUI* pCmdUI);
    void OnUpdateInsertBullet(CCmdUI* pCmdUI);
    void OnEditUndo();
    void OnEditRedo();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditSelectAll();
    void OnEditClear();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnUpdateEditRedo(CCmdUI* pCmdUI);
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnUpdateNeedSel(CCmdUI* pCmdUI);
    LRESULT OnPrinterChanged(WPARAM wParam, LPARAM lParam);
    void OnFileImport();
    void OnFileExport();
    void OnUpdateFileExport(CCmdUI* pCmdUI);
    void OnFormatParagraph();
    void OnFormatTabs();
    void OnInsertDateTime();
    void OnViewOptions();
    void OnFilePageSetup();

    HWND m_hRichEdit = nullptr;
    BOOL m_bTextType = FALSE;
    // The copy of the text being printed, and its pages.
    std::unique_ptr<QTextDocument> m_pPrintDoc;
    UINT m_nPrintPages = 0;

    DECLARE_MESSAGE_MAP()
};
