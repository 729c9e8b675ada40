#pragma once
// The warning shown before a workbook that holds both Excel '97 and Excel '95 data is opened
// by Excel '95, whose saves would lose what only Excel '97 keeps. The user may open it anyway
// and ask never to be warned again (a setting of the application's profile).

#include "platform/classlib/dialog.h"

#include <string>

inline constexpr UINT IDD_EXCEL_VERSION_WARNING = 10044;
inline constexpr int IDC_EXCEL_WARNING_TEXT = 2189;
inline constexpr int IDC_EXCEL_WARNING_SUPPRESS = 2190;

class CExcelVersionWarningDialog : public CDialog {
    DECLARE_DYNAMIC(CExcelVersionWarningDialog)
public:
    // The warning names the worksheet.
    explicit CExcelVersionWarningDialog(std::string worksheetName, CWnd* pParent = nullptr);

    // 1 when the workbook may be opened: at once when the user asked not to be warned again,
    // else when the user chose Open (the check box's state is then kept in the profile);
    // 0 for Don't Open.
    int ShowIfNeeded();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::string m_worksheetName;
};
