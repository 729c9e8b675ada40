#pragma once
// OPreferenceWorksheetDlg: the Worksheet page of the Options sheet, the number display, the
// column statistics shown and the date and time display of the current worksheet's grid
// window. Applying sends them to the window and keeps them as the defaults of new worksheets.

#include "platform/classlib/property_sheet.h"

#include <string>

inline constexpr UINT IDD_PREFERENCES_WORKSHEET = 227;
inline constexpr int IDC_PREF_NOTATION = 1007;
inline constexpr int IDC_PREF_COLUMN_WIDTH = 1008;
inline constexpr int IDC_PREF_PLACES = 1009;
inline constexpr int IDC_PREF_ENGINEERING = 1010;
inline constexpr int IDC_PREF_SHOWN = 1011;
inline constexpr int IDC_PREF_SHOW = 1012;
inline constexpr int IDC_PREF_HIDE = 1014;
inline constexpr int IDC_PREF_NOT_SHOWN = 1015;
inline constexpr int IDC_PREF_SHOWN_LABEL = 1028;
inline constexpr int IDC_PREF_NOT_SHOWN_LABEL = 1029;
inline constexpr int IDC_PREF_SETTINGS_FOR = 2139;
inline constexpr int IDC_PREF_SAMPLE = 2140;
inline constexpr int IDC_PREF_DATE_FORMAT = 2141;
inline constexpr int IDC_PREF_TIME_FORMAT = 2142;
inline constexpr int IDC_PREF_ZERO_DATE = 2143;
inline constexpr int IDC_PREF_REGIONAL = 2145;
inline constexpr int IDC_PREF_WIDTH_LABEL = 2146;
inline constexpr int IDC_PREF_PLACES_LABEL = 2147;
inline constexpr int IDC_PREF_SAMPLE_LABEL = 2148;
inline constexpr int IDC_PREF_DATE_LABEL = 2149;
inline constexpr int IDC_PREF_TIME_LABEL = 2150;
inline constexpr int IDC_PREF_ZERO_DATE_LABEL = 2151;

// The groups of settings the page shows, by their entry in the chooser.
inline constexpr int kNumbersGroup = 0;
inline constexpr int kStatisticsGroup = 1;
inline constexpr int kDateTimeGroup = 2;

// Which group opens the page: "DWWPREFINIT"/"SHOWNUMERICS", 0 for the date and time group.
inline constexpr const char* kWorksheetPrefsSection = "DWWPREFINIT";
inline constexpr const char* kShowNumericsKey = "SHOWNUMERICS";

class OPreferenceWorksheetDlg : public CPropertyPage {
    DECLARE_DYNCREATE(OPreferenceWorksheetDlg)
public:
    OPreferenceWorksheetDlg();
    explicit OPreferenceWorksheetDlg(HWND hWorksheetWnd);

    // Moves the selected entries of one list to the other, in their order, at the target's
    // caret when it has a selection, else at its end.
    static void MoveSelectedItems(HWND source, HWND target);

protected:
    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    void OnOK() override;
    void OnChanged();
    void OnGroupChosen();
    void OnShownSelection();
    void OnNotShownSelection();
    void OnShow();
    void OnHide();
    void OnShownDoubleClick();
    void OnNotShownDoubleClick();
    void OnDateChosen();
    void OnDateTyped();
    void OnTimeChosen();
    void OnTimeTyped();
    void OnZeroDateChosen();
    // "Regional Settings": the desktop's regional settings; the date and time pictures offered
    // and the sample follow what the user chose there.
    void OnRegionalSettings();
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);

    void FillNumbers();
    void FillStatistics();
    void FillDatesAndTimes();
    // The date and time pictures the locale offers, each list with the page's current picture.
    void FillPictureLists();
    void ShowGroup(int group);
    void UpdateSample();
    // Takes the width and places typed: FALSE, with the message shown and the focus in the
    // field, when either cannot be used.
    BOOL CheckNumbers(UINT& width, UINT& places);
    void ApplyStatistics();
    void ApplyDatesAndTimes();
    void MoveBetweenLists(int from, int to);

    HWND m_hWorksheetWnd = nullptr;
    BOOL m_bStatistics = FALSE;
    // The window's notation code when the page opened.
    WORD m_nNotationCode = 0;
    double m_dZeroDate = 0.0;
    std::string m_strDateFormat;
    std::string m_strTimeFormat;

    DECLARE_MESSAGE_MAP()
};
