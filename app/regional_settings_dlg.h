#pragma once
// ORegionalSettingsDlg: the regional settings of the program's desktop, as the Worksheet
// page's "Regional Settings" button opens them: the decimal symbol, the list separator, the
// leading zero of fractions, and the short date and time pictures, with the settings of a
// region to start from. OK keeps them in WIN.INI [Intl], where the program reads its locale
// (worksheet cells, tick labels, dates), and redraws the program's windows.

#include "platform/classlib/dialog.h"

inline constexpr UINT IDD_REGIONAL_SETTINGS = 231;
inline constexpr int IDC_REGION = 2170;
inline constexpr int IDC_REGION_DECIMAL = 2171;
inline constexpr int IDC_REGION_LIST = 2172;
inline constexpr int IDC_REGION_LEADING_ZERO = 2173;
inline constexpr int IDC_REGION_SHORT_DATE = 2174;
inline constexpr int IDC_REGION_TIME = 2175;
inline constexpr int IDC_REGION_SAMPLE = 2176;

class ORegionalSettingsDlg : public CDialog {
public:
    explicit ORegionalSettingsDlg(CWnd* pParentWnd = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The fields filled from the region chosen in the list.
    void OnRegionChosen();
    // The sample number as the fields write it.
    void UpdateSample();
};
