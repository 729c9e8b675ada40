#pragma once
// The question asked when a notebook that was opened from an earlier file version is saved:
// keep the earlier version (losing what it cannot hold), move to the current one, or cancel
// the save.

#include "platform/classlib/dialog.h"

// The dialog and its controls; the two version buttons end the dialog with their own ids.
inline constexpr UINT IDD_SAVE_VERSION = 119;
inline constexpr int IDC_SAVE_EARLIER_VERSION = 2177;
inline constexpr int IDC_SAVE_CURRENT_VERSION = 2178;
inline constexpr int IDC_SAVE_VERSION_TEXT = 2179;

class CSaveVersionDialog : public CDialog {
    DECLARE_DYNAMIC(CSaveVersionDialog)
public:
    explicit CSaveVersionDialog(CWnd* pParent = nullptr);

    // DoModal answers IDC_SAVE_CURRENT_VERSION, IDC_SAVE_EARLIER_VERSION or IDCANCEL.

protected:
    void OnCurrentVersion();
    void OnEarlierVersion();

    DECLARE_MESSAGE_MAP()
};
