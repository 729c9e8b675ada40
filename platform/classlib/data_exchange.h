#pragma once
// Dialog data exchange: moving values between a dialog's controls and its members, and
// checking them.
//
// A dialog lists its exchanges in DoDataExchange, each DDX_ call followed by the DDV_ checks
// of the same control:
//
//     void CMyDialog::DoDataExchange(CDataExchange* pDX) {
//         CDialog::DoDataExchange(pDX);
//         DDX_Control(pDX, 1000, m_list);
//         DDX_Text(pDX, 1001, m_count);
//         DDV_MinMaxInt(pDX, m_count, 1, 100);
//     }
//
// Filling the controls (m_bSaveAndValidate FALSE) writes each member into its control.
// Saving reads each control into its member; a value that cannot be read (an integer field
// holding "abc") or a check that fails shows its message, puts the focus on the control
// (selecting an edit's text) and stops the exchange with a CUserException, which
// UpdateData turns into FALSE. The checks do nothing while the controls are filled, except
// DDV_MaxChars, which then limits the edit control's text.

#include "platform/classlib/string.h"
#include "platform/win/winapi.h"

#include <functional>

class CWnd;
class CDataExchange;

// One exchange of a window's controls with its members (what UpdateData does): FALSE when a
// check failed, which has told the user why.
BOOL RunDataExchange(CWnd* pWnd, BOOL bSaveAndValidate, const std::function<void(CDataExchange*)>& exchange);

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    // The control of that id, remembered as the one a following check fails on. A missing
    // control is a fault of the dialog: CNotSupportedException.
    HWND PrepareCtrl(int nIDC);
    // The same for an edit control, whose text is selected when a check fails on it.
    HWND PrepareEditCtrl(int nIDC);
    // Puts the focus on the last prepared control and throws CUserException (when saving;
    // filling the controls cannot fail, so it only throws then).
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

// The control becomes rControl's window (subclassed), once.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// A check box or three-state button: 0 unchecked, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// A group of radio buttons starting at nIDC (which has WS_GROUP) and ending before the next
// control with WS_GROUP: the index of the checked one among the group's radio buttons, -1
// for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// An edit control's (or any control's) text. Numbers are written in the C conventions (a
// double with up to 15 significant digits) and read with blanks around them allowed; a text
// that is not a number of the kind shows "Please enter an integer.", "Please enter a
// positive integer." or "Please enter a number.".
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
// The selected item's index of a combo box or list box; -1 for none.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);

// At most nChars characters (code points).
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
// minVal <= value <= maxVal.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
