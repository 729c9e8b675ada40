#include "app/main_frame.h"

#include "app/cvd_notebook_app.h"
#include "engines/densmeter/densmeter_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "platform/classlib/menu.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wm_rows.h"
#include "platform/win/help.h"
#include "platform/win/resources.h"
#include "util/process_property.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// The profile's places of the frame's settings.
constexpr const char* kGeneralSection = "General";
constexpr const char* kSettingsSection = "Settings";
constexpr const char* kWindowPosKey = "WindowPos";

// The status bar's panes: the message pane and the three key indicators.
constexpr UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// Room for a status text loaded by id, and for the letter shown when it is missing.
constexpr int kStatusTextRoom = 127;
constexpr int kStatusLetterRoom = 50;

// The show commands the frame saves its placement with.
bool IsSavedShowCommand(UINT showCmd) {
    switch (showCmd) {
    case SW_SHOWNORMAL:
    case SW_SHOWMAXIMIZED:
    case SW_SHOWMINIMIZED:
    case SW_RESTORE:
    case SW_MINIMIZE:
        return true;
    default:
        return false;
    }
}

} // namespace

std::optional<WINDOWPLACEMENT> ParseWindowPlacement(const char* text) {
    if (!text)
        return std::nullopt;
    const char* p = text;
    const char* const end = text + std::strlen(text);
    long long values[10];
    for (int i = 0; i < 10; ++i) {
        if (i > 0) {
            if (*p != ',')
                return std::nullopt;
            ++p;
        }
        while (*p == ' ' || *p == '\t')
            ++p;
        long long value = 0;
        const auto [next, error] = std::from_chars(p, end, value);
        if (error != std::errc())
            return std::nullopt;
        // The first two fields are unsigned, the others signed 32-bit numbers.
        const long long low = i < 2 ? 0 : std::numeric_limits<int32_t>::min();
        const long long high =
            i < 2 ? std::numeric_limits<uint32_t>::max() : std::numeric_limits<int32_t>::max();
        if (value < low || value > high)
            return std::nullopt;
        values[i] = value;
        p = next;
    }
    WINDOWPLACEMENT placement;
    placement.flags = static_cast<UINT>(values[0]);
    placement.showCmd = static_cast<UINT>(values[1]);
    placement.ptMinPosition = POINT{static_cast<LONG>(values[2]), static_cast<LONG>(values[3])};
    placement.ptMaxPosition = POINT{static_cast<LONG>(values[4]), static_cast<LONG>(values[5])};
    placement.rcNormalPosition = RECT{static_cast<LONG>(values[6]), static_cast<LONG>(values[7]),
                                      static_cast<LONG>(values[8]), static_cast<LONG>(values[9])};
    // A show command the frame never writes (hidden, above all) would start the program
    // without a usable window.
    if (!IsSavedShowCommand(placement.showCmd))
        return std::nullopt;
    return placement;
}

std::string FormatWindowPlacement(const WINDOWPLACEMENT& placement) {
    char text[128];
    std::snprintf(text, sizeof text, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", placement.flags, placement.showCmd,
                  static_cast<int>(placement.ptMinPosition.x), static_cast<int>(placement.ptMinPosition.y),
                  static_cast<int>(placement.ptMaxPosition.x), static_cast<int>(placement.ptMaxPosition.y),
                  static_cast<int>(placement.rcNormalPosition.left),
                  static_cast<int>(placement.rcNormalPosition.top),
                  static_cast<int>(placement.rcNormalPosition.right),
                  static_cast<int>(placement.rcNormalPosition.bottom));
    return text;
}

IMPLEMENT_DYNAMIC(OMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(OMainFrame, CMDIFrameWnd)
    ON_WM_CLOSE()
    ON_COMMAND(ID_HELP_INDEX, OnHelpIndex)
    ON_COMMAND(ID_DEFAULT_HELP, OnHelpIndex)
    ON_COMMAND(ID_HELP_USING, OnHelpUsing)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_WM_INITMENUPOPUP()
    ON_MESSAGE(kHelpContextMessage, OnHelpContextMessage)
    ON_WM_ENTERIDLE()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

// ---------------------------------------------------------------------------------------------
// Bars.

int OMainFrame::CreateControlBars() {
    // The status bar exists from the first call on: nothing is made twice.
    if (HasControlBars() || ::IsWindow(m_wndStatusBar.m_hWnd))
        return 0;
    CWinApp* app = AfxGetApp();
    m_bColorButtons = app->GetProfileInt(kGeneralSection, "Color", 1) != 0;
    m_bToolTips = app->GetProfileInt(kGeneralSection, "ToolTips", 1) != 0;
    m_bBigButtons = app->GetProfileInt(kGeneralSection, "BigButtons", 0) != 0;
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
        return -1;
    LoadBarState(kGeneralSection);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Placement.

BOOL OMainFrame::ReadWindowPlacement(WINDOWPLACEMENT* pPlacement) {
    const CString text = AfxGetApp()->GetProfileString(kSettingsSection, kWindowPosKey);
    const std::optional<WINDOWPLACEMENT> placement = ParseWindowPlacement(text.GetString());
    if (!placement)
        return FALSE;
    *pPlacement = *placement;
    return TRUE;
}

void OMainFrame::WriteWindowPlacement(const WINDOWPLACEMENT* pPlacement) {
    AfxGetApp()->WriteProfileString(kSettingsSection, kWindowPosKey,
                                    FormatWindowPlacement(*pPlacement).c_str());
}

void OMainFrame::RestoreWindowPlacement() {
    CWinApp* app = AfxGetApp();
    WINDOWPLACEMENT placement;
    if (!ReadWindowPlacement(&placement)) {
        ShowWindow(app->m_nCmdShow);
        return;
    }
    // A plain start takes the saved state; a start that asks for something else (minimised,
    // hidden for a container) keeps its request.
    if (app->m_nCmdShow == SW_SHOWNORMAL || app->m_nCmdShow == SW_RESTORE ||
        app->m_nCmdShow == SW_SHOWMAXIMIZED)
        app->m_nCmdShow = static_cast<int>(placement.showCmd);
    else
        placement.showCmd = static_cast<UINT>(app->m_nCmdShow);
    placement.length = sizeof placement;
    ::SetWindowPlacement(m_hWnd, &placement);
}

void OMainFrame::SaveWindowPlacement() {
    WINDOWPLACEMENT placement;
    if (!::GetWindowPlacement(m_hWnd, &placement) || !IsSavedShowCommand(placement.showCmd))
        return;
    // Only a window maximised now comes back maximised; a minimised one comes back restored.
    placement.flags = placement.showCmd == SW_SHOWMAXIMIZED ? WPF_RESTORETOMAXIMIZED : 0;
    WriteWindowPlacement(&placement);
}

void OMainFrame::OnClose() {
    CWinApp* app = AfxGetApp();
    if (!app || app->m_pMainWnd != this) {
        CMDIFrameWnd::OnClose();
        return;
    }
    // Every document is asked first; the first Cancel keeps the program running.
    if (!app->SaveAllModified())
        return;
    SaveWindowPlacement();
    app->HideApplication();
    app->CloseAllDocuments(FALSE);
    DestroyWindow();
}

// ---------------------------------------------------------------------------------------------
// Status text and title.

void OMainFrame::SetStatusText(LPCSTR lpszText) {
    CString text;
    if (IS_INTRESOURCE(lpszText)) {
        const UINT id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(lpszText));
        char buffer[kStatusTextRoom];
        char letter[kStatusLetterRoom];
        if (::LoadString(AfxFindResourceHandle(lpszText, RT_STRING), id, buffer, sizeof buffer) > 0)
            text = buffer;
        else if (::LoadString(AfxFindResourceHandle(MAKEINTRESOURCE(kStatusLetterString), RT_STRING),
                              kStatusLetterString, letter, sizeof letter) > 0)
            text.Format("%s %u", letter, id);
        else
            text.Format("No string resource %u", id);
    } else {
        text = lpszText;
    }
    if (!::IsWindow(m_wndStatusBar.m_hWnd))
        return;
    m_wndStatusBar.SetWindowText(text);
    m_wndStatusBar.UpdateWindow();
}

void SetFrameStatusText(CWnd* pWnd, LPCSTR lpszText) {
    if (OMainFrame* frame = pWnd ? OCVDNotebookApp::GetMainFrame(pWnd) : nullptr)
        frame->SetStatusText(lpszText);
}

void OMainFrame::OnUpdateFrameTitle(BOOL) {
    m_nIdleFlags &= ~idleTitle;
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    UpdateFrameTitleForDocument(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Menus, idle time, help and the external message.

void OMainFrame::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
    CMDIFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    if (!pPopupMenu || pPopupMenu->GetMenuState(kDataDensityCommand, MF_BYCOMMAND) == 0xFFFFFFFFu)
        return;
    // Without a meter (or its library) the command has nothing to start.
    auto* isAvailable = densmeter::Entry<densmeter::Ordinal::IsAvailable>();
    if (!isAvailable || !isAvailable())
        pPopupMenu->DeleteMenu(kDataDensityCommand, MF_BYCOMMAND);
}

void OMainFrame::RunPageIdle() {
    if (auto* idle = pagewin::Entry<pagewin::Ordinal::Idle>())
        idle();
}

void OMainFrame::OnEnterIdle(UINT nWhy, CWnd* pWho) {
    // While a dialog waits, the page engine does its deferred work a second after the last
    // idle report.
    if (nWhy == MSGF_DIALOGBOX) {
        KillTimer(kPageIdleTimer);
        if (!SetTimer(kPageIdleTimer, kPageIdleDelay))
            RunPageIdle();
    }
    CMDIFrameWnd::OnEnterIdle(nWhy, pWho);
}

void OMainFrame::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kPageIdleTimer) {
        CMDIFrameWnd::OnTimer(nIDEvent);
        return;
    }
    KillTimer(kPageIdleTimer);
    RunPageIdle();
}

void OMainFrame::OnDestroy() {
    KillTimer(kPageIdleTimer);
    CMDIFrameWnd::OnDestroy();
}

LRESULT OMainFrame::OnHelpContextMessage(WPARAM, LPARAM lParam) {
    AfxGetApp()->WinHelp(static_cast<ULONG_PTR>(lParam), HELP_CONTEXT);
    return 1;
}

LRESULT OMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // F1 without a message box up: help on the command being tracked in the menu or the
    // status bar, else the general context.
    if (message == WM_COMMANDHELP && lParam == 0 && GetHelpContextProperty() == 0) {
        AfxGetApp()->WinHelp(IsTracking() ? m_nIDTracking : kNoCommandHelpContext, HELP_CONTEXT);
        return 1;
    }
    const ONotebookApp* app = GetNotebookApp();
    const UINT external = app ? app->GetExternalMessageId() : 0;
    if (external != 0 && message == external && wParam == kExternalWindowRequest) {
        ::SendMessage(reinterpret_cast<HWND>(lParam), external, kExternalWindowAnswer,
                      reinterpret_cast<LPARAM>(m_hWnd));
        return 0;
    }
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}
