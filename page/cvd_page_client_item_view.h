#pragma once
// OCVDPageClientItemView: the page view the program makes for graph pages (the graph page
// template names it). Its message map routes the commands the page view carries out: the
// zoom steps and fit, the zoom dialog, Zoom Window and Full Screen, Undo and Redo, View Page,
// Page Setup, printing, and the clipboard commands of the Edit menu on the page's selection.

#include "page/page_client_item_view.h"

#include <QPointer>

#include <array>

class QRubberBand;

// View/Zoom..., View/Zoom Window and View/Full Screen.
inline constexpr UINT ID_VIEW_ZOOM = 32787;
inline constexpr UINT ID_ZOOM_WINDOW = 32788;
inline constexpr UINT ID_VIEW_FULL_SCREEN = 32786;

class OCVDPageClientItemView : public OPageClientItemView {
    DECLARE_DYNCREATE(OCVDPageClientItemView)
public:
    OCVDPageClientItemView() = default;
    ~OCVDPageClientItemView() override;

    // The zoom level typed into the main tool bar's zoom box: 10 % to 2500 % is applied as a
    // custom zoom, anything else keeps the zoom; the box then shows the view's zoom
    // (cvd_page_client_item_view_zoom.cpp).
    void SetZoomLevel(int nPercent);
    // The percentage the zoom box shows for the view: the level typed while that custom zoom
    // is in use (the page window keeps it only to tens of percent), else the page window's.
    int GetZoomPercent();
    // The custom percentage kept for the zoom box and the zoom dialog: -1 while one of the
    // fixed zooms is in use.
    void StoreZoomPercent(int nPercent) { m_nZoomPercent = nPercent; }
    int GetStoredZoomPercent() const { return m_nZoomPercent; }
    // The main tool bar's zoom box set from the zoom index and percent.
    void UpdateZoomBox();

    // --- Zoom-area tracking (cvd_page_client_item_view_zoom_area.cpp). View/Zoom Window
    // starts it; the page window's mouse notices drive it while the mode is kModeZoomArea.
    static constexpr int kModeNormal = 1;
    static constexpr int kModeZoomArea = 2;
    static constexpr int kZoomStackSize = 9;
    int GetMode() const { return m_nMode; }
    // Captures the mouse for the page window with the zoom cursor and starts tracking.
    void BeginZoomArea();
    // Ends tracking without zooming.
    void CancelZoomArea();
    // Ends tracking: the page window zooms onto the area drawn (matched to the window's
    // proportions) unless it has no width or height, and the mode before Begin comes back.
    void FinishZoomArea();
    // A notice of the page window while tracking (button pressed, mouse moved, button
    // released, a key): TRUE when it belongs to the tracking, so the page window must not act
    // on it; FALSE when the view is not tracking or the notice is none of these.
    BOOL TrackZoomArea(UINT nCode, LPARAM lParam);
    // The page window's notices: those of a tracking go to TrackZoomArea (answer 1), the
    // rest to the base view.
    LRESULT OnPageNotify(HWND hWnd, UINT nMessage, UINT nCode, pagewin::Handle object,
                         LPARAM lParam) override;
    // The saved modes and cursors of nested trackings: a push answers 1 when the stack is full,
    // a pop 1 when it is empty; 0 when done.
    int PushZoomState(int nMode, HCURSOR hCursor);
    int PopZoomState(int& nMode, HCURSOR& hCursor);
    // The zoom rectangle in page-window client coordinates; all -1 while no corner is set.
    const RECT& GetZoomRect() const { return m_rcZoom; }

    // --- Zoom commands (cvd_page_client_item_view_zoom.cpp): the fixed zooms forget the
    // custom percentage; View/Zoom..., Zoom Window and Full Screen.
    void OnZoomFit() override;
    void OnZoom50() override;
    void OnZoom100() override;
    void OnZoom200() override;
    void OnZoom400() override;
    void OnViewZoom();
    void OnZoomWindow();
    void OnViewFullScreen();
    // File/Page Setup...: the page set-up sheet over this view's page
    // (cvd_page_client_item_view_page_setup.cpp).
    void OnFilePageSetup();
    // Acts on the zoom index the zoom dialog left (nPreviousIndex: the index before it).
    void ApplyDialogZoom(int nPreviousIndex);

    // The view's state flag, cleared when a served page is opened.
    void SetStateFlag(BOOL bFlag) { m_bStateFlag = bFlag; }
    BOOL GetStateFlag() const { return m_bStateFlag; }

protected:
    BOOL m_bStateFlag = FALSE;
    // The custom zoom level in percent, -1 with a fixed zoom.
    int m_nZoomPercent = -1;

    // Zoom-area tracking.
    int m_nMode = kModeNormal;
    std::array<int, kZoomStackSize> m_zoomModes{};
    std::array<HCURSOR, kZoomStackSize> m_zoomCursors{};
    int m_nZoomStackCount = 0;
    RECT m_rcZoom{-1, -1, -1, -1};
    // The band over the area being drawn, a child of the page window while shown.
    QPointer<QRubberBand> m_pZoomBand;
    // Shows the band over the zoom rectangle, or hides it while the rectangle is one point.
    void DrawZoomBand();
    // The page window's client rectangle.
    RECT PageClientRect() const;

    // Graph Wizard from the page: the request goes, through the notifier, to the view of the
    // notebook's current data item, which starts the wizard over its columns.
    void OnGraphWizard();

    // Statistics/Zizarudiva Vodiri: the frame comes to the top and the regression wizard starts
    // with this page (cvd_page_client_item_view_regression.cpp).
    void OnRegressionWizard();
    // OVM_STARTFIT: a regression entry opened in the notebook starts the wizard with this page,
    // on the entry's fit item; 1.
    LRESULT OnStartFit(WPARAM wParam, LPARAM lParam);

    // Edit menu: the selection to and from the clipboard, cleared, or every object selected.
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnEditClear();
    void OnEditSelectAll();
    void OnUpdateEditCopy(CCmdUI* pCmdUI);
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnUpdateEditClear(CCmdUI* pCmdUI);
    // Before a copy or cut of a selection holding objects no clipboard takes, the user is asked
    // whether to go on (the caption names the command); FALSE when they stop.
    BOOL ConfirmUncopyable(UINT nCaptionId);

    DECLARE_MESSAGE_MAP()
};
