// The page engine's entries and its row in the module table.

#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/model/attribute_access.h"
#include "engines/pagewin/model/date_units.h"
#include "engines/pagewin/model/object_factory.h"
#include "engines/pagewin/model/page_engine.h"
#include "engines/pagewin/model/sheet_links.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/pagewin/render/page_painter.h"
#include "engines/pagewin/window/page_window.h"
#include "platform/win/gdi.h"
#include "platform/win/last_error.h"
#include "platform/win/modules.h"

#include <QPainter>

#include <new>
#include <utility>

namespace pagewin {
namespace {

// Adapts the engine's C++ functions to the plain entries that callers reach by ordinal. Calls on
// object handles go to the single PageEngine, and calls on windows go to PageWindow. Where an
// entry catches std::bad_alloc, it answers with its own failure value, so that exception does not
// cross into the caller. Notices from worksheet windows first mark the linked pages through the
// engine and then have PageWindow repaint them. The static registration at the end ties the
// functions to their ordinals.
constexpr win::ModuleVersion kVersion{4, 1, "pagewin version 4.01"};
// The widest attribute code that set and get let through: 0xFFFF goes on to the engine, while
// 0x10000 is answered with kErrorUnknownCode before any lookup.
constexpr UINT kLargestCode = 0xFFFF;

BOOL Initialise(HINSTANCE instance) {
    return PageEngine::Instance().Initialise(instance);
}

BOOL Terminate(HINSTANCE instance) {
    return PageEngine::Instance().Terminate(instance);
}

// One set of defaults serves every caller, whichever instance asks.
Handle DefaultObject(HINSTANCE) {
    return PageEngine::Instance().DefaultObject();
}

// Running out of memory answers 0, the same as a handle that names no object, so a caller cannot
// tell the two apart.
Handle NewEnumerator(Handle object) {
    try {
        return PageEngine::Instance().NewEnumerator(object);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

DWORD SetEnumerator(Handle enumerator, UINT code, LPARAM value) {
    try {
        // A run calls the caller's callback from inside this try, so a std::bad_alloc that escapes
        // the callback and the engine also ends as kErrorNoMemory.
        return PageEngine::Instance().SetEnumerator(enumerator, code, value);
    } catch (const std::bad_alloc&) {
        return kErrorNoMemory;
    }
}

int GetKind(Handle object) {
    // The enumerator's number goes straight to the caller, so renumbering Kind would change what
    // this entry answers.
    return static_cast<int>(PageEngine::Instance().Store().KindOf(object));
}

DWORD SetAttribute(Handle object, UINT code, LPARAM value) {
    if (code > kLargestCode)
        return kErrorUnknownCode;
    try {
        return SetThrough(PageEngine::Instance(), object, code, value);
    } catch (const std::bad_alloc&) {
        return kErrorNoMemory;
    }
}

LPARAM GetAttribute(Handle object, UINT code, LPARAM index) {
    LPARAM answer = 0;
    // Starts as the error for a code over the limit: such a code skips the block below and is
    // reported with this value.
    DWORD error = kErrorUnknownCode;
    if (code <= kLargestCode) {
        try {
            error = GetThrough(PageEngine::Instance(), object, code, index, answer);
        } catch (const std::bad_alloc&) {
            error = kErrorNoMemory;
        }
    }
    // Set on success too. An attribute may hold 0, so only the last error tells a real 0 from a
    // failed read.
    SetLastError(error);
    return error ? 0 : answer;
}

// The set and get entries for one kind of object refuse a handle of another kind.
template <Kind K>
DWORD SetOfKind(Handle object, UINT code, LPARAM value) {
    // The kind is tested before the code, so a handle of another kind gets kErrorNoObject even
    // when its code is out of range as well.
    if (PageEngine::Instance().Store().KindOf(object) != K)
        return kErrorNoObject;
    return SetAttribute(object, code, value);
}

template <Kind K>
LPARAM GetOfKind(Handle object, UINT code, LPARAM index) {
    if (PageEngine::Instance().Store().KindOf(object) != K) {
        // GetAttribute is not reached on this path, so the error is set here; otherwise the caller
        // would read one left by an earlier call.
        SetLastError(kErrorNoObject);
        return 0;
    }
    return GetAttribute(object, code, index);
}

Handle CreateObject(Handle page, int kind) {
    try {
        // The kind number is passed on unchecked; CreateOnPage decides whether to refuse it.
        return CreateOnPage(PageEngine::Instance(), page, kind);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

DWORD DeleteObject(Handle object) {
    return PageEngine::Instance().Delete(object);
}

HWND CreatePageWindow(HWND view, LPCSTR title, int left, int top, int width, int height, HWND worksheet,
                      DWORD) {
    try {
        return PageWindow::Create(view, title, left, top, width, height, worksheet);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

BOOL DestroyPageWindow(HWND window) {
    // Only handles that PageWindow recognises get past this test, so the entry cannot destroy a
    // window of another sort.
    if (!PageWindow::From(window))
        return FALSE;
    return DestroyWindow(window);
}

// Draws the record's page on the output context at its true size, from the context's origin.
BOOL DrawPage(Handle record, LPARAM, HWND, HDC output, HDC, LPARAM, LPARAM, LPARAM, LPARAM) {
    const ObjectStore& store = PageEngine::Instance().Store();
    // The kind test must come first, because the result of Find is dereferenced without a check.
    // Any other handle leaves page at 0, which the test below turns into FALSE.
    const Handle page = store.KindOf(record) == Kind::SourceRecord ? store.Find(record)->parent : 0;
    QPainter* painter = win::PainterOf(output);
    if (store.KindOf(page) != Kind::Page || !painter)
        return FALSE;
    // The horizontal resolution scales both directions. A context reporting 300 passes 300, and
    // one reporting 0 falls back to 96 so that the page keeps a usable scale.
    const double dpi = GetDeviceCaps(output, LOGPIXELSX);
    PaintPage(*painter, store, page,
              MappingForPage(store.SignedOf(page, kPageWidth), store.SignedOf(page, kPageHeight),
                             dpi > 0 ? dpi : 96));
    return TRUE;
}

BOOL IsUndone(Handle record) {
    // A record without a page window answers FALSE, the same as one whose step is not undone.
    const PageWindow* window = PageWindow::FromRecord(record);
    return window && window->Undone();
}

BOOL UndoDefault(int) {
    return PageWindow::RecordsUndoByDefault();
}

BOOL SetUndoDefault(int, BOOL record) {
    // Copied before the assignment, since RecordsUndoByDefault gives access to the flag itself and
    // would answer the new value afterwards. Any non-zero argument is stored as true: passing 5
    // makes the next call answer 1.
    const bool was = PageWindow::RecordsUndoByDefault();
    PageWindow::RecordsUndoByDefault() = record != FALSE;
    return was;
}

int DateRange(double* low, double* high, double minimum, double maximum) {
    // Both outputs are required, as they are dereferenced to bind references; a null one answers 0
    // and leaves the other untouched.
    if (!low || !high)
        return 0;
    return WidenDateRange(minimum, maximum, *low, *high) ? 1 : 0;
}

int DateSteps(double low, double high, double* major, double* minor) {
    if (!major || !minor)
        return 0;
    // The qualification is needed: the plain name would find this entry itself, while pagewin::
    // picks the function declared directly in that namespace.
    return pagewin::DateSteps(low, high, *major, *minor) ? 1 : 0;
}

// The unit codes of the labels of an axis whose major step is `major`: the unit each major
// tick names (axis part 2), and the larger unit of their second row (part 3).
int DateMajorUnit(double major, double, double*) {
    return DateLabelUnit(major);
}

// Works from the major step, like the entry above; the minor step is ignored and the spare output
// is not written.
int DateMinorUnit(double major, double, double*) {
    return DateSecondRowUnit(major);
}

// The notices of worksheet windows: the windows of the pages drawn from the sheet are drawn
// again with its cells read anew. Finding the pages allocates: running out of memory leaves
// the pages as they were.
int RedrawSheetPages(WORD sheet) {
    try {
        // Marking has to come before the refresh, which looks for marked pages. The repaint
        // happens within the notice instead of waiting for Idle, and is skipped when no page is
        // linked.
        const int pages = RedrawLinkedPages(PageEngine::Instance(), sheet);
        if (pages)
            PageWindow::RefreshMarkedPages();
        return pages;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

// Any change of cells or titles may change what a linked page draws, so the whole page is
// redrawn.
int SheetCellsChanged(WORD sheet) {
    return RedrawSheetPages(sheet);
}

int SheetTitlesChanged(WORD sheet) {
    return RedrawSheetPages(sheet);
}

int SheetChanged(WORD sheet) {
    return RedrawSheetPages(sheet);
}

int SheetWindowGone(WORD sheet) {
    try {
        // Unlike the other three notices, this one does not refresh windows itself, so a page
        // marked here waits for Idle or a later refresh.
        return UnlinkSheet(PageEngine::Instance(), sheet);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

// Brings the display up to date: windows whose pages a sheet change marked are repainted.
// Nothing is left for later.
BOOL Idle() {
    PageWindow::RefreshMarkedPages();
    return FALSE;
}

// Constructing this object at start-up registers the module, with no explicit call. An ordinal
// without a row here makes Entry answer null. Ordinals 45 and 46 share one function and so behave
// alike.
const win::ModuleRegistration
    registration({kModuleName,
                  "",
                  {win::VersionEntry<kVersion>(),
                   engines::Export<Ordinal::Initialise>(&Initialise),
                   engines::Export<Ordinal::Terminate>(&Terminate),
                   engines::Export<Ordinal::SetEnumerator>(&SetEnumerator),
                   engines::Export<Ordinal::SetAttribute>(&SetAttribute),
                   engines::Export<Ordinal::CreateObject>(&CreateObject),
                   engines::Export<Ordinal::DateRange>(&DateRange),
                   engines::Export<Ordinal::DateSteps>(&DateSteps),
                   engines::Export<Ordinal::DateMajorUnit>(&DateMajorUnit),
                   engines::Export<Ordinal::DateMinorUnit>(&DateMinorUnit),
                   engines::Export<Ordinal::CreatePageWindow>(&CreatePageWindow),
                   engines::Export<Ordinal::DestroyPageWindow>(&DestroyPageWindow),
                   engines::Export<Ordinal::DrawPage>(&DrawPage),
                   engines::Export<Ordinal::IsUndone>(&IsUndone),
                   engines::Export<Ordinal::UndoDefault>(&UndoDefault),
                   engines::Export<Ordinal::SetUndoDefault>(&SetUndoDefault),
                   engines::Export<Ordinal::DeleteObject>(&DeleteObject),
                   engines::Export<Ordinal::SetGraphAttribute>(&SetOfKind<Kind::Graph>),
                   engines::Export<Ordinal::SetPlotAttribute>(&SetOfKind<Kind::Plot>),
                   engines::Export<Ordinal::SetLinkAttribute>(&SetOfKind<Kind::LinkedData>),
                   engines::Export<Ordinal::GetGraphAttribute>(&GetOfKind<Kind::Graph>),
                   engines::Export<Ordinal::GetGraphValue>(&GetOfKind<Kind::Graph>),
                   engines::Export<Ordinal::GetPlotAttribute>(&GetOfKind<Kind::Plot>),
                   engines::Export<Ordinal::GetAxisAttribute>(&GetOfKind<Kind::Axis>),
                   engines::Export<Ordinal::GetLinkAttribute>(&GetOfKind<Kind::LinkedData>),
                   engines::Export<Ordinal::GetAttribute>(&GetAttribute),
                   engines::Export<Ordinal::DefaultObject>(&DefaultObject),
                   engines::Export<Ordinal::NewEnumerator>(&NewEnumerator),
                   engines::Export<Ordinal::GetKind>(&GetKind),
                   engines::Export<Ordinal::SheetCellsChanged>(&SheetCellsChanged),
                   engines::Export<Ordinal::SheetTitlesChanged>(&SheetTitlesChanged),
                   engines::Export<Ordinal::SheetChanged>(&SheetChanged),
                   engines::Export<Ordinal::SheetWindowGone>(&SheetWindowGone),
                   engines::Export<Ordinal::Idle>(&Idle)}});

} // namespace

// Outside the unnamed namespace because the header declares it for direct calls, without the
// module table.
engines::LifetimeState EngineState() {
    return PageEngine::Instance().State();
}

} // namespace pagewin
