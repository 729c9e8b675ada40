#pragma once
// OPreferencePageDlg: the Page page of the Options sheet, the measurement unit, page undo and
// the two resize rules of graph pages. Applied to the current graph page window when there is
// one, else stored as the defaults in "OSTREL.INI" [PageW].

#include "engines/pagewin/messages_api.h"
#include "platform/classlib/property_sheet.h"

inline constexpr UINT IDD_PREFERENCES_PAGE = 229;
inline constexpr int IDC_PREF_KEEP_ASPECT = 1017;
inline constexpr int IDC_PREF_RESIZE_WITH_GRAPH = 1018;
inline constexpr int IDC_PREF_UNITS = 1019;
inline constexpr int IDC_PREF_PAGE_UNDO = 1020;

// The page-window defaults' file and section, and their keys.
inline constexpr const char* kPageDefaultsFile = pagewin::kDefaultsFile;
inline constexpr const char* kPageDefaultsSection = pagewin::kDefaultsSection;
inline constexpr const char* kDefaultUnitKey = pagewin::kDefaultUnitKey;
inline constexpr const char* kResizeElementsKey = pagewin::kResizeElementsKey;
inline constexpr const char* kResizeAspectKey = pagewin::kResizeAspectKey;

class OPreferencePageDlg : public CPropertyPage {
    DECLARE_DYNCREATE(OPreferencePageDlg)
public:
    OPreferencePageDlg();
    explicit OPreferencePageDlg(HWND hPageWnd);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnChanged();
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);

    HWND m_hPageWnd = nullptr;

    DECLARE_MESSAGE_MAP()
};
