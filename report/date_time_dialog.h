#pragma once
// The Date and Time dialog: today's date and the time now in the forms the user's locale
// writes them; the chosen text is inserted at the caret.

#include "platform/classlib/dialog.h"
#include "platform/classlib/string.h"

#include <vector>

class CDateDialog : public CDialog {
public:
    explicit CDateDialog(CWnd* pParent = nullptr);

    // The texts offered, in order, for the wall clock's present moment.
    static std::vector<CString> Choices();
    // The text chosen (the first when none was).
    const CString& GetChoice() const { return m_strChoice; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    std::vector<CString> m_choices;
    int m_nChoice = 0;
    CString m_strChoice;
};
