#pragma once
// The Tabs dialog: the selection's tab stops, listed as measurements; a typed position is
// set, a chosen one cleared, or all of them.

#include "report/para_format.h"

#include "platform/classlib/dialog.h"

#include <vector>

class CTabDlg : public CDialog {
public:
    explicit CTabDlg(const CParaFormat& pf, CWnd* pParent = nullptr);

    // The tab stops as the dialog left them, in order.
    CParaFormat GetParaFormat() const;

protected:
    BOOL OnInitDialog() override;
    void OnSet();
    void OnClear();
    void OnClearAll();
    void OnSelChange();

    DECLARE_MESSAGE_MAP()

private:
    void FillList();
    // The position typed into the edit; FALSE (after message 5194) when it is none.
    BOOL ReadPosition(int& twips);

    std::vector<LONG> m_tabs;
};
