#pragma once
// A product worksheet view in a frame window of its own ("Data 1"), with the view's grid
// window, for tests that drive the view without a notebook; the grid's requests reach it
// through Ask.

#include "engines/sheetgrid/grid_requests_api.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/testing/session.h"
#include "worksheet/cvd_dw_client_item_view.h"

#include <gtest/gtest.h>

class WorksheetViewHost {
protected:
    // The frame and, as its active view, a worksheet view of the area with its grid window (a
    // part missing fails the test fatally: run it under ASSERT_NO_FATAL_FAILURE).
    void OpenView(const CRect& area = CRect(0, 0, 200, 100)) {
        frame = new CFrameWnd;
        ASSERT_TRUE(frame->Create(nullptr, "Data 1"));
        frameWindow = frame->GetSafeHwnd();
        view = MakeView(area);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->CreateWorksheetWindow(), 0);
        grid = view->GetWorksheetWindow();
        ASSERT_NE(grid, nullptr);
    }
    // A further worksheet view of the area in the frame, its active view; null when it cannot
    // be made.
    OCVDDWClientItemView* MakeView(const CRect& area) {
        CCreateContext context;
        auto* made = new OCVDDWClientItemView;
        if (!made->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, area, frame, 1, &context))
            return nullptr;
        frame->SetActiveView(made);
        return made;
    }
    void CloseView() {
        if (::IsWindow(frameWindow))
            ::DestroyWindow(frameWindow);
        testing::pump();
    }
    LRESULT Ask(WPARAM subCode, LPARAM argument = 0) const {
        return ::SendMessage(grid, grid::kRequestMessage, subCode, argument);
    }

    CFrameWnd* frame = nullptr;
    HWND frameWindow = nullptr;
    OCVDDWClientItemView* view = nullptr;
    HWND grid = nullptr;
};
