// The object property dialogs: line, fill, and size and position.

#include "engines/objprops/object_dialogs.h"

#include "engines/objprops/objprops_dialog_ids.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/pagewin/typed_attributes_api.h"
#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/data_exchange.h"
#include "platform/classlib/dialog.h"
#include "platform/classlib/globals.h"
#include "platform/ui/common_dialogs.h"
#include "platform/win/controls/messages.h"

#include <cstdint>
#include <span>

namespace objprops {
namespace {

// Lets the user edit a page object's line, fill or rectangle in a modal dialog.
// RunObjectProperties checks the request, settles which object and which page are meant, and calls
// that page's run function from a table. The run function copies the object's attributes into a
// dialog, whose data exchange works on those copies, and writes them back only after OK.
// Cancelling therefore leaves the object as it was.
constexpr int kWidestLine = 1000; // thousandths of an inch
constexpr int kFarthestEdge = pagewin::kLargestPageSide;

// The page engine's entries, as registered at the time of the call.
struct PageEngine {
    pagewin::GetAttributeFn* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    pagewin::SetAttributeFn* set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    pagewin::GetKindFn* kind = pagewin::Entry<pagewin::Ordinal::GetKind>();
    // The run functions call these pointers without further checks, so RunObjectProperties must
    // ask this before it uses any of them.
    bool Complete() const { return get && set && kind; }
};

// A dialog with a combo box of names, whose index is the attribute's value, and a colour
// chosen with the colour question.
class ChoiceAndColourDialog : public CDialog {
public:
    ChoiceAndColourDialog(UINT templateId, CWnd* parent, int combo, std::span<const char* const> names,
                          int choice, COLORREF colour)
        : CDialog(templateId, parent), choice(choice), colour(colour), combo_(combo), names_(names) {}
    // The names go in before the base call, because CDialog::OnInitDialog runs the data exchange
    // that selects the current choice, and an empty list has no entry to select. The combo box
    // must not sort its entries, since an entry's index is the attribute's value.
    BOOL OnInitDialog() override {
        const HWND combo = ::GetDlgItem(m_hWnd, combo_);
        for (const char* name : names_)
            ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* dx) override {
        DDX_CBIndex(dx, combo_, choice);
        // An empty selection comes back as -1 and is refused only on saving. When the dialog
        // opens, a value outside the list is let through and simply shows nothing selected.
        if (dx->m_bSaveAndValidate && choice < 0) {
            AfxMessageBox("Choose an entry of the list.", MB_ICONEXCLAMATION);
            // Fail does not return: it throws, which keeps the dialog open and skips the exchanges
            // a derived class has still to do.
            dx->Fail();
        }
    }
    void OnColour() { ui::ChangeColor(m_hWnd, colour); }
    int choice;
    COLORREF colour;

protected:
    DECLARE_MESSAGE_MAP()

private:
    int combo_;
    std::span<const char* const> names_;
};

// Both colour buttons lead to the same handler, as the line and fill dialogs share this class.
// LineDialog has no map of its own and takes its button from here.
BEGIN_MESSAGE_MAP(ChoiceAndColourDialog, CDialog)
    ON_BN_CLICKED(kLineColourButton, OnColour)
    ON_BN_CLICKED(kFillColourButton, OnColour)
END_MESSAGE_MAP()

// Names in the order of pagewin::LineType and pagewin::FillPattern.
constexpr const char* kLineTypes[] = {"None",     "Solid",        "Dash",     "Dot",
                                      "Dash Dot", "Dash Dot Dot", "Long Dash"};
constexpr const char* kFillPatterns[] = {"None", "Hollow", "Solid", "Hatched"};

class LineDialog : public ChoiceAndColourDialog {
public:
    LineDialog(CWnd* parent, int type, COLORREF colour, int width)
        : ChoiceAndColourDialog(kLineDialog, parent, kLineTypeCombo, kLineTypes, type, colour), width(width) {
    }
    void DoDataExchange(CDataExchange* dx) override {
        // The base exchange goes first, so a missing line type is reported before the width is
        // looked at.
        ChoiceAndColourDialog::DoDataExchange(dx);
        DDX_Text(dx, kLineWidthEdit, width);
        // The range check directly follows the exchange of the same edit box, because a failed
        // check returns the focus to the control exchanged last. Widths from 0 to 1000, one inch,
        // pass.
        DDV_MinMaxInt(dx, width, 0, kWidestLine);
        DDX_Check(dx, kLineStartArrowCheck, startArrow);
        DDX_Check(dx, kLineEndArrowCheck, endArrow);
    }
    int width;
    int startArrow = 0;
    int endArrow = 0;
};

// The check boxes know two line ends: a ticked box is written as Arrow and a clear one as Plain.
constexpr int kArrow = static_cast<int>(pagewin::LineEnd::Arrow);
constexpr int kPlain = static_cast<int>(pagewin::LineEnd::Plain);

class SizeDialog : public CDialog {
public:
    SizeDialog(CWnd* parent, const pagewin::Rectangle& place) : CDialog(kSizeDialog, parent), place(place) {}
    void DoDataExchange(CDataExchange* dx) override {
        Edge(dx, kLeftEdit, place.left);
        Edge(dx, kTopEdit, place.top);
        Edge(dx, kRightEdit, place.right);
        Edge(dx, kBottomEdit, place.bottom);
        // Page heights grow upwards, so the top must be the larger number: left 0, right 800, top
        // 500, bottom 200 passes. The comparisons are strict, so a rectangle without width or
        // height is refused. The test waits until all four edges are read, since it compares them
        // in pairs.
        if (dx->m_bSaveAndValidate && !(place.left < place.right && place.bottom < place.top)) {
            AfxMessageBox("The right edge must lie right of the left one, and the top above the bottom.",
                          MB_ICONEXCLAMATION);
            dx->Fail();
        }
    }
    pagewin::Rectangle place;

private:
    static void Edge(CDataExchange* dx, int id, std::int32_t& edge) {
        // The exchange works on an int copy. If the text is no number or is out of range, the
        // throw comes before the last line and the edge keeps its old value.
        int value = edge;
        DDX_Text(dx, id, value);
        DDV_MinMaxInt(dx, value, -kFarthestEdge, kFarthestEdge);
        edge = value;
    }
};

BOOL RunLine(const PageEngine& engine, pagewin::Handle object, CWnd* parent) {
    LineDialog dialog(parent, static_cast<int>(engine.get(object, pagewin::kLineType, 0)),
                      static_cast<COLORREF>(engine.get(object, pagewin::kLineColour, 0)),
                      static_cast<int>(engine.get(object, pagewin::kLineWidth, 0)));
    // The comparison gives 1 or 0, the values a two-state check box takes.
    dialog.startArrow = engine.get(object, pagewin::kLineStart, 0) == kArrow;
    dialog.endArrow = engine.get(object, pagewin::kLineEnd, 0) == kArrow;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // Every write attempted; true when all succeeded.
    bool ok = pagewin::SetInteger(object, pagewin::kLineType, dialog.choice) == pagewin::kResultOk;
    ok &= pagewin::SetColour(object, pagewin::kLineColour, dialog.colour) == pagewin::kResultOk;
    ok &= pagewin::SetInteger(object, pagewin::kLineWidth, dialog.width) == pagewin::kResultOk;
    ok &= pagewin::SetInteger(object, pagewin::kLineStart, dialog.startArrow ? kArrow : kPlain) ==
          pagewin::kResultOk;
    ok &= pagewin::SetInteger(object, pagewin::kLineEnd, dialog.endArrow ? kArrow : kPlain) ==
          pagewin::kResultOk;
    return ok;
}

// The fill dialog needs nothing beyond a list and a colour, so it uses the shared class directly
// with its own template and names.
BOOL RunFill(const PageEngine& engine, pagewin::Handle object, CWnd* parent) {
    ChoiceAndColourDialog dialog(kFillDialog, parent, kFillPatternCombo, kFillPatterns,
                                 static_cast<int>(engine.get(object, pagewin::kFillPattern, 0)),
                                 static_cast<COLORREF>(engine.get(object, pagewin::kFillColour, 0)));
    if (dialog.DoModal() != IDOK)
        return FALSE;
    bool ok = pagewin::SetInteger(object, pagewin::kFillPattern, dialog.choice) == pagewin::kResultOk;
    // Unlike &&, this operator evaluates its right side even when ok is already false, so a failed
    // pattern write does not keep the colour from being written.
    ok &= pagewin::SetColour(object, pagewin::kFillColour, dialog.colour) == pagewin::kResultOk;
    return ok;
}

// The engine goes unnamed because the rectangle is read and written by pagewin's own helpers; the
// parameter stays so that the function fits Page::run.
BOOL RunSize(const PageEngine&, pagewin::Handle object, CWnd* parent) {
    pagewin::Rectangle place;
    pagewin::GetRectangle(object, pagewin::kRectangle, place);
    SizeDialog dialog(parent, place);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    return pagewin::SetRectangle(object, pagewin::kRectangle, dialog.place) == pagewin::kResultOk;
}

struct Page {
    int page;
    BOOL (*run)(const PageEngine& engine, pagewin::Handle object, CWnd* parent);
};
// IsPageAvailable answers from this table too, so adding a row makes a page both available and
// runnable.
constexpr Page kPages[] = {
    {kFillPage, &RunFill},
    {kLinePage, &RunLine},
    {kSizePage, &RunSize},
};

// The page the default page stands for, by the object's kind.
int DefaultPageOf(int kind) {
    if (kind == static_cast<int>(pagewin::Kind::Line))
        return kLinePage;
    if (kind == static_cast<int>(pagewin::Kind::Fill))
        return kFillPage;
    // Every kind other than line and fill gets the size page, so the default page exists for any
    // object.
    return kSizePage;
}

const Page* PageOf(int page) {
    for (const Page& row : kPages)
        if (row.page == page)
            return &row;
    return nullptr;
}

} // namespace

BOOL RunObjectProperties(const PageObjectRecord* record, HWND view, HWND, int page) {
    const PageEngine engine;
    // The order matters: the null test guards the read of size, and a record of another size is
    // refused before its object is used. The last test assures that PageOf finds a row below.
    if (!record || record->size != sizeof(PageObjectRecord) || !engine.Complete() || !IsPageAvailable(page))
        return FALSE;
    pagewin::Handle object = record->object;
    // A page stands for the object selected on it, so the request is passed on to that object.
    if (engine.kind(object) == static_cast<int>(pagewin::Kind::Page))
        object = static_cast<pagewin::Handle>(engine.get(object, pagewin::kPageSelection, 0));
    // The kind is asked again because the object may have just changed. A page with no selection
    // gives a zero object, which the next test refuses.
    const int kind = engine.kind(object);
    if (!object || kind == static_cast<int>(pagewin::Kind::None))
        return FALSE;
    // The result needs no null test: DefaultPageOf returns only pages that have a row, and another
    // page number has already passed IsPageAvailable.
    const Page* chosen = PageOf(page == kDefaultPage ? DefaultPageOf(kind) : page);
    return chosen->run(engine, object, CWnd::FromHandle(view));
}

// The default page has no row of its own, so it is accepted by name; which page it becomes depends
// on the object's kind.
BOOL IsPageAvailable(int page) {
    return page == kDefaultPage || PageOf(page) != nullptr;
}

} // namespace objprops
