#pragma once
// OColStatView: the view of a worksheet's column statistics, in a frame of its own. The
// statistics engine's window fills it and keeps itself up to date with the worksheet; the view
// holds the worksheet view it summarises, which holds it back, and it goes when that view goes.

#include "worksheet/dw_item_view.h"

class OColStatView : public ODWItemView {
    DECLARE_DYNCREATE(OColStatView)
public:
    OColStatView() = default;
    ~OColStatView() override;

    // The worksheet view whose columns are summarised; set before the window is made.
    void SetWorksheetView(ODWItemView* pView) { m_pWorksheetView = pView; }
    ODWItemView* GetWorksheetView() const { return m_pWorksheetView; }
    // The statistics window over the worksheet's window, linked back from the worksheet view,
    // with the profile's statistics settings and the view's callback: 0, or -1 after telling
    // the user that the worksheet has one already.
    int CreateStatisticsWindow();

    // File/Close: the view leaves its worksheet and its notebook, and its frame goes.
    void OnFileClose() override;
    // Edit/Copy: the statistics table to the clipboard.
    void CopyStatistics();
    // "Statistics - " and the name of the notebook's current item.
    std::string GetPrintHeading() const override;
    // The statistics table prints, whole with the prompt.
    void SendPrintRequests(grid::CommandRecord& options, BOOL bPrompt) override;

    // The statistics window's callback: its close request closes the frame, unless the
    // program is closing the view itself.
    static LRESULT StatisticsCallback(HWND window, HWND frame, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // WM_CLOSE goes to the statistics window with the frame it is for.
    LRESULT OnStatisticsClose(WPARAM wParam, LPARAM lParam);

    ODWItemView* m_pWorksheetView = nullptr;

    DECLARE_MESSAGE_MAP()
};

// The print request code of the statistics table.
inline constexpr LONG kStatisticsPrintRequest = 0x0D0000C9;
