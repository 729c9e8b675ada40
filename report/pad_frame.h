#pragma once
// CMainFrame: the window of a report: the format bar and the ruler above the report's view.
// It closes, titles and falls back to the shared menu as the notebook's other item windows.

#include "app/mdi_frame_brat.h"
#include "report/format_bar.h"
#include "report/pad_ruler.h"

class CMainFrame : public OMDIFrameBrat {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame() = default;

    CFormatBar& GetFormatBar() { return m_wndFormatBar; }
    CPadRuler& GetRuler() { return m_wndRuler; }

    static constexpr UINT kFormatBarId = 0xE804;
    static constexpr UINT kRulerId = 0xE805;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnViewBar(UINT nID);
    void OnUpdateViewBar(CCmdUI* pCmdUI);

    CFormatBar m_wndFormatBar;
    CPadRuler m_wndRuler;

    DECLARE_MESSAGE_MAP()
};
