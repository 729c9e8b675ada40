#pragma once
// The View/Toolbars dialog: which tool bars show, and how their buttons look. The main frame
// fills it and applies what the user chose.

#include "platform/classlib/dialog.h"

// The dialog and its controls.
inline constexpr UINT IDD_TOOLBARS = 269;
inline constexpr int IDC_TOOLBARS_HELP = 1270;
inline constexpr int IDC_TOOLBARS_STANDARD = 1271;
inline constexpr int IDC_TOOLBARS_2DGRAPH = 1272;
inline constexpr int IDC_TOOLBARS_3DGRAPH = 1273;
inline constexpr int IDC_TOOLBARS_DRAWING = 1274;
inline constexpr int IDC_TOOLBARS_PROPERTIES = 1275;
inline constexpr int IDC_TOOLBARS_ARRANGING = 1276;
inline constexpr int IDC_TOOLBARS_GROUP = 1277;
inline constexpr int IDC_TOOLBARS_COLOR = 1278;
inline constexpr int IDC_TOOLBARS_LARGE = 1279;
inline constexpr int IDC_TOOLBARS_TOOLTIPS = 1280;
// The dialog's help topic.
inline constexpr DWORD kToolbarsHelpContext = 1102;

class OToolbarsDlg : public CDialog {
    DECLARE_DYNAMIC(OToolbarsDlg)
public:
    explicit OToolbarsDlg(CWnd* pParent = nullptr);

    BOOL m_bStandard = FALSE;
    BOOL m_b2DGraph = FALSE;
    BOOL m_b3DGraph = FALSE;
    BOOL m_bDrawing = FALSE;
    BOOL m_bProperties = FALSE;
    BOOL m_bArranging = FALSE;
    BOOL m_bColorButtons = FALSE;
    BOOL m_bBigButtons = FALSE;
    BOOL m_bToolTips = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnHelp();

    DECLARE_MESSAGE_MAP()
};
