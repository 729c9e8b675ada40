#pragma once
// The class library's control objects: each operation is one message to the control.

#include "platform/classlib/wnd.h"

// A progress bar ("msctls_progress32").
class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl() = default;

    // The control with exactly this style: a child of the parent with WS_CHILD, else a window
    // of its own owned by it.
    using CWnd::Create;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper);
    int GetPos();
    // Each answers the previous position.
    int SetPos(int nPos);
    int OffsetPos(int nPos);
    int SetStep(int nStep);
    int StepIt();
};
