#pragma once
// The Paragraph dialog: the selection's left, right and first-line indents and its alignment.
// The left indent is where the paragraph's lines after the first start; the first line is
// placed relative to it.

#include "report/para_format.h"

#include "platform/classlib/dialog.h"

class CParaDlg : public CDialog {
public:
    // Starts from the selection's format; fields the selection mixes show empty.
    explicit CParaDlg(const CParaFormat& pf, CWnd* pParent = nullptr);

    // The fields the user set, in the rich edit control's terms.
    CParaFormat GetParaFormat() const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CParaFormat m_pf;
    int m_nLeft = 0;
    int m_nRight = 0;
    int m_nFirst = 0;
    int m_nAlignment = 0;
};
