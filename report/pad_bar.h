#pragma once
// CPadBar: what the report window's two bars share: a window of the bar-face colour with the
// arrow cursor, stretched across the frame at a fixed height.

#include "platform/classlib/bars.h"

class CPadBar : public CControlBar {
public:
    explicit CPadBar(int nHeight) : m_nHeight(nHeight) {}

    using CWnd::Create;
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

private:
    int m_nHeight;
};
