#pragma once
// The child frame of a notebook's tree view: at least 340 pixels square, titled with its
// notebook's title.

#include "app/mdi_frame_brat.h"

// The notebook window's first and least size, in pixels.
inline constexpr int kNotebookFrameSize = 340;

class OMDIFrameBrowser : public OMDIFrameBrat {
    DECLARE_DYNCREATE(OMDIFrameBrowser)
public:
    OMDIFrameBrowser() = default;

    // Keeps the document name in the title and opens at the least size.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The window text is the document's title.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

protected:
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);

    DECLARE_MESSAGE_MAP()
};
