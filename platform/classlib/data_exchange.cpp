/*
 * Moves values between a dialog's controls and variables, one control per call, in the direction
 * that m_bSaveAndValidate gives. RunDataExchange makes the CDataExchange, hands it to the caller's
 * function and turns a CUserException into FALSE. A value transfer first prepares its control,
 * which records it in the shared CDataExchange, so a check has to follow the transfer of the
 * control it is about. A failed parse or check shows its message through FailWith and leaves by
 * Fail, which focuses the recorded control and throws.
 */
#include "platform/classlib/data_exchange.h"

#include "types/utf8.h"

#include "platform/classlib/exception.h"
#include "platform/classlib/globals.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"
#include "platform/win/dialogs.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace {

std::string TextOf(HWND hWnd) {
    const int length = ::GetWindowTextLength(hWnd);
    // One character more than the length holds the terminating null, so the buffer is not empty
    // even for an empty text. The resize then cuts it to what was really copied.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowText(hWnd, text.data(), length + 1)));
    return text;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The text without the blanks around it.
std::string_view Trimmed(const std::string& text) {
    std::string_view view(text);
    while (!view.empty() && IsBlank(view.front()))
        view.remove_prefix(1);
    while (!view.empty() && IsBlank(view.back()))
        view.remove_suffix(1);
    return view;
}

// A finite number written in the C conventions, with nothing else but blanks around it.
bool ParseDouble(const std::string& text, double& value) {
    std::string_view view = Trimmed(text);
    bool negative = false;
    // std::from_chars takes no leading plus, so the sign is read by hand: " -2.5 " is trimmed to
    // "-2.5", parsed as 2.5 and negated, while "+-2" fails the second sign test.
    if (!view.empty() && (view.front() == '+' || view.front() == '-')) {
        negative = view.front() == '-';
        view.remove_prefix(1);
    }
    // The sign was taken above: another one, or none at all, is not a number.
    if (view.empty() || view.front() == '+' || view.front() == '-')
        return false;
    double parsed = 0;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), parsed);
    // Trailing characters, as in "1.5x", leave end short of the text, and an overflow sets error.
    // from_chars also reads "inf" and "nan", which the last test refuses. On refusal value is left
    // untouched.
    if (error != std::errc() || end != view.data() + view.size() || !std::isfinite(parsed))
        return false;
    value = negative ? -parsed : parsed;
    return true;
}

std::string FormatDouble(double value) {
    char buffer[64];
    // to_chars writes no terminating null, so the string is built up to end. Fifteen digits hide
    // binary rounding: 0.1 + 0.2 comes out as "0.3".
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

// A message of the class library's checks, then the failure.
[[noreturn]] void FailWith(CDataExchange* pDX, const CString& text, UINT nIDPrompt) {
    // The message has to come before Fail, which throws; the focus moves once the box is closed.
    AfxMessageBox(text, MB_ICONEXCLAMATION, nIDPrompt);
    pDX->Fail();
}

[[noreturn]] void FailWith(CDataExchange* pDX, UINT nIDPrompt) {
    CString text;
    text.LoadString(nIDPrompt);
    FailWith(pDX, text, nIDPrompt);
}

bool IsRadioButton(HWND hWnd) {
    // A button tells its kind in its answer to WM_GETDLGCODE, so neither class name nor style bits
    // are looked at.
    return (::SendMessage(hWnd, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0;
}

} // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
    // A null dialog counts as a missing control. The throw comes before the record changes, so the
    // control prepared earlier stays recorded.
    HWND hWndCtrl = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
    if (!hWndCtrl)
        AfxThrowNotSupportedException();
    m_hWndLastControl = hWndCtrl;
    m_bEditLastControl = FALSE;
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND hWndCtrl = PrepareCtrl(nIDC);
    // Set after PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

void CDataExchange::Fail() {
    // The focus moves only when saving, but the throw below happens in both directions.
    if (m_bSaveAndValidate && m_hWndLastControl && ::IsWindow(m_hWndLastControl)) {
        ::SetFocus(m_hWndLastControl);
        // From 0 to -1 selects the whole text, so typing replaces the refused value.
        if (m_bEditLastControl)
            ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    // An object that already has a window is left alone, so the same exchange list can run many
    // times.
    if (rControl.m_hWnd)
        return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowNotSupportedException();
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0));
    else
        ::SendMessage(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // -1 is the answer when no button is checked. It also marks below that none has been found
    // yet, so the first checked button wins.
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    for (HWND button = hWndCtrl; button; button = ::GetWindow(button, GW_HWNDNEXT)) {
        if (button != hWndCtrl && (::GetWindowLongPtr(button, GWL_STYLE) & WS_GROUP))
            break;
        // Other controls inside the group take no index: with a radio button, a text and a radio
        // button, the last one has index 1.
        if (!IsRadioButton(button))
            continue;
        if (pDX->m_bSaveAndValidate) {
            if (value == -1 && ::SendMessage(button, BM_GETCHECK, 0, 0) == BST_CHECKED)
                value = index;
        } else {
            ::SendMessage(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = TextOf(hWndCtrl);
    else
        ::SetWindowText(hWndCtrl, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        BOOL translated = FALSE;
        // translated stays FALSE for a text that is no integer or is out of range. FailWith does
        // not return, so value changes only after a successful read.
        const auto read = static_cast<int>(::GetDlgItemInt(pDX->m_pDlgWnd->m_hWnd, nIDC, &translated, TRUE));
        if (!translated)
            FailWith(pDX, AFX_IDP_PARSE_INT);
        value = read;
    } else {
        ::SetWindowText(hWndCtrl, std::to_string(value).c_str());
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        BOOL translated = FALSE;
        // Read as unsigned, so a text with a minus sign is refused.
        const UINT read = ::GetDlgItemInt(pDX->m_pDlgWnd->m_hWnd, nIDC, &translated, FALSE);
        if (!translated)
            FailWith(pDX, AFX_IDP_PARSE_UINT);
        value = read;
    } else {
        ::SetWindowText(hWndCtrl, std::to_string(value).c_str());
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double read = 0;
        if (!ParseDouble(TextOf(hWndCtrl), read))
            FailWith(pDX, AFX_IDP_PARSE_REAL);
        value = read;
    } else {
        ::SetWindowText(hWndCtrl, FormatDouble(value).c_str());
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessage(hWndCtrl, CB_GETCURSEL, 0, 0));
    else
        ::SendMessage(hWndCtrl, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessage(hWndCtrl, LB_GETCURSEL, 0, 0));
    else
        ::SendMessage(hWndCtrl, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
    if (!pDX->m_bSaveAndValidate) {
        // The edit control takes no more than that.
        if (pDX->m_bEditLastControl && pDX->m_hWndLastControl)
            ::SendMessage(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
        return;
    }
    // Code points are counted, not bytes: "é" takes two bytes in UTF-8 but passes a limit of 1.
    if (static_cast<int>(CountUtf8CodePoints(value.str())) <= nChars)
        return;
    CString text;
    AfxFormatString1(text, AFX_IDP_PARSE_STRING_SIZE, std::to_string(nChars).c_str());
    FailWith(pDX, text, AFX_IDP_PARSE_STRING_SIZE);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    // Both ends are allowed: with 1 and 100, the values 1 and 100 pass while 0 and 101 fail.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString text;
    AfxFormatString2(text, AFX_IDP_PARSE_INT_RANGE, std::to_string(minVal).c_str(),
                     std::to_string(maxVal).c_str());
    FailWith(pDX, text, AFX_IDP_PARSE_INT_RANGE);
}

BOOL RunDataExchange(CWnd* pWnd, BOOL bSaveAndValidate, const std::function<void(CDataExchange*)>& exchange) {
    CDataExchange dx(pWnd, bSaveAndValidate);
    // Exceptions of other types, such as the one for a missing control, go on to the caller.
    // Members saved before the failing check keep their new values.
    try {
        exchange(&dx);
    } catch (CUserException* e) {
        // A check failed and has told the user why.
        e->Delete();
        return FALSE;
    }
    return TRUE;
}
