#pragma once
// The program's one top-level window: the multiple-document frame that holds the status bar
// and the six tool bars, keeps the window placement ("Settings"/"WindowPos") and the tool-bar
// settings ("General") in the application profile, runs the
// page engine's idle work while dialogs are up, gives help, and answers the requests of the
// sibling statistics program sent through the registered external message.

#include "app/bar_ids.h"
#include "app/cvd_tool_bar.h"
#include "app/old_tool_bar.h"
#include "platform/classlib/bars.h"
#include "platform/classlib/frame.h"
#include "platform/win/placement.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class OPageClientItemView;
class OToolbarsDlg;

// Control and string ids of the main frame.
inline constexpr UINT kStatusLetterString = 32010;  // "I": prefix of a prompt whose string is missing
inline constexpr UINT kDataDensityCommand = 32929;  // View/Data Density
inline constexpr UINT kHelpContextMessage = 0x80A2; // lParam: a help context to open
inline constexpr UINT kPageIdleTimer = 60875; // the page engine's idle work after a dialog's idle report
inline constexpr UINT kPageIdleDelay = 1000;  // milliseconds after the last report
inline constexpr DWORD kNoCommandHelpContext = 1000; // help when no command is being tracked

// Bits of OMainFrame::m_nFloatedBars.
inline constexpr DWORD kFloated2DGraphBar = 1;
inline constexpr DWORD kFloated3DGraphBar = 2;

// wParam of the external message.
inline constexpr WPARAM kExternalGraphRequest = 1;  // lParam: an atom naming a notebook page
inline constexpr WPARAM kExternalWindowRequest = 2; // lParam: the sender's window
inline constexpr WPARAM kExternalWindowAnswer = 3;  // lParam: this frame's window

// The window placement as the profile keeps it: "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", the fields of
// the placement record after its length. A text that does not give ten numbers, each in its
// field's range, separated by commas, is no placement; so is one whose show command is not one
// the frame writes (normal, minimised, maximised, minimise, restore).
std::optional<WINDOWPLACEMENT> ParseWindowPlacement(const char* text);
std::string FormatWindowPlacement(const WINDOWPLACEMENT& placement);

// The sibling program's graph request, "notebook path -N page name": the path before the first
// "-N" without its trailing blanks, the page name after it without its leading blanks. A path
// may hold "-N" itself ("Run-Nov/Results.ONB"): the text divides at the first mark whose path
// is a file (as `isFile` answers), and at the first mark when none is. A text without "-N",
// or without a path, is no request.
struct ExternalGraphRequest {
    std::string path;
    std::string page;
    bool operator==(const ExternalGraphRequest&) const = default;
};
std::optional<ExternalGraphRequest>
ParseExternalGraphRequest(std::string_view text, const std::function<bool(const std::string&)>& isFile);

class OMainFrame : public CMDIFrameWnd {
    DECLARE_DYNAMIC(OMainFrame)
public:
    OMainFrame() = default;

    // The tool bars, the status bar and the saved bar state; 0 on success or when the bars
    // exist, -1 when one cannot be made (what was made stays).
    int CreateControlBars();
    // Whether the main tool bar's window exists.
    BOOL HasControlBars() const { return ::IsWindow(m_wndToolBar.m_hWnd); }
    // While an Excel worksheet is active in place its bars take the top of the frame: the
    // graph bars docked in the upper half float as columns, and come back where they were.
    void FloatToolBars();
    void RedockToolBars();
    CCVDToolBar* GetMainToolBar() { return &m_wndToolBar; }

    // The strip the settings choose among colour small, colour large, monochrome small and
    // monochrome large, with its sizes; answers 1.
    int LoadBarBitmap(COldToolBar* pBar, UINT nColorSmall, UINT nColorLarge, UINT nMonoSmall,
                      UINT nMonoLarge);
    // Tool tips and fly-by prompts as the setting says.
    void ApplyToolTipStyle(COldToolBar* pBar);
    // Shows or hides the bar with that id; nothing when there is none.
    void ShowBar(BOOL bShow, UINT nID);

    // Shows the frame at its saved placement, or with the application's show command.
    void RestoreWindowPlacement();
    // The saved placement: TRUE and the record filled, or FALSE when none is saved.
    BOOL ReadWindowPlacement(WINDOWPLACEMENT* pPlacement);
    void WriteWindowPlacement(const WINDOWPLACEMENT* pPlacement);

    // Shows a text in the status bar's message pane. A value whose upper bits are zero
    // (MAKEINTRESOURCE) is a string id.
    void SetStatusText(LPCSTR lpszText);

    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The usual route; a command nothing on it takes goes to the drawing, arrangement and
    // property commands of the active graph page view (main_frame_page_views.cpp).
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CStatusBar m_wndStatusBar;
    CCVDToolBar m_wndToolBar;
    COldToolBar m_wnd2DGraphBar;
    COldToolBar m_wnd3DGraphBar;
    COldToolBar m_wndDrawingBar;
    COldToolBar m_wndPropertiesBar;
    COldToolBar m_wndArrangingBar;
    CRect m_rect2DGraphBar;
    CRect m_rect3DGraphBar;
    DWORD m_nFloatedBars = 0;
    BOOL m_bColorButtons = FALSE;
    BOOL m_bBigButtons = FALSE;
    BOOL m_bToolTips = FALSE;

protected:
    void OnClose();
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    void OnEnterIdle(UINT nWhy, CWnd* pWho);
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();
    // The metrics record reads the system's colours again before the bars and windows inside
    // the frame hear of the change.
    void OnSysColorChange();
    LRESULT OnHelpContextMessage(WPARAM wParam, LPARAM lParam);
    // The sibling program's graph request, its text in the global atom, which goes: the
    // notebook found among the open ones or opened on request, an active notebook made when
    // there is none, and a new page of it laid out from the notebook's page of the name
    // asked for (external_request.cpp). 0.
    LRESULT OnExternalGraphRequest(ATOM atom);
    void OnViewToolbars();
    void OnUpdateViewToolbars(CCmdUI* pCmdUI);
    // The zoom box works while a graph page view is active, and shows that view's zoom: when
    // the view becomes active and whenever its zoom changes (main_frame_page_views.cpp).
    void OnUpdateZoomControl(CCmdUI* pCmdUI);
    // A graph bar's button: opens the style palette of its graph type under it, or asks the
    // active data view for the graph type it stands for (main_frame_graph_bars.cpp).
    void OnGraphBarButton(UINT nID);

    DECLARE_MESSAGE_MAP()

private:
    // The page engine's deferred work.
    static void RunPageIdle();
    // The active child frame's view when it is a graph page view, else null.
    OPageClientItemView* GetActivePageView();
    // The page view whose zoom the zoom box shows (page view windows are never reused), and
    // the zoom index and percentage shown for it.
    HWND m_hZoomBoxView = nullptr;
    int m_nZoomBoxIndex = -1;
    int m_nZoomBoxPercent = -1;
    // The placement written when the frame closes.
    void SaveWindowPlacement();
    // The graph bars' strips and sizes for the colour setting; FALSE when a strip is missing.
    BOOL LoadGraphBarBitmaps();
    // The settings of the Toolbars dialog put into effect.
    void ApplyToolbarsDialog(const OToolbarsDlg& dlg);
};

// Shows a text (or a string id) in the status bar of the main frame above the window; nothing
// when the window has none.
void SetFrameStatusText(CWnd* pWnd, LPCSTR lpszText);
