#pragma once
// CMainFrame: the window of a report: the format bar and the ruler above the report's view.
// It closes, titles and falls back to the shared menu as the notebook's other item windows.
// A new report window opens where the last one was closed, maximised when that one was, with
// the bars shown that were shown then (one layout for rich reports, one for text reports); the
// editor services keep the place and the layouts.

#include "app/mdi_frame_brat.h"
#include "report/format_bar.h"
#include "report/pad_ruler.h"

class CMainFrame : public OMDIFrameBrat {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame() = default;

    // The first activation puts the window at the remembered place.
    void ActivateFrame(int nCmdShow = -1) override;

    CFormatBar& GetFormatBar() { return m_wndFormatBar; }
    CPadRuler& GetRuler() { return m_wndRuler; }

    static constexpr UINT kFormatBarId = 0xE804;
    static constexpr UINT kRulerId = 0xE805;

protected:
    // The layout of the bars the report's type takes, kept by the editor services; null without
    // services or a report.
    CDockState* BarLayout();
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // The window's place is remembered for the next report.
    void OnDestroy();
    void OnViewBar(UINT nID);
    void OnUpdateViewBar(CCmdUI* pCmdUI);

    CFormatBar m_wndFormatBar;
    CPadRuler m_wndRuler;
    BOOL m_bPlaced = FALSE;

    DECLARE_MESSAGE_MAP()
};
