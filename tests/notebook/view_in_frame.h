#pragma once
// A notebook view in a new frame as the notebook template makes it, after its initial update.

#include "platform/classlib/doctempl.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/view.h"
#include "platform/win/winapi.h"

#include <gtest/gtest.h>

// The view is made in *frame, a new frame; a part that cannot be made fails fatally.
inline void ShowViewInFrame(CDocument* doc, CView* view, CFrameWnd** frame) {
    *frame = new CFrameWnd;
    ASSERT_TRUE((*frame)->Create(nullptr, "Notebook"));
    CCreateContext context;
    context.m_pCurrentDoc = doc;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 480, 320), *frame,
                             AFX_IDW_PANE_FIRST, &context));
    (*frame)->SetActiveView(view);
    ::SendMessage(view->GetSafeHwnd(), WM_INITIALUPDATE, 0, 0);
}
