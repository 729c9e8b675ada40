/*
 * Drives the program's main window: it makes and docks the bars, keeps settings and placement in
 * the profile, and handles titles, status text, menus, help and idle work. CreateControlBars reads
 * the colour, tool tip and button size settings into members that the bitmap and tool tip helpers
 * use. The Toolbars dialog changes those members and OnClose writes them back. The placement is
 * saved by OnClose and read by RestoreWindowPlacement, as one line of text. FloatToolBars and
 * RedockToolBars work as a pair through m_nFloatedBars and two saved rectangles, and OnClose
 * redocks before it saves the bar state.
 */
#include "app/main_frame.h"

#include "app/ui_metrics.h"

#include "app/cvd_notebook_app.h"
#include "app/toolbars_dlg.h"
#include "engines/densmeter/densmeter_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "notebook/notebook_doc.h"
#include "platform/classlib/exception.h"
#include "platform/classlib/menu.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wm_rows.h"
#include "platform/win/help.h"
#include "platform/win/resources.h"
#include "util/error_report.h"
#include "util/process_property.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

// The profile's places of the frame's settings.
constexpr const char* kGeneralSection = "General";
constexpr const char* kSettingsSection = "Settings";
constexpr const char* kWindowPosKey = "WindowPos";
// The next three keys live in the General section beside the bar state. CreateControlBars reads
// them and OnClose writes them, so a changed name makes the settings kept under the old one fall
// back to their defaults.
constexpr const char* kColorKey = "Color";
constexpr const char* kToolTipsKey = "ToolTips";
constexpr const char* kBigButtonsKey = "BigButtons";
// Where the frame's exceptions are reported from.
constexpr const char* kSourceName = "MAINFRM";

// The status bar's panes: the message pane and the three key indicators.
constexpr UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// Room for a status text loaded by id, and for the letter shown when it is missing.
constexpr int kStatusTextRoom = 127;
constexpr int kStatusLetterRoom = 50;

// The show commands the frame saves its placement with.
bool IsSavedShowCommand(UINT showCmd) {
    // This list guards both directions: SaveWindowPlacement writes nothing for a command outside
    // it, and ParseWindowPlacement refuses a text that holds one. A command added here therefore
    // becomes both writable and readable.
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

// Walks the text once with one pointer, taking ten numbers with a comma before each but the first.
// The first failure gives no placement, so a caller never gets a half-filled record. Null is
// refused too, and whatever follows the tenth number is not looked at.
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
        // Blanks are skipped by hand because from_chars does not skip them. They are allowed
        // before a number but not before a comma: "0, 1" reads on, while "0 ,1" stops at the comma
        // test.
        while (*p == ' ' || *p == '\t')
            ++p;
        long long value = 0;
        const auto [next, error] = std::from_chars(p, end, value);
        // An empty field, a letter or a number too long for 64 bits ends here, before the range
        // test below.
        if (error != std::errc())
            return std::nullopt;
        // The first two fields are unsigned, the others signed 32-bit numbers.
        const long long low = i < 2 ? 0 : std::numeric_limits<int32_t>::min();
        const long long high =
            i < 2 ? std::numeric_limits<uint32_t>::max() : std::numeric_limits<int32_t>::max();
        // Reading into 64 bits lets the range be tested before the casts narrow the value. For
        // example, 4294967295 passes as flags but is refused as a coordinate, whose top is
        // 2147483647, and -1 passes as a coordinate but not as flags.
        if (value < low || value > high)
            return std::nullopt;
        values[i] = value;
        p = next;
    }
    // The length field is left unset here, as it is not part of the text. RestoreWindowPlacement
    // fills it before the record goes to the system.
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

// Writes the fields in the order ParseWindowPlacement reads them, so the two must change together.
// The longest text is two numbers of 10 characters, eight of 11 and nine commas, 117 characters
// and the closing null, which fits the 128.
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

// F1 and the sibling program's external message are not in the map below; WindowProc takes them
// before the map is searched.
IMPLEMENT_DYNAMIC(OMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(OMainFrame, CMDIFrameWnd)
    ON_WM_CLOSE()
    ON_COMMAND(ID_HELP_INDEX, OnHelpIndex)
    ON_COMMAND(ID_DEFAULT_HELP, OnHelpIndex)
    ON_COMMAND(ID_HELP_USING, OnHelpUsing)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
    ON_UPDATE_COMMAND_UI(ID_CONTEXT_HELP, OnUpdateContextHelp)
    ON_WM_INITMENUPOPUP()
    ON_MESSAGE(kHelpContextMessage, OnHelpContextMessage)
    ON_WM_ENTERIDLE()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_SYSCOLORCHANGE()
    ON_COMMAND(ID_VIEW_TOOLBAR, OnViewToolbars)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateViewToolbars)
    ON_UPDATE_COMMAND_UI(ID_ZOOM_CONTROL, OnUpdateZoomControl)
    // The graph bars' buttons (main_frame_graph_bars.cpp).
    ON_COMMAND_RANGE(ID_GRAPH_BAR_FIRST, ID_GRAPH_BAR_2D_LAST, OnGraphBarButton)
    ON_COMMAND_RANGE(ID_GRAPH_BAR_TERNARY, ID_GRAPH_BAR_LAST, OnGraphBarButton)
END_MESSAGE_MAP()

// ---------------------------------------------------------------------------------------------
// Bars.

int OMainFrame::CreateControlBars() {
    if (HasControlBars())
        return 0;
    CWinApp* app = AfxGetApp();
    // The settings are read before any bar is made, because the main bar takes them in Create and
    // the other bars through their bitmap and tool tip helpers. With nothing in the profile,
    // colour and tool tips are on and big buttons are off.
    m_bColorButtons = app->GetProfileInt(kGeneralSection, kColorKey, 1) != 0;
    m_bToolTips = app->GetProfileInt(kGeneralSection, kToolTipsKey, 1) != 0;
    m_bBigButtons = app->GetProfileInt(kGeneralSection, kBigButtonsKey, 0) != 0;
    if (!m_wndToolBar.Create(this, m_bColorButtons, m_bToolTips, m_bBigButtons))
        return -1;

    // A bar left from a call that failed before is not made twice.
    constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_HIDE_INPLACE;
    // Makes the bar's window unless it already exists, then gives it its buttons. It is false when
    // either step fails, which ends CreateControlBars with -1.
    const auto make = [this](COldToolBar& bar, UINT nID, const UINT* ids, int count) {
        return (::IsWindow(bar.m_hWnd) || bar.Create(this, kBarStyle, nID)) && bar.SetButtons(ids, count);
    };
    if (!make(m_wndDrawingBar, ID_DRAWING_BAR, kDrawingButtons, static_cast<int>(std::size(kDrawingButtons))))
        return -1;
    // The four strips go in the order colour small, colour large, monochrome small, monochrome
    // large, the order of LoadBarBitmap's parameters.
    LoadBarBitmap(&m_wndDrawingBar, IDB_DRAWING_STRIPS[0], IDB_DRAWING_STRIPS[1], IDB_DRAWING_STRIPS[2],
                  IDB_DRAWING_STRIPS[3]);
    if (!make(m_wndPropertiesBar, ID_PROPERTIES_BAR, kPropertiesButtons,
              static_cast<int>(std::size(kPropertiesButtons))))
        return -1;
    LoadBarBitmap(&m_wndPropertiesBar, IDB_PROPERTIES_STRIPS[0], IDB_PROPERTIES_STRIPS[1],
                  IDB_PROPERTIES_STRIPS[2], IDB_PROPERTIES_STRIPS[3]);
    if (!make(m_wndArrangingBar, ID_ARRANGING_BAR, kArrangingButtons,
              static_cast<int>(std::size(kArrangingButtons))))
        return -1;
    LoadBarBitmap(&m_wndArrangingBar, IDB_ARRANGING_STRIPS[0], IDB_ARRANGING_STRIPS[1],
                  IDB_ARRANGING_STRIPS[2], IDB_ARRANGING_STRIPS[3]);

    if (!::IsWindow(m_wndStatusBar.m_hWnd) &&
        (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
         !m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators)))))
        return -1;

    if (!make(m_wnd2DGraphBar, ID_2DGRAPH_BAR, k2DGraphButtons,
              static_cast<int>(std::size(k2DGraphButtons))) ||
        !make(m_wnd3DGraphBar, ID_3DGRAPH_BAR, k3DGraphButtons,
              static_cast<int>(std::size(k3DGraphButtons))) ||
        !LoadGraphBarBitmaps())
        return -1;

    COldToolBar* const bars[] = {&m_wndToolBar,      &m_wndDrawingBar, &m_wndPropertiesBar,
                                 &m_wndArrangingBar, &m_wnd2DGraphBar, &m_wnd3DGraphBar};
    // Both the bar and the frame must allow a side before a bar can be docked there, so this loop
    // and the frame's own EnableDocking come before the DockControlBar calls.
    for (COldToolBar* bar : bars)
        bar->EnableDocking(CBRS_ALIGN_ANY | CBRS_FLOAT_MULTI);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    DockControlBar(&m_wndDrawingBar, AFX_IDW_DOCKBAR_LEFT);
    DockControlBar(&m_wndPropertiesBar, AFX_IDW_DOCKBAR_LEFT);
    DockControlBar(&m_wndArrangingBar, AFX_IDW_DOCKBAR_LEFT);
    DockControlBar(&m_wnd2DGraphBar, AFX_IDW_DOCKBAR_TOP);
    DockControlBar(&m_wnd3DGraphBar, AFX_IDW_DOCKBAR_TOP);

    // A bar's window text is the caption it shows while it floats.
    m_wndToolBar.SetWindowText("Standard");
    m_wndDrawingBar.SetWindowText("Drawing");
    m_wndPropertiesBar.SetWindowText("Properties");
    m_wndArrangingBar.SetWindowText("Arranging");
    m_wnd2DGraphBar.SetWindowText("2D Graph");
    m_wnd3DGraphBar.SetWindowText("3D Graph");

    // The graph bars stay while a server is active in place.
    m_wnd2DGraphBar.SetBarStyle(m_wnd2DGraphBar.GetBarStyle() & ~CBRS_HIDE_INPLACE);
    m_wnd3DGraphBar.SetBarStyle(m_wnd3DGraphBar.GetBarStyle() & ~CBRS_HIDE_INPLACE);

    for (COldToolBar* bar :
         {&m_wndDrawingBar, &m_wndPropertiesBar, &m_wndArrangingBar, &m_wnd2DGraphBar, &m_wnd3DGraphBar})
        ApplyToolTipStyle(bar);

    // The saved state comes last: it can only be applied to bars that exist, and it overrides the
    // default docking set above.
    LoadBarState(kGeneralSection);
    return 0;
}

// Only the colour setting chooses these strips; the big button setting has no part in it. The
// sizes are set after both strips have loaded, so a missing strip leaves them as they were.
BOOL OMainFrame::LoadGraphBarBitmaps() {
    if (!m_wnd2DGraphBar.LoadBitmap(m_bColorButtons ? IDB_2DGRAPH_COLOR : IDB_2DGRAPH_MONO) ||
        !m_wnd3DGraphBar.LoadBitmap(m_bColorButtons ? IDB_3DGRAPH_COLOR : IDB_3DGRAPH_MONO))
        return FALSE;
    for (COldToolBar* bar : {&m_wnd2DGraphBar, &m_wnd3DGraphBar}) {
        bar->SetSizes(kGraphButton, kGraphImage);
        bar->SetHeight(kGraphBarHeight);
    }
    return TRUE;
}

int OMainFrame::LoadBarBitmap(COldToolBar* pBar, UINT nColorSmall, UINT nColorLarge, UINT nMonoSmall,
                              UINT nMonoLarge) {
    pBar->UseButtonStrip(m_bColorButtons, m_bBigButtons, nColorSmall, nColorLarge, nMonoSmall, nMonoLarge);
    return 1;
}

void OMainFrame::ApplyToolTipStyle(COldToolBar* pBar) {
    pBar->ShowToolTips(m_bToolTips);
}

// The last argument of ShowControlBar asks for the change at once instead of at the next idle
// time.
void OMainFrame::ShowBar(BOOL bShow, UINT nID) {
    if (CControlBar* bar = GetControlBar(nID))
        ShowControlBar(bar, bShow, FALSE);
}

void OMainFrame::FloatToolBars() {
    // A second call while a bar is still floated does nothing, since it would run on a bar already
    // moved. RedockToolBars clears the bits and so opens the way again.
    if (!HasControlBars() || m_nFloatedBars != 0)
        return;
    CRect frame;
    GetWindowRect(&frame);
    const struct {
        COldToolBar* bar;
        CRect* rect;
        DWORD bit;
    } graphBars[] = {{&m_wnd2DGraphBar, &m_rect2DGraphBar, kFloated2DGraphBar},
                     {&m_wnd3DGraphBar, &m_rect3DGraphBar, kFloated3DGraphBar}};
    for (const auto& each : graphBars) {
        COldToolBar* bar = each.bar;
        // A bar is moved only when it is docked, visible and lies in a horizontal dock bar. A bar
        // that the user floated, hid or docked at a side stays as it is and gets no bit.
        if (bar->m_pDockSite && bar->m_pDockBar && !bar->m_pDockBar->IsFloating() && bar->IsVisible() &&
            (bar->m_pDockBar->GetBarStyle() & CBRS_ORIENT_HORZ)) {
            CRect rect;
            bar->GetWindowRect(&rect);
            // Compares the bar's distance from the frame's top with its distance from the bottom.
            // In a frame from 100 to 900, a bar at 150 has 50 against 750 and floats; one at 600
            // has 500 against 300 and stays.
            if (rect.top - frame.top < frame.bottom - rect.top) {
                FloatControlBar(bar, rect.TopLeft(), CBRS_ALIGN_RIGHT);
                *each.rect = rect;
                // The place is kept relative to the frame's corner, so it still holds if the frame
                // moves before RedockToolBars runs. With the frame's top at 100, a bar at 150 is
                // kept as 50.
                each.rect->OffsetRect(-frame.left, -frame.top);
                m_nFloatedBars |= each.bit;
            }
        }
        // Leaves out the top side, so the user cannot dock a graph bar there in the meantime. This
        // applies to both bars, whether or not they were floated.
        bar->EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT | CBRS_ALIGN_BOTTOM | CBRS_FLOAT_MULTI);
    }
}

void OMainFrame::RedockToolBars() {
    if (!HasControlBars())
        return;
    // The top side must be allowed again before the bars are docked there. It is done even when no
    // bar was floated, since FloatToolBars takes it from both bars in any case.
    m_wnd2DGraphBar.EnableDocking(CBRS_ALIGN_ANY | CBRS_FLOAT_MULTI);
    m_wnd3DGraphBar.EnableDocking(CBRS_ALIGN_ANY | CBRS_FLOAT_MULTI);
    if (m_nFloatedBars == 0)
        return;
    CRect frame;
    GetWindowRect(&frame);
    if (m_nFloatedBars & kFloated2DGraphBar) {
        CRect rect = m_rect2DGraphBar;
        // Turns the kept place back into screen coordinates with the frame's present corner: a top
        // kept as 50 becomes 350 when the frame now starts at 300.
        rect.OffsetRect(frame.left, frame.top);
        DockControlBar(&m_wnd2DGraphBar, AFX_IDW_DOCKBAR_TOP, &rect);
    }
    if (m_nFloatedBars & kFloated3DGraphBar) {
        CRect rect = m_rect3DGraphBar;
        rect.OffsetRect(frame.left, frame.top);
        DockControlBar(&m_wnd3DGraphBar, AFX_IDW_DOCKBAR_TOP, &rect);
    }
    m_nFloatedBars = 0;
}

// ---------------------------------------------------------------------------------------------
// View/Toolbars.

void OMainFrame::OnViewToolbars() {
    // Fills the dialog from the present settings and the bars' real visibility, and applies it
    // only on OK, so Cancel changes nothing. The memory exception is caught before its base class,
    // or the general handler would take it. Each handler must delete the exception it caught.
    try {
        OToolbarsDlg dlg(this);
        dlg.m_bColorButtons = m_bColorButtons;
        dlg.m_bBigButtons = m_bBigButtons;
        dlg.m_bToolTips = m_bToolTips;
        dlg.m_bStandard = m_wndToolBar.IsVisible();
        dlg.m_b2DGraph = m_wnd2DGraphBar.IsVisible();
        dlg.m_b3DGraph = m_wnd3DGraphBar.IsVisible();
        dlg.m_bDrawing = m_wndDrawingBar.IsVisible();
        dlg.m_bProperties = m_wndPropertiesBar.IsVisible();
        dlg.m_bArranging = m_wndArrangingBar.IsVisible();
        if (dlg.DoModal() != IDOK)
            return;
        ApplyToolbarsDialog(dlg);
    } catch (CMemoryException* e) {
        ErrorReport report(kErrorMemory, kSourceName, __LINE__);
        e->Delete();
    } catch (CException* e) {
        ErrorReport report(kErrorInternal, kSourceName, __LINE__);
        e->Delete();
    }
}

// Stores the settings first, even when there are no bars yet, because the bitmap and tool tip
// helpers below read them from the members. Nothing is written to the profile here; that waits for
// OnClose.
void OMainFrame::ApplyToolbarsDialog(const OToolbarsDlg& dlg) {
    m_bColorButtons = dlg.m_bColorButtons != 0;
    m_bBigButtons = dlg.m_bBigButtons != 0;
    m_bToolTips = dlg.m_bToolTips != 0;
    if (!HasControlBars())
        return;
    m_wndToolBar.SetImageStyle(m_bColorButtons, m_bBigButtons);
    m_wndToolBar.SetToolTips(m_bToolTips);
    m_wndToolBar.PlaceZoomBox();
    LoadBarBitmap(&m_wndDrawingBar, IDB_DRAWING_STRIPS[0], IDB_DRAWING_STRIPS[1], IDB_DRAWING_STRIPS[2],
                  IDB_DRAWING_STRIPS[3]);
    LoadBarBitmap(&m_wndPropertiesBar, IDB_PROPERTIES_STRIPS[0], IDB_PROPERTIES_STRIPS[1],
                  IDB_PROPERTIES_STRIPS[2], IDB_PROPERTIES_STRIPS[3]);
    LoadBarBitmap(&m_wndArrangingBar, IDB_ARRANGING_STRIPS[0], IDB_ARRANGING_STRIPS[1],
                  IDB_ARRANGING_STRIPS[2], IDB_ARRANGING_STRIPS[3]);
    LoadGraphBarBitmaps();
    for (COldToolBar* bar :
         {&m_wndDrawingBar, &m_wndPropertiesBar, &m_wndArrangingBar, &m_wnd2DGraphBar, &m_wnd3DGraphBar})
        ApplyToolTipStyle(bar);
    // Visibility is set after the strips and tool tips, so a bar that appears already has its new
    // look.
    ShowBar(dlg.m_bStandard, AFX_IDW_TOOLBAR);
    ShowBar(dlg.m_b2DGraph, ID_2DGRAPH_BAR);
    ShowBar(dlg.m_b3DGraph, ID_3DGRAPH_BAR);
    ShowBar(dlg.m_bDrawing, ID_DRAWING_BAR);
    ShowBar(dlg.m_bProperties, ID_PROPERTIES_BAR);
    ShowBar(dlg.m_bArranging, ID_ARRANGING_BAR);
    m_wndToolBar.Invalidate();
    m_wndToolBar.UpdateWindow();
}

void OMainFrame::OnUpdateViewToolbars(CCmdUI* pCmdUI) {
    // The command opens a dialog: it is never shown checked.
    pCmdUI->SetCheck(0);
}

// ---------------------------------------------------------------------------------------------
// Placement.

BOOL OMainFrame::ReadWindowPlacement(WINDOWPLACEMENT* pPlacement) {
    // A missing entry gives an empty text, which fails at its first number and so counts as no
    // saved placement. The caller's record is touched only on success.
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

// Makes the application's show command and the record's agree, whichever of them wins. A plain
// start with a saved maximised state opens maximised; a start that asks for minimised stays so but
// still takes the saved position.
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

// Leaves the earlier saved entry alone when the system gives no placement or a show command that
// could not be read back. A maximised window is written as a text starting "2,3,", a normal one as
// "0,1,".
void OMainFrame::SaveWindowPlacement() {
    WINDOWPLACEMENT placement;
    if (!::GetWindowPlacement(m_hWnd, &placement) || !IsSavedShowCommand(placement.showCmd))
        return;
    // Only a window maximised now comes back maximised; a minimised one comes back restored.
    placement.flags = placement.showCmd == SW_SHOWMAXIMIZED ? WPF_RESTORETOMAXIMIZED : 0;
    WriteWindowPlacement(&placement);
}

void OMainFrame::OnClose() {
    // The shutdown below is for the application's main window; in any other case the base class
    // closes the frame.
    CWinApp* app = AfxGetApp();
    if (!app || app->m_pMainWnd != this) {
        CMDIFrameWnd::OnClose();
        return;
    }
    // Every document is asked first; the first Cancel keeps the program running.
    if (!app->SaveAllModified())
        return;
    if (HasControlBars()) {
        // The bar state never keeps the graph bars' temporary floating.
        RedockToolBars();
        SaveBarState(kGeneralSection);
        // Written only when the bars exist, since without them CreateControlBars may not have read
        // the settings, and the members' initial FALSE values would replace the saved ones.
        app->WriteProfileInt(kGeneralSection, kColorKey, m_bColorButtons ? 1 : 0);
        app->WriteProfileInt(kGeneralSection, kToolTipsKey, m_bToolTips ? 1 : 0);
        app->WriteProfileInt(kGeneralSection, kBigButtonsKey, m_bBigButtons ? 1 : 0);
    }
    // The placement is taken before HideApplication, while the window is still in the state the
    // user left it in. The documents are closed next and the frame is destroyed last.
    SaveWindowPlacement();
    app->HideApplication();
    app->CloseAllDocuments(FALSE);
    DestroyWindow();
}

// ---------------------------------------------------------------------------------------------
// Status text and title.

void OMainFrame::SetStatusText(LPCSTR lpszText) {
    // Builds the text in three steps for an id: the string itself, then the letter string with the
    // number, then a fixed message. A missing string 500 shows as "I 500" when the letter is "I".
    // A null pointer also has no upper bits and is treated as id 0. Strings longer than 126
    // characters are cut by the buffer.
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
    // Paints the pane at once, so the text also appears during long work that does not return to
    // the message loop.
    m_wndStatusBar.UpdateWindow();
}

// A null window is accepted and does nothing, so callers need not test it first.
void SetFrameStatusText(CWnd* pWnd, LPCSTR lpszText) {
    if (OMainFrame* frame = pWnd ? OCVDNotebookApp::GetMainFrame(pWnd) : nullptr)
        frame->SetStatusText(lpszText);
}

void OMainFrame::OnUpdateFrameTitle(BOOL bAddToTitle) {
    // The idle flag is cleared before the early return too, so a title update that was waiting is
    // not run again at idle time.
    m_nIdleFlags &= ~idleTitle;
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    // The active notebook names the program's title while its windows are not maximised (a
    // maximised child shows its own title in the frame's).
    ONotebookApp* application = GetNotebookApp();
    ONotebookDoc* notebook = application ? application->GetActiveNotebook() : nullptr;
    BOOL maximized = FALSE;
    // MDIGetActive answers null when no child window is open, and then the plain title is set even
    // if a notebook is active. Otherwise a notebook "Run" with unsaved changes is passed on as
    // "Run*".
    if (bAddToTitle && notebook && MDIGetActive(&maximized) && !maximized) {
        CString name = notebook->GetTitle();
        if (notebook->IsModified())
            name += "*";
        UpdateFrameTitleForDocument(name);
        return;
    }
    UpdateFrameTitleForDocument(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Menus, idle time, help and the external message.

void OMainFrame::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
    CMDIFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    // GetMenuState answers 0xFFFFFFFF when the menu has no such command, so other pop-up menus end
    // here before the meter's library is asked.
    if (!pPopupMenu || pPopupMenu->GetMenuState(kDataDensityCommand, MF_BYCOMMAND) == 0xFFFFFFFFu)
        return;
    // Without a meter (or its library) the command has nothing to start.
    auto* isAvailable = densmeter::Entry<densmeter::Ordinal::IsAvailable>();
    // The entry itself may be null, so it is tested before the call. The item is deleted, not
    // greyed, and this handler does not put it back.
    if (!isAvailable || !isAvailable())
        pPopupMenu->DeleteMenu(kDataDensityCommand, MF_BYCOMMAND);
}

// Does nothing when the page engine offers no idle entry. Both OnTimer and the fallback in
// OnEnterIdle come through here.
void OMainFrame::RunPageIdle() {
    if (auto* idle = pagewin::Entry<pagewin::Ordinal::Idle>())
        idle();
}

void OMainFrame::OnEnterIdle(UINT nWhy, CWnd* pWho) {
    // While a dialog waits, the page engine does its deferred work a second after the last
    // idle report.
    if (nWhy == MSGF_DIALOGBOX) {
        // Each idle report starts the wait again. With reports at 0, 400 and 900 milliseconds, the
        // work runs at about 1900. If no timer can be had, the work is done at once rather than
        // dropped.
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
    // A timer repeats until it is killed, so this makes it fire once for each wait. Killing it
    // before the work also keeps it from firing again while the work runs.
    KillTimer(kPageIdleTimer);
    RunPageIdle();
}

void OMainFrame::OnDestroy() {
    // A wait may still be running when the frame goes, so its timer is ended while the window
    // handle is valid.
    KillTimer(kPageIdleTimer);
    CMDIFrameWnd::OnDestroy();
}

LRESULT OMainFrame::OnHelpContextMessage(WPARAM, LPARAM lParam) {
    AfxGetApp()->WinHelp(static_cast<ULONG_PTR>(lParam), HELP_CONTEXT);
    return 1;
}

void OMainFrame::OnSysColorChange() {
    // The metrics record may not exist, and the base class must still pass the change on to the
    // child windows.
    if (OUIMetrics* metrics = GetUIMetrics())
        metrics->RefreshColors();
    CMDIFrameWnd::OnSysColorChange();
}

LRESULT OMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // F1 without a message box up: help on the command being tracked in the menu or the
    // status bar, else the general context.
    if (message == WM_COMMANDHELP && lParam == 0 && GetHelpContextProperty() == 0) {
        // The command id being tracked serves as the help context; with no tracking, context 1000
        // is opened. Returning 1 marks the request as handled.
        AfxGetApp()->WinHelp(IsTracking() ? m_nIDTracking : kNoCommandHelpContext, HELP_CONTEXT);
        return 1;
    }
    const ONotebookApp* app = GetNotebookApp();
    // The external message's number is known only at run time. Zero means there is none, and it
    // must be tested because a plain WM_NULL also has the number 0 and would otherwise match.
    const UINT external = app ? app->GetExternalMessageId() : 0;
    if (external != 0 && message == external && wParam == kExternalGraphRequest)
        return OnExternalGraphRequest(static_cast<ATOM>(lParam));
    // The asking window is sent this frame's handle through the same message, with wParam 3,
    // before the call returns. Other wParam values fall through to the base class.
    if (external != 0 && message == external && wParam == kExternalWindowRequest) {
        ::SendMessage(reinterpret_cast<HWND>(lParam), external, kExternalWindowAnswer,
                      reinterpret_cast<LPARAM>(m_hWnd));
        return 0;
    }
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}
