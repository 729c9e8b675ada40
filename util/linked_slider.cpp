/*
 * Keeps a track bar and an edit box showing the same value, converting between integer positions
 * and scaled text. Each direction sets m_bUpdating while it works and returns at once when it
 * finds it set, so the change notice caused by one update cannot start the opposite one.
 */
#include "util/linked_slider.h"

#include "platform/win/controls/common_controls.h"
#include "platform/win/winapi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

IMPLEMENT_DYNAMIC(OLinkedSlider, CWnd)

void OLinkedSlider::SetSpecial(int nPosition, const char* lpszText) {
    m_nSpecialPos = nPosition;
    m_strSpecialText = lpszText;
}

void OLinkedSlider::SetBuddy(CWnd* pDialog, int nID) {
    m_hBuddy = pDialog ? ::GetDlgItem(pDialog->GetSafeHwnd(), nID) : nullptr;
    UpdateBuddyText();
}

CString OLinkedSlider::FormatPosition(int nPosition) const {
    // The comparison uses the raw position, before scaling. Otherwise position 50 with scale 0.5,
    // format "%f%s" and suffix " cm" gives "25.000000 cm".
    if (nPosition == m_nSpecialPos)
        return m_strSpecialText;
    CString text;
    text.Format(m_strFormat.GetString(), m_dScale * static_cast<double>(nPosition), m_strSuffix.GetString());
    return text;
}

void OLinkedSlider::UpdateBuddyText() {
    if (!m_hBuddy || m_bUpdating || !m_hWnd)
        return;
    // Setting the buddy's text sends its change notice before the call returns; the flag stops
    // UpdateFromBuddyText from moving the slider in answer.
    m_bUpdating = TRUE;
    const auto position = static_cast<int>(::SendMessage(m_hWnd, TBM_GETPOS, 0, 0));
    ::SetWindowText(m_hBuddy, FormatPosition(position).GetString());
    m_bUpdating = FALSE;
}

void OLinkedSlider::UpdateFromBuddyText() {
    if (m_bUpdating || !m_hBuddy || !m_hWnd)
        return;
    m_bUpdating = TRUE;
    const int length = ::GetWindowTextLength(m_hBuddy);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    // The reported length may exceed the real one, so the string is cut to the count actually
    // copied, which also drops the terminator.
    text.resize(static_cast<std::size_t>(::GetWindowText(m_hBuddy, text.data(), length + 1)));
    // The number the text begins with, after blanks: "125 %" gives 125, a letter first 0.
    const std::size_t first = text.find_first_not_of(" \t");
    const std::string trimmed = first == std::string::npos ? std::string() : text.substr(first);
    const std::string number = trimmed.substr(0, trimmed.find_first_not_of("-0123456789."));
    // "12.6" with scale 0.5 gives 25.2 and so position 25. A scale of 0 yields an infinity or a
    // NaN, which becomes position 0 below, as neither can be converted to int.
    const double value = std::atof(number.c_str()) / m_dScale;
    // A value beyond what a position can hold stops at the largest position.
    const double limit = 2147483647.0;
    const auto position =
        static_cast<int>(std::isfinite(value) ? std::trunc(std::fmax(-limit, std::fmin(limit, value))) : 0.0);
    // The range must grow first, because the track bar limits a new position to its current range.
    WidenRange(position);
    ::SendMessage(m_hWnd, TBM_SETPOS, TRUE, position);
    m_bUpdating = FALSE;
}

void OLinkedSlider::WidenRange(int nPosition) {
    const auto maximum = static_cast<int>(::SendMessage(m_hWnd, TBM_GETRANGEMAX, 0, 0));
    if (m_nStep <= 0 || nPosition <= maximum)
        return;
    // Rounds up to a multiple of the step: with step 250, position 251 gives 2 steps and a maximum
    // of 500. The 64-bit arithmetic keeps positions near the int limit from overflowing before the
    // result is capped.
    const long long steps = std::max(1LL, (static_cast<long long>(nPosition) + m_nStep - 1) / m_nStep);
    const long long widened = std::min(steps * m_nStep, 2147483647LL);
    ::SendMessage(m_hWnd, TBM_SETRANGEMAX, TRUE, static_cast<LPARAM>(widened));
    ::SendMessage(m_hWnd, TBM_SETTICFREQ, static_cast<WPARAM>(::SendMessage(m_hWnd, TBM_GETPAGESIZE, 0, 0)),
                  0);
}
