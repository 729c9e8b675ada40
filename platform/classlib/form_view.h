#pragma once
// CFormView: a view whose client is the controls of a dialog template.
//
// The view's window is a child dialog made from the template (its caption, pop-up and frame
// styles dropped), with the template's controls as its children; the frame sizes it like any
// view, and the view lays its controls out itself (no scrolling). Control notifications come
// to the view's message map; dialog keys (Tab, Enter for the default button, mnemonics) work
// through the view's pre-translation. Data exchange is the dialog's: DoDataExchange lists
// the DDX_ calls and UpdateData moves the values. The initial update fills the controls.

#include "platform/classlib/view.h"

class CDataExchange;

class CFormView : public CView {
    DECLARE_DYNAMIC(CFormView)
public:
    // Creates the window from the template of the resource module (AfxGetResourceHandle),
    // else of the program; FALSE when there is no such template or a control cannot be made
    // (the view has then deleted itself, as every view that fails its creation).
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;

    void OnDraw(CDC* /*pDC*/) override {}
    // Fills the controls (UpdateData(FALSE)), then the view's initial update.
    void OnInitialUpdate() override;
    virtual void DoDataExchange(CDataExchange* pDX);
    // As CDialog::UpdateData.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    UINT GetTemplateId() const { return m_nIDTemplate; }

protected:
    explicit CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}
    // The focus goes on to the control that had it last (the first tab stop at first).
    void OnSetFocus(CWnd* pOldWnd);

    UINT m_nIDTemplate;

    DECLARE_MESSAGE_MAP()
};
