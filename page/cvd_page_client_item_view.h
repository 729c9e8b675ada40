#pragma once
// OCVDPageClientItemView: the page view the program makes for graph pages (the graph page
// template names it). Its message map routes the commands the page view carries out: the
// zoom steps and fit, the zoom dialog, Zoom Window and Full Screen, Undo and Redo, View Page,
// Page Setup, printing, the clipboard commands of the Edit menu on the page's selection, the
// Graph menu's graph and plot commands, the property dialogs of the selection, and the right
// button's menu; it answers the page window's notices.

#include "page/page_client_item_view.h"

#include <QPoint>
#include <QPointer>

#include <array>
#include <vector>

class QRubberBand;

// View/Zoom..., View/Zoom Window and View/Full Screen.
inline constexpr UINT ID_VIEW_ZOOM = 32787;
inline constexpr UINT ID_ZOOM_WINDOW = 32788;
inline constexpr UINT ID_VIEW_FULL_SCREEN = 32786;
// The undo step of a regression line added or changed.
inline constexpr UINT IDS_UNDO_LINEAR_REGRESSION = 31068;
inline constexpr UINT IDS_UNDO_HIDE = 31094;

// The Graph menu's submenus: entries 1-9 follow the first id, which is the last entry
// (More Graphs, More Plots) of a list that goes on.
inline constexpr UINT ID_GRAPH_SELECT_MORE = 34010;
inline constexpr UINT ID_GRAPH_DELETE_PLOT_MORE = 34000;
inline constexpr UINT kSubmenuEntries = 9;
// Positions of the two submenus in the Graph menu.
inline constexpr UINT kSelectGraphMenuPosition = 1;
// The property commands of the Graph and Format menus.
inline constexpr UINT ID_GRAPH_PROPERTIES = 32810;
inline constexpr UINT ID_FORMAT_TEXT = 32805;
inline constexpr UINT ID_FORMAT_SIZE = 32796;
inline constexpr UINT ID_PAGE_IMPORT = 32773;

// The entries of the right button's menu.
inline constexpr UINT ID_CONTEXT_CUT = 32883;
inline constexpr UINT ID_CONTEXT_COPY = 32884;
inline constexpr UINT ID_CONTEXT_PASTE = 32885;
inline constexpr UINT ID_CONTEXT_PROPERTIES = 32886;
inline constexpr UINT ID_CONTEXT_CLEAR = 32907;
inline constexpr UINT ID_CONTEXT_FRONT = 32908;
inline constexpr UINT ID_CONTEXT_BACK = 32909;
inline constexpr UINT ID_CONTEXT_HIDE = 32910;
inline constexpr UINT ID_CONTEXT_AXIS_TEXT = 32911;
inline constexpr UINT ID_CONTEXT_ADD_PLOT = 32912;
inline constexpr UINT ID_CONTEXT_ADD_AXIS = 32913;
inline constexpr UINT ID_CONTEXT_EDIT = 32914;
inline constexpr UINT ID_CONTEXT_OBJECT_PROPERTIES = 32915;
inline constexpr UINT ID_CONTEXT_GRAPH_PROPERTIES = 32916;
inline constexpr UINT ID_CONTEXT_FIT_CURVE = 32928;
inline constexpr UINT ID_CONTEXT_AXIS_PROPERTIES = 32931;
inline constexpr UINT ID_CONTEXT_TEXT_PROPERTIES = 32938;
inline constexpr UINT ID_CONTEXT_GRAPH_WIZARD = 32939;

// The kind of right-button menu a selection gets (0: none): by the selected object's type,
// its hit part, its group content and whether an axis could be cleared; several selected
// objects take kind 1.
int ContextMenuKind(int type, int part, int content, BOOL bAxisClearable);
// The items of a kind's menu: label string ids and commands, separators as 0; empty for an
// unknown kind. Separators never stand twice in a row.
struct ContextMenuEntry {
    UINT label;
    UINT command;
};
std::vector<ContextMenuEntry> ContextMenuEntries(int kind);
// The graph property page of a part of a graph (by the object's type and hit part), with the
// axis element it works on (0 when the page needs none); 0 when no page shows the part. A
// graph hit whole shows the graph's page.
struct GraphPartPage {
    UINT page;
    int element;
};
GraphPartPage GraphPageOfPart(int type, int part);
// The status string that tells what the page's status flags report after an update; 0 when
// they report nothing wrong.
UINT PageStatusStringId(DWORD status);
// The undo label of a button pressed with the drawing tool; 0 for the select tool.
UINT ToolUndoStringId(int tool, BOOL bArrow);

class OCVDPageClientItemView : public OPageClientItemView {
    DECLARE_DYNCREATE(OCVDPageClientItemView)
public:
    OCVDPageClientItemView();
    ~OCVDPageClientItemView() override;

    // The zoom level typed into the main tool bar's zoom box: 10 % to 2500 % is applied as a
    // custom zoom, anything else is refused with a message and keeps the zoom; the box then
    // shows the view's zoom (cvd_page_client_item_view_zoom.cpp).
    void SetZoomLevel(int nPercent);
    // The percentage the zoom box shows for the view: the zoom the page window draws, which
    // it keeps in tens of percent; 0 for a page fitted to its window.
    int GetZoomPercent();
    // The custom percentage kept for the zoom box and the zoom dialog: -1 while one of the
    // fixed zooms is in use.
    void StoreZoomPercent(int nPercent) { m_nZoomPercent = nPercent; }
    int GetStoredZoomPercent() const { return m_nZoomPercent; }
    // Keeps the zoom the page window draws as the custom percentage; a page fitted to its
    // window keeps none, and a custom zoom index then becomes the fit's.
    void StoreDrawnZoom();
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

    // Statistics/Linear Regression: the regression lines dialog of the current graph's plot,
    // recorded as the undo step "Linear Regression"; FALSE when nothing was written.
    BOOL RunPropertyDialog();
    // Whether the page has a current graph that takes a regression line (neither
    // three-dimensional nor polar).
    BOOL CanAddLinearRegression();

    // --- Notices of the page window and the right button's menu
    // (cvd_page_client_item_view_notify.cpp, _context_menu.cpp).
    LRESULT OnPageNotify(HWND hWnd, UINT nMessage, UINT nCode, pagewin::Handle object,
                         LPARAM lParam) override;
    // The menu of the selection's kind at the screen point; nothing without a selection.
    void ShowContextMenu(QPoint screenPoint);
    // The outcome of the last update of the page in the frame's status line, when it went wrong.
    void ShowPageStatus();
    // The selected object: its handle, type, hit part and group content; FALSE when nothing
    // is selected.
    struct SelectedObject {
        pagewin::Handle handle = 0;
        int type = 0;
        int part = 0;
        int content = 0;
    };
    BOOL GetSelectedObject(SelectedObject& selected);
    BOOL IsUpdating() const { return m_bUpdating; }
    // While an update's progress is asked about, input for the view or its page window is
    // eaten: Escape or a button press cancels the update.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL IsDragging() const { return m_bDragInProgress; }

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
    // OVM_PREPAREPICKING: a wizard is about to pick from this page's data; the mouse is given
    // up to it: an area zoom being drawn ends without zooming (cvd_page_client_item_view_zoom_area.cpp).
    // 0.
    LRESULT OnPreparePicking(WPARAM wParam, LPARAM lParam);

    // Edit menu: the selection to and from the clipboard, cleared, or every object selected.
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    // Edit/Paste Special...: the form to paste in chosen from those on the clipboard.
    void OnEditPasteSpecial();
    void OnEditClear();
    void OnEditSelectAll();
    void OnUpdateEditCopy(CCmdUI* pCmdUI);
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnUpdateEditClear(CCmdUI* pCmdUI);
    // Before a copy or cut of a selection holding objects no clipboard takes, the user is asked
    // whether to go on (the caption names the command); FALSE when they stop.
    BOOL ConfirmUncopyable(UINT nCaptionId);

    // --- Graph menu and property commands (cvd_page_client_item_view_graph.cpp).
    void OnGraphCreate();
    // Enabled with a data item to graph; rebuilds the Select Graph and Delete Plot items of
    // the menu it comes from.
    void OnUpdateGraphCreate(CCmdUI* pCmdUI);
    void OnGraphAddPlot();
    void OnUpdateGraphAddPlot(CCmdUI* pCmdUI);
    // Graph/Add Axis (cvd_page_client_item_view_axis.cpp): the add-axis request to the data
    // view; enabled while the current graph can take another axis.
    void OnGraphAddAxis();
    void OnUpdateGraphAddAxis(CCmdUI* pCmdUI);
    // Entries 1-9 of the Select Graph and Delete Plot submenus.
    void OnSelectGraph(UINT nID);
    void OnDeletePlot(UINT nID);
    // The last entries of the submenus: every graph or plot in a list to choose from.
    void OnMoreGraphs();
    void OnMorePlots();
    void OnGraphProperties();
    void OnUpdateGraphProperties(CCmdUI* pCmdUI);
    void OnTextProperties();
    void OnUpdateTextProperties(CCmdUI* pCmdUI);
    void OnSizeAndPosition();
    void OnUpdateSizeAndPosition(CCmdUI* pCmdUI);
    void OnFileImport();
    // Graph k of the page made current and selected; plot k of the current graph deleted.
    void SelectGraph(int k);
    void DeletePlot(int k);

    // --- The right button's menu entries (cvd_page_client_item_view_context_menu.cpp).
    // Entries that run another command of the page: it is routed to the view, then to the
    // page's tools.
    void OnContextAlias(UINT nID);
    void OnUpdateContextAlias(CCmdUI* pCmdUI);
    void OnObjectProperties();
    void OnContextClear();
    void OnContextHide();
    void OnAxisTextProperties();
    void OnContextGraphProperties();
    void OnAxisGraphProperties();
    // Text editing of the selected text, an undo step recorded first; without one.
    void EditSelectedText();
    void RunTextEditor();
    // The answers to the page window's notices, by notice.
    LRESULT NoticeUpdateStart(pagewin::Handle object, LPARAM detail);
    LRESULT NoticeUpdateProgress(pagewin::Handle object, LPARAM detail);
    LRESULT NoticeUpdateEnd(pagewin::Handle object, LPARAM detail);
    LRESULT NoticeDoubleClick(pagewin::Handle object, LPARAM detail);
    LRESULT NoticeCreated(pagewin::Handle object, LPARAM detail);
    LRESULT NoticeDragStart(pagewin::Handle object, LPARAM detail);
    LRESULT NoticeDragEnd(pagewin::Handle object, LPARAM detail);
    LRESULT NoticeDeleteRequest(pagewin::Handle object, LPARAM detail);
    LRESULT NoticeButtonDown(pagewin::Handle object, LPARAM detail);
    LRESULT NoticeMouse(pagewin::Handle object, LPARAM detail);
    LRESULT NoticeKeyOrTool(pagewin::Handle object, LPARAM detail);
    // The answers to a double-click on an object and to a new object.
    void OnDoubleClick(pagewin::Handle object);
    // Makes the graph the selected object belongs to the page's current graph and, for a part
    // of a plot, that plot its current plot, so that the property pages work on what was
    // clicked; selects the axis element of the page shown. The page for the selection (the
    // graph's when the property engine lacks the part's page); 0 when no page shows it.
    UINT MakeSelectionCurrent(const SelectedObject& selected);
    void OnObjectCreated(pagewin::Handle object);
    // The right button released over the object: it is selected unless it already is, and
    // the selection's menu shown where the button was released, else on the selection.
    void ContextMenuAt(pagewin::Handle object);
    // Clears the selected axis when another axis of its dimension can take its plots; FALSE
    // when it is the only one (nothing changes).
    BOOL ClearSelectedAxis(const SelectedObject& selected);

    // The first graph and plot the submenus list.
    int m_nFirstGraphOffset = 0;
    int m_nFirstPlotOffset = 0;
    // The page is being updated (from its start notice to its end notice); objects are being
    // dragged.
    BOOL m_bUpdating = FALSE;
    BOOL m_bDragInProgress = FALSE;
    BOOL m_bEatingInput = FALSE;
    BOOL m_bUpdateCancelled = FALSE;
    // Steps of the drawing tools and of drags carry no label when the profile says so.
    BOOL m_bNoToolUndo = FALSE;
    BOOL m_bNoDragUndo = FALSE;
    // Focus and activation taken back after a page update.
    HWND m_hSavedFocus = nullptr;
    HWND m_hSavedActive = nullptr;

    DECLARE_MESSAGE_MAP()
};
