#pragma once
// CMargins: the first page of the page set-up sheet, the page's four margins and whether the
// page window shows them. A margin is kept at least one step short of the page's extent less
// the opposite margin.

#include "page/length_page.h"

inline constexpr UINT IDD_MARGINS = 266;
inline constexpr int IDC_MARGIN_TOP = 1237;
inline constexpr int IDC_MARGIN_BOTTOM = 1238;
inline constexpr int IDC_MARGIN_LEFT = 1239;
inline constexpr int IDC_MARGIN_RIGHT = 1240;
inline constexpr int IDC_MARGIN_TOP_SPIN = 1241;
inline constexpr int IDC_MARGIN_BOTTOM_SPIN = 1242;
inline constexpr int IDC_MARGIN_LEFT_SPIN = 1243;
inline constexpr int IDC_MARGIN_RIGHT_SPIN = 1244;
inline constexpr int IDC_SHOW_MARGINS = 1245;

class CPageSetup;

class CMargins : public CLengthPage {
    DECLARE_DYNAMIC(CMargins)
public:
    CMargins(OPageClientItemView* pView, CPageSetup* pSetup);

    // The margins written to the page (thousandths of an inch) and the show-margins flag.
    void ApplyMargins();
    // A margin limited: not negative, to the unit's precision, and leaving one step of the
    // page's extent (height for top and bottom, width for left and right) beside the margin
    // opposite.
    double ClampMargin(double value, int nOppositeEdit, BOOL bVertical);

protected:
    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    double LimitField(int nEditId, double value) override;
    void OnShowMargins();

    CPageSetup* m_pSetup;

    DECLARE_MESSAGE_MAP()
};
