#pragma once
// ODWItemView: the view of a worksheet item. It draws nothing itself: the worksheet engine's
// grid window, made as a child that fills the view's client area, shows and edits the cells.
// The view passes its window messages on to the grid window, turns the worksheet commands into
// the grid window's requests (naming the undoable steps first), keeps the worksheet settings
// in the application profile and prints through the grid window.
//
// Every request is the grid window's request message (grid::kRequestMessage) with a sub-code
// and an argument, sent synchronously; a request to a view without a grid window answers 0.

#include "notebook/item_view.h"
#include "worksheet/worksheet_undo_names.h"

#include "engines/sheetgrid/grid_requests_api.h"
#include "platform/classlib/cmdtarget.h"

#include <string>

// The request code of a grid dialog: the request message in the high word, the sub-code below.
constexpr LONG WorksheetRequestCode(WPARAM subCode) {
    return static_cast<LONG>((static_cast<DWORD>(grid::kRequestMessage) << 16) |
                             static_cast<DWORD>(subCode & 0xFFFF));
}

// The first print flag without a profile value.
inline constexpr int kDefaultPrintFlag1 = 2032;

// The smallest grid window the view makes, in pixels each way.
inline constexpr int kMinWorksheetWindowSize = 100;

class OColStatView;

class ODWItemView : public ODataView {
    DECLARE_DYNCREATE(ODWItemView)
public:
    ODWItemView() = default;
    ~ODWItemView() override = default;

    // --- The grid window.
    // A grid window over a new sheet, titled with the item's title, filling the client area (at
    // least kMinWorksheetWindowSize each way), wired to the page engine and the application's
    // worksheet callback, with the profile's settings. 0, or -1 after telling the user.
    int CreateWorksheetWindow();
    // The same for a grid window over the engine's existing sheet: the grid window keeps its
    // own title, which the application's worksheet callback is told. 0, or -1 after a report.
    int AttachWorksheetWindow(WORD sheet);
    // The grid window; null when none was made or it is gone.
    HWND GetWorksheetWindow() const;
    // The grid window is the window the view hosts for its item.
    HWND GetItemWindow() const override { return GetWorksheetWindow(); }
    // A request to the grid window; 0 without one.
    LRESULT SendWorksheetMessage(WPARAM subCode, LPARAM lParam);
    // Any message to the grid window; 0 without one.
    virtual LRESULT SendToWorksheet(UINT message, WPARAM wParam, LPARAM lParam);

    // --- Settings. The worksheet section of the profile into the grid window (the zero date
    // only for a worksheet made new), and back.
    void LoadWorksheetSettings(HWND window);

    // --- Data for the wizards.
    // The block over the worksheet item's cells; none without a worksheet item.
    DataBlock* GetDataBlock() override;
    // The selection's corners as (last row << 16 | first row) and (last column << 16 | first
    // column); TRUE.
    int GetSelectedRange(long& first, long& last) override;
    // The same rows, and the columns from the anchor's to the moving corner's, as the user
    // dragged (dw_item_view_graphs.cpp); 0 without a grid window.
    int GetPickSelection(long& rows, long& columns) override;

    // --- Column statistics (dw_item_view_statistics.cpp).
    // The open statistics view of this worksheet, or none.
    OColStatView* GetColStatView() const { return m_pColStatView; }
    void SetColStatView(OColStatView* pView) { m_pColStatView = pView; }
    // View/Statistics: the open statistics view comes to the top; else, with every maximised
    // window of the notebook restored, a new one opens.
    virtual void ShowStatistics();
    // A statistics frame of the notebook titled with the item's name, over this worksheet;
    // FALSE when none can be made.
    BOOL OpenColumnStatistics(const CString& itemName);

    // --- Printing. With the prompt the whole sheet prints after the print dialog, without it
    // the used range prints on the default printer.
    void PrintItem(BOOL bPrompt) override;
    virtual void PrintWorksheet(BOOL bPrompt);
    // The print options record: the option word holds the first print flag of the profile in its
    // low word and the second in its high word.
    virtual void GetPrintOptions(grid::CommandRecord& options);
    // The option word as the grid window left it goes back into the profile.
    virtual void SavePrintOptions(const grid::CommandRecord& options);
    // The name in the printed heading: the item's, at most 80 bytes.
    virtual std::string GetPrintHeading() const;
    // The print requests for the filled record: the whole sheet with the prompt, else the
    // used range.
    virtual void SendPrintRequests(grid::CommandRecord& options, BOOL bPrompt);

    // --- File/Import: the notebook's import filters read a file into the grid window at its
    // insertion cell (dw_item_view_filters.cpp).
    void ImportWorksheet();
    // File/Export: the notebook's export filters write the selection, or the used area, to a file.
    void ExportWorksheet();

    // --- Commands.
    // Every command the view routes, whoever handles it (Save, Exit, the edit commands...),
    // finds the entry being typed entered; while the grid window cannot take it the command
    // does not run.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void OnEditGoTo();
    void OnEditInsertionMode();
    void OnUpdateEditInsertionMode(CCmdUI* pCmdUI);
    void OnTransformsSort();
    // Transforms/User-Defined...: the evaluator's transform dialog over the grid window through
    // the application's transform runner, made on first use (dw_item_view_transforms.cpp).
    void OnTransformsUserDefined();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnUpdateEditPaste(CCmdUI* pCmdUI);
    void OnEditTransposePaste();
    void OnEditClear();
    void OnEditInsertCells();
    void OnEditDeleteCells();
    // Undo and redo are the same request: the grid window keeps one step that it undoes and
    // redoes in turn.
    void OnEditUndo();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnEditRedo();
    void OnUpdateEditRedo(CCmdUI* pCmdUI);

protected:
    // A grid window filling the client area, at least kMinWorksheetWindowSize each way; null
    // when the engine makes none.
    HWND MakeGridWindow(LPCSTR title, DWORD flags);
    // The new grid window gets the profile's settings and the application's callback, and the
    // frame is laid out again; answers the main frame's window named in the callback record.
    HWND FinishWorksheetWindow(HWND window);
    // The named step: the undo name first, then the request.
    LRESULT SendNamedRequest(UINT undoName, WPARAM subCode, LPARAM lParam);

    // --- Window messages (dw_item_view_messages.cpp).
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    // The grid window goes with the view.
    void OnDestroy();
    LRESULT OnCloseMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnWorksheetRequest(WPARAM wParam, LPARAM lParam);
    // The class library's handling, then the same message to the grid window; the first
    // answer.
    template <UINT Message>
    LRESULT OnForwardMessage(WPARAM wParam, LPARAM lParam) {
        const LRESULT result = Default();
        SendToWorksheet(Message, wParam, lParam);
        return result;
    }

    HWND m_hWorksheet = nullptr;
    OColStatView* m_pColStatView = nullptr;

    DECLARE_MESSAGE_MAP()
};

// The worksheet section of the profile from the grid window: column width, number format,
// date and time pictures (a picture that does not fit the profile's buffer is left as it was)
// and the zero date.
void SaveWorksheetPreferences(HWND window);
