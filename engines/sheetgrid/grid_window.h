#pragma once
// The grid window: a child window that shows one sheet as a spreadsheet, edits it in place,
// selects, scrolls, exchanges blocks with the clipboard, undoes one step, prints, and answers
// the program's requests (grid_requests.h). One GridWindow object lives beside each window
// handle of the grid class, from the window's creation to its last message.

#include "engines/sheetgrid/grid_layout.h"
#include "engines/sheetgrid/grid_requests_api.h"
#include "engines/sheetgrid/grid_state.h"
#include "engines/sheetgrid/sheet_api.h"
#include "engines/sheetgrid/sheet_table.h"
#include "engines/sheetgrid/undo_step.h"

#include "platform/win/winapi.h"

#include <QPointer>

#include <array>
#include <optional>
#include <string>

class QScrollBar;

namespace sheetgrid {

inline constexpr char kGridClassName[] = "SheetGridWindow";

// Scroll-bar requests of WM_HSCROLL and WM_VSCROLL (the code in the low word of wParam, the
// position in its high word).
inline constexpr int kScrollLineUp = 0;
inline constexpr int kScrollLineDown = 1;
inline constexpr int kScrollPageUp = 2;
inline constexpr int kScrollPageDown = 3;
inline constexpr int kScrollThumbPosition = 4;
inline constexpr int kScrollThumbTrack = 5;
inline constexpr int kScrollTop = 6;
inline constexpr int kScrollBottom = 7;

// The window-menu command message and its close command.
inline constexpr UINT kSysCommandMessage = 0x0112;
inline constexpr WPARAM kSysCommandClose = 0xF060;

// The page engine's entries the window calls (handed over by the wiring sub-codes): the
// sheet's cells changed, its titles changed, the sheet as a whole changed, the window went.
// Each answers how many pages it marked for redrawing, which the window does not need.
using PageNotifyEntry = int (*)(WORD sheet);
enum class PageNotice { Cells = 0, Titles = 1, Sheet = 2, WindowGone = 3 };

class GridWindow {
public:
    // Makes a grid window over a new sheet, or over the existing sheet `attach` (which it then
    // holds too); null when the sheet does not exist or the window cannot be made.
    static HWND Create(LPCSTR title, int left, int top, int width, int height, HWND parent,
                       SheetHandle attach);
    // The object of a grid window, or null for any other handle.
    static GridWindow* From(HWND window);

    HWND Handle() const { return hwnd_; }
    SheetHandle SheetId() const { return sheetId_; }
    Sheet& GetSheet() { return *sheet_; }
    const Sheet& GetSheet() const { return *sheet_; }
    GridState& State() { return state_; }
    const GridState& State() const { return state_; }
    const UndoStep& Undo() const { return undo_; }
    bool IsEditing() const { return editing_; }
    const std::string& EditText() const { return editText_; }
    int TopRow() const { return topRow_; }
    int LeftColumn() const { return leftColumn_; }
    bool IsModified() const { return modified_; }
    // The window shows its sheet without letting the user change it (grid::kSetReadOnly).
    bool IsReadOnly() const { return readOnly_; }

    // The program's request (grid_requests.cpp).
    LRESULT Request(WPARAM subCode, LPARAM argument);
    // The answer of a request for a step: 1 when it was made; 0 when it changed nothing, which
    // the program is told (the unchanged step) so that the step's name goes.
    LRESULT StepDone(bool done);

    // The layout of the window's client area now.
    GridLayout Layout() const;

    // --- Steps that change the sheet (grid_edit.cpp). Each asks the program for its name
    // through the callback first (code, op code, argument), keeps the range for undo, changes
    // the sheet, marks it modified, tells the page engine and repaints.
    void BeginStep(UINT notify, WPARAM opCode, LPARAM argument, const CellRange& range, bool titles);
    void EndStep(PageNotice notice);
    // Undoes, or redoes the undone step.
    bool ToggleUndo();
    // The step of writes the program is about to make (grid::kKeepStep), and its writes taken
    // back with the step before it restored (grid::kDiscardKeptStep): false when the sheet's
    // step is no longer the kept one.
    void KeepStep(const CellRange& range, bool titles);
    bool DiscardKeptStep();
    // The cursor cell gets the typed text by the sheet's formats: true when no entry is left
    // open. An entry the sheet cannot take stays open (false), and the user is told why when
    // tellWhy is set.
    bool CommitEdit(bool tellWhy = true);
    void CancelEdit();
    void StartEdit(std::string text);
    bool Cut();
    bool Copy() const;
    bool Paste(bool transposed);
    bool CanPaste() const;
    void ClearSelection();
    // The selection cut back to the sheet's used cells (at least its first cell).
    CellRange UsedSelection() const;

    // --- The grid's dialogs (grid_dialogs.cpp): false when cancelled.
    bool GoToDialog();
    bool SortDialog();
    bool ColumnTitlesDialog();
    bool InsertCellsDialog();
    bool DeleteCellsDialog();
    // What the dialogs do.
    void GoTo(int column, int row);
    void SortSelection(bool descending);
    void SetColumnTitle(int column, const std::string& title);
    enum class Shift { Down, Right, Rows, Columns };
    // False (after telling the user) when cells would be pushed past the sheet's last row or
    // column; nothing changes then.
    bool InsertCells(Shift shift);
    void DeleteCells(Shift shift);

    // --- Printing (grid_print.cpp): the range, or the whole used area.
    bool Print(void* record, bool all);

    // --- Input (grid_input.cpp).
    void KeyDown(WPARAM key);
    void Char(WPARAM character);
    void MouseDown(POINT point, WPARAM keys);
    void MouseMove(POINT point, WPARAM keys);
    void MouseUp();
    void Scroll(bool vertical, int code, int position);
    // A wheel turned (rows, or columns with Shift) or tilted (columns) by delta, in the
    // system's units of 120 a notch; a touchpad's smaller steps add up.
    void Wheel(bool tilted, int delta, WPARAM keys);
    // Scrolls so that the cursor cell is in view.
    void ShowCursor();

    // --- The scroll bars (grid_scroll_bars.cpp).
    // Their breadth in the desktop's style.
    static int ScrollBarBreadth();
    // Places and sets them for the window's size, the rows and columns shown and the sheet's
    // used part.
    void SyncScrollBars();
    // Whether a mouse message at the client point is the scroll bars' (Qt handles them).
    bool OnScrollBar(POINT point) const;

    // Tells the program through the worksheet callback; 0 without a callback.
    LRESULT Notify(UINT code, WPARAM wParam, LPARAM lParam) const;
    void NotifyPages(PageNotice notice) const;
    // Brings the scroll bars up to date and repaints, unless a batch of writes is open.
    void Repaint();
    // The sheet changed through the cell entries (see SheetChangedOutside).
    void ChangedOutside(PageNotice notice);

private:
    friend LRESULT CALLBACK GridProc(HWND, UINT, WPARAM, LPARAM);
    // The handlers of the program's requests (grid_requests.cpp).
    friend struct GridRequests;
    GridWindow(SheetHandle sheet, Sheet* data);
    LRESULT Procedure(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();

    HWND hwnd_ = nullptr;
    SheetHandle sheetId_;
    Sheet* sheet_;
    GridState state_;
    UndoStep undo_;
    // While the step kept by kKeepStep is the sheet's step: the step it replaced and the
    // modified state before it, which discarding the kept step brings back.
    struct BeforeKept {
        UndoStep step;
        bool modified = false;
    };
    std::optional<BeforeKept> beforeKept_;
    std::string nextStepName_; // set by the program just before a step
    bool editing_ = false;
    std::string editText_;
    int topRow_ = 0;
    int leftColumn_ = 0;
    int wheelRows_ = 0;    // wheel turns not yet a whole row
    int wheelColumns_ = 0; // and not yet a whole column
    bool modified_ = false;
    bool readOnly_ = false;
    int batch_ = 0;
    bool stepInBatch_ = false;    // the program kept an undo step for the open batch's writes
    bool writtenInBatch_ = false; // the open batch has writes that no kept step covers
    enum class Drag { None, Cells, Columns, Rows };
    Drag drag_ = Drag::None;
    bool callbackSet_ = false;
    grid::CallbackRecord callback_{};
    HWND frameWindow_ = nullptr;
    std::array<PageNotifyEntry, 4> pageEntries_{};
    bool printRangeSet_ = false;
    CellRange printRange_;
    std::array<QPointer<QScrollBar>, 2> bars_; // horizontal, vertical; children of the window's widget
};

// The sheet's update mode changed: the windows showing it repaint, unless the sheet holds
// redrawing (update mode 0) or a window has a batch of writes open.
void RepaintWindowsOf(SheetHandle sheet);
// The sheet changed through the cell entries: as after a step of their own, the windows showing
// it count it as modified, tell the linked pages (once a batch of writes is over) and repaint
// (unless the sheet holds redrawing).
void SheetChangedOutside(SheetHandle sheet, PageNotice notice);

// The window procedure of the grid class.
LRESULT CALLBACK GridProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace sheetgrid
