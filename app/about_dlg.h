#pragma once
// The About box: the product's picture and version, with buttons for the Diagnostics listing
// (System Info) and the scrolling credits.

#include "platform/classlib/dialog.h"
#include "platform/classlib/gdi.h"

// The dialog, its controls and resources.
inline constexpr UINT IDD_ABOUTBOX = 100;
inline constexpr int IDC_ABOUT_VERSION = 1312;     // static: the version text
inline constexpr int IDC_ABOUT_SYSTEM_INFO = 1135; // "System &Info": the Diagnostics dialog
inline constexpr int IDC_ABOUT_CREDITS = 1103;     // "&Credits": the credits window
inline constexpr UINT IDB_ABOUT = 305;
inline constexpr UINT IDS_ABOUT_VERSION = 12027;        // "Corvida for Windows Version 4.01"
inline constexpr COLORREF kAboutTransparent = 0x800080; // dark magenta
// The picture is centred in a square this much wider and higher than itself at the top left.
inline constexpr int kAboutPictureMargin = 18;

class OAboutDlg : public CDialog {
    DECLARE_DYNAMIC(OAboutDlg)
public:
    explicit OAboutDlg(CWnd* pParent = nullptr);

protected:
    // Loads the picture (a memory exception when it cannot be had) and shows the version.
    BOOL OnInitDialog() override;
    void OnPaint();
    void OnDestroy();
    void OnSystemInfo();
    void OnCredits();

    DECLARE_MESSAGE_MAP()

private:
    CBitmap m_bitmap;
};
