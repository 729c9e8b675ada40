#pragma once
// The report editor's own question box: a text and buttons named by a string of the
// resource module ("&Save\nSave &As...\nCancel"), for the questions whose answers are not
// the system box's Yes, No and Cancel.

#include "platform/classlib/dialog.h"
#include "platform/classlib/string.h"

#include <vector>

class CPadMessageBox : public CDialog {
public:
    // The buttons' texts, separated by newlines, are string nIDButtons; the last button
    // is the one that closing the box answers.
    CPadMessageBox(const CString& text, UINT nIDButtons, CWnd* pParent = nullptr);

    // The position of the button chosen (0 for the first); the last button when the box
    // is closed or cannot be shown.
    int Ask();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CString m_strText;
    std::vector<CString> m_buttons;
};

// Asks the question of string nIDText (%1 replaced by the argument, when given).
int PadMessageBox(UINT nIDText, UINT nIDButtons, const char* pszArgument = nullptr);
