#pragma once
// The page window: a child window that shows one page, zooms and scrolls it, selects objects
// by click, draws new lines, boxes, ellipses and texts with its tools, keeps one undo step,
// cuts, copies and pastes the selection, prints, and answers the page-window messages
// (pagewin_api.h, message::...), each dispatched through a table to a named handler. It
// tells the view registered with message::kRegisterNotify what happens (Notification).
// One PageWindow object lives beside each window handle of the page class.

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/io/page_persist.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/model/page_engine.h"
#include "engines/pagewin/notices_api.h"
#include "engines/pagewin/render/hit_map.h"
#include "engines/pagewin/render/page_mapping.h"
#include "engines/pagewin/window/page_columns.h"

#include "platform/win/winapi.h"

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QScrollBar;

namespace pagewin {

inline constexpr char kPageClassName[] = "PageWindow";

class PageWindow {
public:
    // A window over a new page (with its source record and linked-data record, linked to the
    // worksheet window's sheet when given); null when it cannot be made.
    static HWND Create(HWND parent, LPCSTR title, int left, int top, int width, int height, HWND worksheet);
    // The object of a page window, or null.
    static PageWindow* From(HWND window);
    // The page window whose source record this is, or null.
    static PageWindow* FromRecord(Handle record);

    HWND Window() const { return hwnd_; }
    Handle Page() const { return page_; }
    Handle Record() const { return record_; }
    bool Undone() const { return undone_; }
    // Zoom in tenths of percent... kept as a factor; the fit zoom when fitting.
    double Zoom() const;
    // The zoom that fits the page into a client rectangle.
    double FitZoom(const RECT& client) const;
    // The mapping from the page to the window's client area now.
    PageMapping Mapping() const;
    // The page fitted into another window and centred there, whatever this window's zoom.
    PageMapping FittedMapping(HWND window) const;

    LRESULT Procedure(UINT message, WPARAM wParam, LPARAM lParam);

    // The class id the program gave the page (kSettingClassId), or the page object's own.
    CLSID ClassId() const;
    // After the page's objects were replaced (undo, load): the records are found again and
    // the selection is dropped.
    void AfterReplace();

    // Repaints the windows whose pages are marked for redrawing (a linked sheet changed);
    // answers how many.
    static int RefreshMarkedPages();

    // The default of undo recording for new windows (ordinals 159 and 160).
    static bool& RecordsUndoByDefault();

    // --- Message handlers (page_window_messages.cpp), by the table there.
    LRESULT SetPageAttribute(WPARAM code, LPARAM value);
    LRESULT GetPageAttribute(WPARAM code, LPARAM index);
    LRESULT SetGraphAttribute(WPARAM code, LPARAM value);
    LRESULT GetGraphAttribute(WPARAM code, LPARAM index);
    LRESULT GetSelectionAttribute(WPARAM code, LPARAM index);
    LRESULT ObjectKind(WPARAM object, LPARAM);
    LRESULT PageHandle(WPARAM, LPARAM);
    LRESULT SourceRecord(WPARAM, LPARAM);
    LRESULT SetSetting(WPARAM setting, LPARAM value);
    LRESULT GetSetting(WPARAM setting, LPARAM value);
    LRESULT DrawOn(WPARAM window, LPARAM dc);
    LRESULT Print(WPARAM, LPARAM dc);
    // (1 selection / 0 page, 0): global memory holding a METAFILEPICT, or 0 (page_picture.cpp).
    LRESULT Picture(WPARAM selectionOnly, LPARAM);
    LRESULT SetZoom(WPARAM zoom, LPARAM);
    LRESULT GetZoom(WPARAM, LPARAM);
    LRESULT ZoomAbout(WPARAM thousandths, LPARAM point);
    LRESULT SelectionBounds(WPARAM, LPARAM rect);
    LRESULT SetCurrentPage(WPARAM flag, LPARAM);
    LRESULT Importing(WPARAM starting, LPARAM);
    LRESULT Loaded(WPARAM, LPARAM);
    LRESULT RecordUndo(WPARAM, LPARAM label);
    void RecordOwnUndo();
    // The page as it was before the step, and the step's name, as the one undo step.
    void KeepStep(std::string page, std::string label);
    LRESULT UndoLabel(WPARAM size, LPARAM buffer);
    LRESULT UndoRedo(WPARAM, LPARAM);
    LRESULT UndoRecording(WPARAM, LPARAM flag);
    LRESULT SetTool(WPARAM tool, LPARAM);
    LRESULT GetTool(WPARAM, LPARAM);
    LRESULT GetLineToolEnd(WPARAM which, LPARAM);
    LRESULT SetLineToolEnd(WPARAM which, LPARAM end);
    LRESULT Group(WPARAM, LPARAM);
    LRESULT Ungroup(WPARAM, LPARAM);
    LRESULT SendToBack(WPARAM, LPARAM);
    LRESULT BringToFront(WPARAM, LPARAM);
    LRESULT Cut(WPARAM, LPARAM);
    LRESULT Copy(WPARAM, LPARAM);
    LRESULT Paste(WPARAM, LPARAM);
    LRESULT PasteSpecial(WPARAM format, LPARAM);
    LRESULT Clear(WPARAM, LPARAM);
    LRESULT CanPaste(WPARAM, LPARAM);
    // Pastes from the first of the formats the clipboard holds; true when objects came.
    bool PasteFrom(std::initializer_list<const char*> formats);
    LRESULT RegisterNotify(WPARAM, LPARAM registration);
    LRESULT UnitOfSizes(WPARAM set, LPARAM unit);

    // --- The unit and resize rules (page_window_defaults.cpp), kept as attributes of the page.
    // Takes the defaults stored for new page windows; a unit not stored or unknown is inches.
    void TakeStoredDefaults();
    Unit PageUnit() const;
    bool ResizesWithGraph() const;
    bool KeepsAspect() const;
    LRESULT SetUnit(WPARAM unit, LPARAM);
    LRESULT SetResizeWithGraph(WPARAM, LPARAM flag);
    LRESULT SetKeepAspect(WPARAM, LPARAM flag);
    LRESULT LinkWorksheet(WPARAM, LPARAM worksheet);
    LRESULT FillUnitText(WPARAM code, LPARAM control);
    LRESULT BeginZoomArea(WPARAM, LPARAM rect);
    LRESULT EndZoomArea(WPARAM, LPARAM rect);
    LRESULT ConvertRectangle(WPARAM, LPARAM rect);

    // Calls the registered view: its answer (1 cancels), 0 without a view.
    LRESULT Notify(Notification code, Handle object, LPARAM detail) const;
    // The topmost object of the page under the client point with the part hit, or no object:
    // a graph's axis, plot data or line set where the last painting drew one, else the
    // page's object whose rectangle holds the point.
    Hit HitTest(QPointF client) const;
    // Selects the object hit alone and keeps the part hit as its kHitPart; a plot's
    // regression line hit before it had a line set of its own gets one.
    void SelectHit(Hit hit);
    // The object's place in the client area: for a part of a graph, around what the last
    // painting drew of it (of the part a click selected it by, when that was drawn); else its
    // rectangle.
    QRectF DeviceBounds(Handle object) const;
    // Brings the scroll bars up to date and invalidates the client area unless redrawing is
    // suspended or an import is running.
    void Repaint();

    // --- Scrolling (page_window_scroll.cpp).
    // The part of the client area the page shows in: the client area less the scroll bars the
    // zoomed page needs.
    QSizeF Viewport() const;
    // The zoomed page's size in pixels.
    QSizeF PagePixels() const;
    // The scroll bar of the direction, while shown; null otherwise.
    QScrollBar* ScrollBar(bool vertical) const;

private:
    static constexpr double kScreenDpi = 96.0; // the window's pixels per inch

    PageWindow() = default;

    void Paint();
    void MouseDown(QPointF point, bool doubleClick);
    void MouseMove(QPointF point);
    void MouseUp(QPointF point);
    void KeyDown(WPARAM key);
    void Scroll(bool vertical, int request);
    // Moves the view by the wheel's turn: vertically, or horizontally with Shift or a tilt.
    void Wheel(UINT message, WPARAM wParam);
    // Moves the page by pixels along one direction, within the scroll bar's range.
    void ScrollBy(bool vertical, double pixels);
    // How far the page may be moved from the centre along a direction: 0 when it fits.
    double ScrollLimit(bool vertical) const;
    // The page's offset from the viewport's centre: none along a direction where it fits.
    QPointF Offset() const;
    // Shows, hides and sets the scroll bars for the zoom, the window's size and the offset.
    void SyncScrollBars();
    // A scroll bar was moved to the value.
    void ScrollBarMoved(bool vertical, int value);
    // Whether a mouse message at the client point belongs to a scroll bar.
    bool OnScrollBar(QPointF point) const;
    // A new drawn object for the tool over the page rectangle.
    Handle MakeToolObject(const Rectangle& area);
    // Deletes the selected objects; false when nothing is selected.
    bool DeleteSelection();

    friend LRESULT CALLBACK PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
    Handle page_ = 0;
    Handle record_ = 0;
    int zoom_ = kZoomFit;          // tens of percent, or kZoomFit
    QPointF scroll_;               // pixels the page is moved by
    QPointer<QScrollBar> bars_[2]; // horizontal, vertical; children of the window's widget
    Tool tool_ = Tool::Select;
    LineEnd lineStart_ = LineEnd::Plain;
    LineEnd lineEnd_ = LineEnd::Plain;
    NotifyRegistration notify_;
    bool current_ = true;    // the notebook's current page (kCurrentPage): its selection shows
    bool importing_ = false; // between the two kImporting messages around an import
    std::map<UINT, LPARAM> settings_;
    std::optional<CLSID> classId_;
    std::unique_ptr<PagePersist> persist_;
    HitMap hits_; // the parts of graphs the last painting drew
    Hit clicked_; // the object the last click selected and its part, until it is selected otherwise
    PageColumns columns_;
    // The one undo step: the page as it was (or, once undone, as it was before undoing).
    std::string undoPage_;
    std::string undoLabel_;
    bool undone_ = false;
    bool recording_ = true;
    // A tool's drag: where it began, and where it is now.
    bool dragging_ = false;
    QPointF dragFrom_;
    QPointF dragTo_;
};

// The sheet a worksheet window shows, by its request for it; 0 for none.
WORD SheetOfWorksheet(HWND worksheet);

// Runs the handler the message table has for the message; DefWindowProc for any other.
LRESULT DispatchPageMessage(PageWindow& window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace pagewin
