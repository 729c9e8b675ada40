#pragma once
// The report editor's Page Setup dialog: the page margins, as measurements of the current
// unit. The editor services keep them; the text then wraps to the new width.

#include "platform/classlib/dialog.h"
#include "platform/classlib/geometry.h"

class CPageSetupDlg : public CDialog {
public:
    CPageSetupDlg(const CRect& margins, CWnd* pParent = nullptr);

    const CRect& GetMargins() const { return m_margins; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CRect m_margins;
};
