#pragma once
// OPageClientItemView: the view of a graph page item. It draws nothing itself: the page
// engine's page window, made as a child that fills the view's client area, shows and edits
// the page. The view keeps the page window over its client area, passes it paint, focus,
// keys and scrolling, and turns the zoom, undo, redo, View Page and print commands into page
// window messages. The page window reports what happens on it through the view's
// notification entry (OnPageNotify).
//
// The product view (OCVDPageClientItemView) maps the commands onto these handlers.

#include "notebook/item_view.h"

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/notices_api.h"

#include <array>
#include <memory>

class CCmdUI;
class CPrintInfo;
class OGraphPageObject;
class OPageClientItem;

// The zoom indexes: 50 %, 100 %, 200 %, 400 %, fit to the window; the product view also uses
// full screen and a custom percentage.
inline constexpr int kZoom50 = 0;
inline constexpr int kZoom100 = 1;
inline constexpr int kZoom200 = 2;
inline constexpr int kZoom400 = 3;
inline constexpr int kZoomFitIndex = 4;
inline constexpr int kZoomFullScreen = 5;
inline constexpr int kZoomCustom = 6;

// The zoom commands (Ctrl+F, Ctrl+5, Ctrl+1, Ctrl+2, Ctrl+4) and View/Page (F7).
inline constexpr UINT ID_ZOOM_FIT = 32861;
inline constexpr UINT ID_ZOOM_50 = 32862;
inline constexpr UINT ID_ZOOM_100 = 32863;
inline constexpr UINT ID_ZOOM_200 = 32864;
inline constexpr UINT ID_ZOOM_400 = 32865;
inline constexpr UINT ID_VIEW_PAGE = 32790;

// The value the page window is sent for a zoom index (message kSetZoom): tens of percent,
// pagewin::kZoomFit for fit; 0 for an index outside the table.
LPARAM ZoomValueOfIndex(int index);
// The zoom index after stepping from index: forward (step >= 1), back (step < 0) or kept (0),
// wrapping over the five table entries.
int SteppedZoomIndex(int index, int step);

// A paper of the printer paper table: its code and its two sides in tenths of a millimetre.
struct PaperSize {
    short code;
    short width;
    short height;
};
// The paper code that fits a page of the given size (thousandths of an inch) best; 0 when
// none comes near.
int PaperCodeForPage(long widthMils, long heightMils);
// The paper of a code, or null.
const PaperSize* PaperOfCode(int code);

class OPageClientItemView : public OPickeeView {
    DECLARE_DYNCREATE(OPageClientItemView)
public:
    OPageClientItemView();
    ~OPageClientItemView() override;

    // --- The page window.
    // A page window filling the client area, titled lpszTitle (else "notebook path!item
    // name"), its notices registered, at 50 %; shown or hidden. 0, or 1 when the engine made
    // no window (nothing else is sent then).
    virtual int CreatePageWindow(LPCSTR lpszTitle, BOOL bShow, HWND hWorksheet);
    // A notice of the page window: non-zero makes the engine abandon the action. Here only a
    // delete request of a plot's data asks whether the graph goes too.
    virtual LRESULT OnPageNotify(HWND hWnd, UINT nMessage, UINT nCode, pagewin::Handle object, LPARAM lParam);
    // Exchanges the view option; the old value.
    virtual DWORD CopyViewOption(DWORD dwOption);
    virtual DWORD GetViewOption() { return m_dwViewOption; }
    HWND GetItemWindow() const override { return m_hPageWindow; }
    HWND GetPageWindow() const { return m_hPageWindow; }
    void SetWorksheetWindow(HWND hWnd) { m_hWorksheetWindow = hWnd; }
    HWND GetWorksheetWindow() const { return m_hWorksheetWindow; }
    // The wrapper over the page, made on first use; null without a page window.
    OGraphPageObject* GetPageObject();
    OPageClientItem* GetPageItem() const;
    BOOL IsPageView() override { return TRUE; }

    // --- Zoom.
    virtual void SelectZoomFit();
    virtual void SelectZoom50();
    virtual void SelectZoom100();
    virtual void SelectZoom200();
    virtual void SelectZoom400();
    virtual void SetZoomIndex(int index) { m_nZoomIndex = index; }
    virtual int GetZoomIndex() { return m_nZoomIndex; }
    // The next (step >= 1), previous (step < 0) or same zoom of the table, applied.
    virtual void StepZoom(int step);
    // The page window zoomed to the zoom index.
    void ApplyZoomIndex();

    // --- Undo.
    // Records an undo point named by the string (with the labels switched on), or without a
    // label when nStringId is 0 or undo is disabled. When the page cannot record it the user
    // may switch recording off for the page. The page window's answer (non-zero: failed).
    virtual LRESULT BeginUndoStep(UINT nStringId, UINT nUnused = 0);
    BOOL IsUndoDisabled() const { return m_bUndoDisabled; }

    // --- Selection and data.
    // TRUE when the object is the view's own page item.
    virtual BOOL IsSelected(const CObject* pDocItem) const;
    // The view of the Excel worksheet that feeds the page, else of its worksheet; null.
    virtual OItemView* GetDataSourceView();

    // --- Printing.
    // The print dialog's flags, the printer's defaults and the paper and orientation chosen
    // for the page's size; then the prompt or the default printer. FALSE when nothing prints.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void PrintItem(BOOL bPrompt) override { PrintPage(bPrompt); }
    // The page printed by the page window on the printer (PDF file) chosen.
    virtual void PrintPage(BOOL bPrompt);
    // The paper and orientation the last preparation chose.
    int GetPaperCode() const { return m_nPaperCode; }
    BOOL IsLandscape() const { return m_bLandscape; }

    // --- Window messages (page_client_item_view.cpp).
    virtual void OnDestroy();
    virtual void OnShowWindow(BOOL bShow, UINT nStatus);
    virtual void OnSize(UINT nType, int cx, int cy);
    virtual BOOL OnEraseBkgnd(CDC* pDC);
    virtual void OnMove(int x, int y);
    virtual void OnPaint();
    void OnSetFocus(CWnd* pOldWnd) override;
    virtual void OnKillFocus(CWnd* pNewWnd);
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);

    // --- Commands (page_client_item_view_commands.cpp).
    virtual void OnZoomFit();
    virtual void OnZoom50();
    virtual void OnZoom100();
    virtual void OnZoom200();
    virtual void OnZoom400();
    virtual void OnEditUndo();
    virtual void OnEditRedo();
    virtual void OnUpdateEditUndo(CCmdUI* pCmdUI);
    virtual void OnUpdateEditRedo(CCmdUI* pCmdUI);
    // Draws the page again after a cancelled redraw.
    virtual void OnViewPage();

    // The entry the page window calls with its notices.
    static LRESULT NotificationEntry(HWND hWnd, UINT nMessage, UINT nCode, pagewin::Handle object,
                                     LPARAM lParam);

protected:
    // Sets the zoom index and applies it.
    void ZoomTo(int index);
    // Undo and Redo share one update: enabled with the label and the key when the page's
    // step is in the state the command applies to.
    void UpdateUndoRedo(CCmdUI* pCmdUI, BOOL bRedo);

    std::unique_ptr<OGraphPageObject> m_pPageObject;
    HWND m_hPageWindow = nullptr;
    HWND m_hWorksheetWindow = nullptr;
    int m_nZoomIndex = kZoom50;
    BOOL m_bControlDown = FALSE;
    DWORD m_dwViewOption = 1;
    BOOL m_bUndoDisabled = FALSE;
    int m_nPaperCode = 0;
    BOOL m_bLandscape = FALSE;
    pagewin::NotifyRegistration m_registration;

    DECLARE_MESSAGE_MAP()
};
