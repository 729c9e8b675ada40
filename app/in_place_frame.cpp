#include "app/in_place_frame.h"

#include "platform/classlib/winapp.h"
#include "platform/classlib/wm_rows.h"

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
END_MESSAGE_MAP()

int OInPlaceFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (COleIPFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndResizeBar.Create(this) || !m_dropTarget.Register(this))
        return -1;
    return 0;
}

BOOL OInPlaceFrame::OnCreateControlBars(CFrameWnd* pFrameWnd, CFrameWnd*) {
    CWinApp* app = AfxGetApp();
    m_nBarFlags = 0;
    for (const BarSetting& setting : kBarSettings)
        if (app->GetProfileInt(kInPlaceSection, setting.key, setting.defaultValue) != 0)
            m_nBarFlags |= setting.bit;
    m_pContainerFrame = pFrameWnd;
    m_pContainerFrame->LoadBarState(kInPlaceSection);
    return TRUE;
}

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
