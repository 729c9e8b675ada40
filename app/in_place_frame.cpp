/*
 * Runs the tool bars shown in a container's window while a notebook is edited in place.
 * OnCreateControlBars reads the bar settings into flag bits, creates three bars in the container's
 * frame, docks them and restores their saved layout. The container's frame is remembered there,
 * and the show, save and destroy handlers use it as the sign that bars were set up. OnDestroy
 * writes the settings back before the base class tears the frame down.
 */
#include "app/in_place_frame.h"

#include "app/bar_ids.h"
#include "app/cvd_tool_bar.h"

#include "platform/classlib/winapp.h"
#include "platform/classlib/wm_rows.h"

#include <iterator>

namespace {

constexpr const char* kInPlaceSection = "General (In Place)";

// The settings and the bits that hold them.
struct BarSetting {
    const char* key;
    DWORD bit;
    int defaultValue;
};
constexpr BarSetting kBarSettings[] = {
    {"Color", kInPlaceColorButtons, 1},
    {"ToolTips", kInPlaceToolTips, 1},
    {"BigButtons", kInPlaceBigButtons, 0},
};

} // namespace

IMPLEMENT_DYNCREATE(OInPlaceFrame, COleIPFrameWnd)

BEGIN_MESSAGE_MAP(OInPlaceFrame, COleIPFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_COMMAND(ID_HELP_INDEX, OnHelpIndex)
    ON_COMMAND(ID_DEFAULT_HELP, OnHelpIndex)
    ON_COMMAND(ID_HELP_USING, OnHelpUsing)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_COMMAND(ID_CONTEXT_HELP, OnContextHelp)
    ON_UPDATE_COMMAND_UI(ID_CONTEXT_HELP, OnUpdateContextHelp)
    ON_COMMAND(ID_VIEW_TOOLBAR, OnViewToolbars)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateViewToolbars)
END_MESSAGE_MAP()

int OInPlaceFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (COleIPFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Answering -1 from WM_CREATE makes the window's creation fail, so the frame does not exist
    // without its resize bar and drop target.
    if (!m_wndResizeBar.Create(this) || !m_dropTarget.Register(this))
        return -1;
    return 0;
}

BOOL OInPlaceFrame::OnCreateControlBars(CFrameWnd* pFrameWnd, CFrameWnd*) {
    CWinApp* app = AfxGetApp();
    m_nBarFlags = 0;
    // A value other than 0 counts as on. With Color absent, ToolTips 0 and BigButtons 5, the
    // default sets the first bit, the second stays clear and the third is set; OnDestroy then
    // writes 1, 0 and 1.
    for (const BarSetting& setting : kBarSettings)
        if (app->GetProfileInt(kInPlaceSection, setting.key, setting.defaultValue) != 0)
            m_nBarFlags |= setting.bit;
    m_pContainerFrame = pFrameWnd;

    // The four strips of each bar are read in the order LoadBarBitmap takes them: small colour,
    // large colour, small mono, large mono.
    const struct {
        COldToolBar* bar;
        UINT nID;
        const UINT* buttons;
        int count;
        const UINT* strips;
    } bars[] = {
        {&m_wndDrawingBar, ID_DRAWING_BAR, kDrawingButtons, static_cast<int>(std::size(kDrawingButtons)),
         IDB_DRAWING_STRIPS},
        {&m_wndPropertiesBar, ID_PROPERTIES_BAR, kPropertiesButtons,
         static_cast<int>(std::size(kPropertiesButtons)), IDB_PROPERTIES_STRIPS},
        {&m_wndArrangingBar, ID_ARRANGING_BAR, kArrangingButtons,
         static_cast<int>(std::size(kArrangingButtons)), IDB_ARRANGING_STRIPS},
    };
    for (const auto& each : bars) {
        // The container's frame is the parent, so the bars appear in its window, while the owner
        // set below decides where their commands go.
        if (!each.bar->Create(pFrameWnd, WS_CHILD | WS_VISIBLE | CBRS_TOP, each.nID) ||
            !each.bar->SetButtons(each.buttons, each.count))
            return FALSE;
        // Its commands and prompts come to this frame.
        each.bar->SetOwner(this);
        LoadBarBitmap(each.bar, each.strips[0], each.strips[1], each.strips[2], each.strips[3]);
    }
    // Docking has to be enabled on the bars and on the frame before DockControlBar can attach
    // them.
    for (const auto& each : bars)
        each.bar->EnableDocking(CBRS_ALIGN_ANY | CBRS_FLOAT_MULTI);
    pFrameWnd->EnableDocking(CBRS_ALIGN_ANY);
    for (const auto& each : bars)
        pFrameWnd->DockControlBar(each.bar);
    for (const auto& each : bars)
        ApplyToolTipStyle(each.bar);

    // Comes last because it needs the bars to exist, and so that the saved positions replace the
    // default docking made above.
    pFrameWnd->LoadBarState(kInPlaceSection);
    return TRUE;
}

int OInPlaceFrame::LoadBarBitmap(COldToolBar* pBar, UINT nColorSmall, UINT nColorLarge, UINT nMonoSmall,
                                 UINT nMonoLarge) {
    pBar->UseButtonStrip((m_nBarFlags & kInPlaceColorButtons) != 0, (m_nBarFlags & kInPlaceBigButtons) != 0,
                         nColorSmall, nColorLarge, nMonoSmall, nMonoLarge);
    return 1;
}

void OInPlaceFrame::ApplyToolTipStyle(COldToolBar* pBar) {
    pBar->ShowToolTips((m_nBarFlags & kInPlaceToolTips) != 0);
}

namespace {

// A bar whose window was not created, or is already gone, counts as hidden; the window test keeps
// IsVisible from being asked of it.
bool AnyShown(const COldToolBar& drawing, const COldToolBar& properties, const COldToolBar& arranging) {
    for (const COldToolBar* bar : {&drawing, &properties, &arranging})
        if (::IsWindow(bar->m_hWnd) && bar->IsVisible())
            return true;
    return false;
}

} // namespace

void OInPlaceFrame::OnViewToolbars() {
    if (!m_pContainerFrame)
        return;
    // One command switches the three bars together. If only the drawing bar is visible, the first
    // use hides it and the next shows all three.
    const BOOL show = !AnyShown(m_wndDrawingBar, m_wndPropertiesBar, m_wndArrangingBar);
    for (COldToolBar* bar : {&m_wndDrawingBar, &m_wndPropertiesBar, &m_wndArrangingBar})
        if (::IsWindow(bar->m_hWnd))
            m_pContainerFrame->ShowControlBar(bar, show, FALSE);
}

void OInPlaceFrame::OnUpdateViewToolbars(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(AnyShown(m_wndDrawingBar, m_wndPropertiesBar, m_wndArrangingBar) ? 1 : 0);
}

// Uses the same section as LoadBarState in OnCreateControlBars, which is how the layout returns in
// the next session.
void OInPlaceFrame::SaveBarState() {
    if (m_pContainerFrame)
        m_pContainerFrame->SaveBarState(kInPlaceSection);
}

void OInPlaceFrame::OnDestroy() {
    // The settings go back as they were read; a frame that never made its bars read none
    // and leaves the profile alone.
    if (m_pContainerFrame) {
        CWinApp* app = AfxGetApp();
        for (const BarSetting& setting : kBarSettings)
            app->WriteProfileInt(kInPlaceSection, setting.key, (m_nBarFlags & setting.bit) ? 1 : 0);
    }
    COleIPFrameWnd::OnDestroy();
}
