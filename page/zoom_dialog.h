#pragma once
// OZoomDlg: View/Zoom... on a graph page. The user picks 50 %, 100 %, 200 %, 400 %, the page
// width, full screen or a custom percentage from 10 to 2500, typed or set with a track bar
// that follows the edit box (and the other way round). OK gives the choice to the page view;
// the view applies it.

#include "platform/classlib/dialog.h"
#include "util/linked_slider.h"

class OCVDPageClientItemView;

inline constexpr UINT IDD_ZOOM = 265;
inline constexpr int IDC_ZOOM_400 = 1259;
inline constexpr int IDC_ZOOM_200 = 1260;
inline constexpr int IDC_ZOOM_100 = 1261;
inline constexpr int IDC_ZOOM_50 = 1262;
inline constexpr int IDC_ZOOM_PAGE_WIDTH = 1263;
inline constexpr int IDC_ZOOM_FULL_SCREEN = 1264;
inline constexpr int IDC_ZOOM_CUSTOM = 1265;
inline constexpr int IDC_ZOOM_PERCENT = 1266;
inline constexpr int IDC_ZOOM_TRACK = 1269;
inline constexpr int IDC_ZOOM_HELP = 1258;
// The limits of a custom zoom, and the message shown for a percentage outside them (also for
// one typed into the zoom box).
inline constexpr int kCustomZoomLowest = 10;
inline constexpr int kCustomZoomHighest = 2500;
inline constexpr UINT IDS_CUSTOM_ZOOM_RANGE = 32014;

class OZoomDlg : public CDialog {
    DECLARE_DYNAMIC(OZoomDlg)
public:
    // The dialog over the view whose zoom it chooses.
    explicit OZoomDlg(OCVDPageClientItemView* pView, CWnd* pParent = nullptr);

    // The zoom index chosen (the page view's numbering, 5 = full screen, 6 = custom).
    int GetZoomIndex() const { return m_nZoomIndex; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnChoice(UINT nID);
    void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    void OnPercentChange();
    void OnHelp();

    // A user's change of the percentage (edit or track bar) chooses Custom.
    void ChooseCustom();

    OCVDPageClientItemView* m_pView;
    OLinkedSlider m_wndTrack; // the track bar, linked to the percentage's edit box
    int m_nZoomIndex = 0;
    // Set while the dialog fills its controls, whose notices then choose nothing.
    BOOL m_bFilling = FALSE;

    DECLARE_MESSAGE_MAP()
};
