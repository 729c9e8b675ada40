#pragma once
// OPasteFormatDlg: Edit/Paste Special... of a graph page. It lists the forms in which the
// clipboard holds something the page can take (objects of a graph page, in this version's
// form and in the earlier one) and tells what pasting each does; OK answers the clipboard
// format chosen.

#include "platform/classlib/dialog.h"

#include <vector>

inline constexpr UINT IDD_PASTE_FORMAT = 330;
inline constexpr int IDC_PASTE_FORMAT_FORMATS = 1304;
inline constexpr int IDC_PASTE_FORMAT_RESULT = 1305;

class OPasteFormatDlg : public CDialog {
public:
    explicit OPasteFormatDlg(CWnd* pParent);

    // The formats a page can paste that the clipboard holds now, newest first.
    static std::vector<UINT> AvailableFormats();
    // The format chosen on OK; 0 before.
    UINT GetChosenFormat() const { return m_nChosen; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnFormatChanged();
    // The result text of the format at the list's selection.
    void ShowResult();

private:
    std::vector<UINT> m_formats;
    UINT m_nChosen = 0;

    DECLARE_MESSAGE_MAP()
};
