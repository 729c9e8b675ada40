#pragma once
// The child frame of a worksheet view. It keeps the worksheet's link with the sibling
// statistics program, which its caption shows.

#include "app/mdi_frame_brat.h"

class OMDIFrameDWView : public OMDIFrameBrat {
    DECLARE_DYNCREATE(OMDIFrameDWView)
public:
    OMDIFrameDWView() = default;

    // 0: not linked; 1: linked; 2 or more: linked to a named source.
    int GetLinkLevel() const { return m_nLinkLevel; }
    void SetLinkLevel(int nLevel) { m_nLinkLevel = nLevel; }

    int m_nLinkLevel = 0;
};
