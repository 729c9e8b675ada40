#pragma once
// The child frame of a worksheet view. It keeps the worksheet's link with the sibling
// statistics program, which its caption shows, and lets the worksheet's grid window set the
// frame's size limits.

#include "app/mdi_frame_brat.h"

class OMDIFrameDWView : public OMDIFrameBrat {
    DECLARE_DYNCREATE(OMDIFrameDWView)
public:
    OMDIFrameDWView() = default;

    // 0: not linked; 1: linked; 2 or more: linked to a named source.
    int GetLinkLevel() const { return m_nLinkLevel; }
    void SetLinkLevel(int nLevel) { m_nLinkLevel = nLevel; }

    // The caption is the item's name, followed by the link when the worksheet is linked; the
    // "*" of an item with unsaved changes is brought up to date.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    int m_nLinkLevel = 0;

protected:
    // The default limits, then the grid window of the active view adjusts them.
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);

    DECLARE_MESSAGE_MAP()
};
