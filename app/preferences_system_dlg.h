#pragma once
// OPreferenceSystemDlg: the System page of the Options sheet, the program-wide settings of the
// application profile (prompting, legends, 3-D dialogs, backup files, Excel workbooks and
// their format, the page template, the author, retained notebook settings) and the page
// window's fast page open of "OSTREL.INI" [PageW].

#include "platform/classlib/property_sheet.h"

inline constexpr UINT IDD_PREFERENCES_SYSTEM = 230;
inline constexpr int IDC_PREF_NOVICE = 1021;
inline constexpr int IDC_PREF_AUTO_LEGENDS = 1022;
inline constexpr int IDC_PREF_CTL3D = 1023;
inline constexpr int IDC_PREF_BACKUP = 1024;
inline constexpr int IDC_PREF_BACKUP_EXT = 1025;
inline constexpr int IDC_PREF_TEMPLATE = 1026;
inline constexpr int IDC_PREF_AUTHOR = 1211;
inline constexpr int IDC_PREF_USE_EXCEL = 2152;
inline constexpr int IDC_PREF_FAST_PAGE = 2154;
inline constexpr int IDC_PREF_RETAIN = 2155;
inline constexpr int IDC_PREF_EXCEL_FORMAT = 2193;

// The prompt levels of novice prompting on and off.
inline constexpr int kNovicePromptLevel = 100;
inline constexpr int kExpertPromptLevel = 200;

// The author the System page shows when none is stored.
inline constexpr UINT IDS_DEFAULT_AUTHOR = 495;

// Writes the default author to the profile when no author is stored there (an empty one the
// user typed stays), so that new notebook entries carry the author the System page shows.
void WriteDefaultAuthor();

class OPreferenceSystemDlg : public CPropertyPage {
    DECLARE_DYNCREATE(OPreferenceSystemDlg)
public:
    OPreferenceSystemDlg();

    // A backup extension as stored: a full stop put in front when there is room for it,
    // then cut to four characters.
    static CString NormaliseExtension(const char* typed);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnChanged();
    void OnExcelFormat();
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);

    int m_bWarned95 = 0;
    int m_bExcel97 = 0;
    int m_bFormatNoticeShown = 0;
    int m_nInitialExcelFormat = -1;

    DECLARE_MESSAGE_MAP()
};
