#pragma once
// OLinkedSlider: a dialog's track bar coupled to an edit box beside it. Moving the slider
// writes its position, scaled and formatted, into the edit box; typing a number into the edit
// box moves the slider, and a number beyond the slider's range widens the range in steps.
// The owner calls UpdateBuddyText on the slider's scroll notices and UpdateFromBuddyText on
// the edit box's change notices.

#include "platform/classlib/string.h"
#include "platform/classlib/wnd.h"

class OLinkedSlider : public CWnd {
    DECLARE_DYNAMIC(OLinkedSlider)
public:
    OLinkedSlider() = default;

    // The format of the shown value: a printf format taking the scaled position (a double),
    // then the suffix (a string).
    void SetFormat(const char* lpszFormat) { m_strFormat = lpszFormat; }
    void SetScale(double dScale) { m_dScale = dScale; }
    void SetSuffix(const char* lpszSuffix) { m_strSuffix = lpszSuffix; }
    // The step by which the range's maximum grows; 0 never grows it.
    void SetStep(int nStep) { m_nStep = nStep; }
    // A position shown as a text instead of a number.
    void SetSpecial(int nPosition, const char* lpszText);
    // The dialog's control becomes the slider's buddy, which then shows the slider's position.
    void SetBuddy(CWnd* pDialog, int nID);

    // Slider to edit box: the current position, formatted, as the buddy's text.
    void UpdateBuddyText();
    // Edit box to slider: the number the buddy's text begins with, divided by the scale and
    // truncated, becomes the position, widening the range when it lies beyond it.
    void UpdateFromBuddyText();
    // The text a position is shown as.
    CString FormatPosition(int nPosition) const;

protected:
    // Widens the range so that its maximum reaches the position, in whole steps.
    void WidenRange(int nPosition);

    int m_nSpecialPos = -32767;
    CString m_strSpecialText;
    CString m_strSuffix;
    BOOL m_bUpdating = FALSE;
    double m_dScale = 1.0;
    CString m_strFormat = "%f%s";
    HWND m_hBuddy = nullptr;
    int m_nStep = 250;
};
