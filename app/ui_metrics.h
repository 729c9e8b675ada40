#pragma once
// Screen metrics, system colours and ready-made brushes and pens shared by the program's own
// drawing of bars and buttons: one record for the whole run.

#include "platform/win/gdi.h"
#include "platform/win/winapi.h"

class OUIMetrics {
public:
    // Reads the system's version, the screen's metrics and colours, and makes the brushes
    // and pens.
    OUIMetrics();
    // Deletes every brush and pen it holds.
    ~OUIMetrics();
    OUIMetrics(const OUIMetrics&) = delete;
    OUIMetrics& operator=(const OUIMetrics&) = delete;

    // Reads the five system colours again and makes the colour brushes and pens anew.
    void RefreshColors();
    // Reads the screen's pixels per inch again.
    void UpdateDeviceMetrics();

    int m_cxBorder = 1;
    int m_cyBorder = 1;
    int m_nLogPixelsX = 0;
    int m_nLogPixelsY = 0;

    HBRUSH m_hbrLightGray = nullptr;
    HBRUSH m_hbrDarkGray = nullptr;
    HBRUSH m_hbrBtnHighlight = nullptr;
    HBRUSH m_hbrBtnFace = nullptr;
    HBRUSH m_hbrBtnShadow = nullptr;
    HBRUSH m_hbrWindowFrame = nullptr;
    HPEN m_hpenBtnHighlight = nullptr;
    HPEN m_hpenBtnShadow = nullptr;
    HPEN m_hpenBtnText = nullptr;

    COLORREF m_clrBtnFace = 0;
    COLORREF m_clrBtnShadow = 0;
    COLORREF m_clrBtnHighlight = 0;
    COLORREF m_clrBtnText = 0;
    COLORREF m_clrWindowFrame = 0;

    DWORD m_nWinVersion = 0; // major * 256 + minor
    BOOL m_bNotNT = FALSE;
    BOOL m_bNewShell = FALSE;
    BOOL m_bNotNewShell = FALSE;
    BOOL m_bSmallCaption = FALSE;
    BOOL m_bOldWin32 = FALSE;

private:
    void DeleteColorObjects();
};

// The record of the run: made by the application when it starts and deleted when it ends;
// null outside.
OUIMetrics* GetUIMetrics();
void CreateUIMetrics();
void DestroyUIMetrics();
