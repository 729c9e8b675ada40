// The Align dialog: lines the selected objects' edges or centres up.

#include "engines/grafprop/align_dialog.h"

#include "engines/grafprop/grafprop_dialog_ids.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "platform/classlib/data_exchange.h"
#include "platform/classlib/dialog.h"
#include "platform/win/last_error.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace grafprop {
namespace {

// Choices of each radio group, in button order.
enum Placement { kStay = 0, kLow = 1, kCentre = 2, kHigh = 3 };

// Holds the two choices, one for each direction. DDX_Radio carries a group's selected button as
// its index from 0, so the values of Placement must follow the order of the buttons.
class AlignDialog : public CDialog {
public:
    explicit AlignDialog(CWnd* parent) : CDialog(kAlignDialog, parent) {}
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Radio(dx, kAlignHorizontalFirst, horizontal);
        DDX_Radio(dx, kAlignVerticalFirst, vertical);
    }
    // Both groups start at kStay, so pressing OK without a choice moves nothing.
    int horizontal = kStay;
    int vertical = kStay;
};

// An object with its rectangle as read before any move; the same copy serves to put it back.
struct Placed {
    pagewin::Handle object;
    pagewin::Rectangle place;
};

// The context is the address of the vector that AlignObjects hands to the page before it starts
// the enumeration.
BOOL Collect(pagewin::Handle object, LPARAM, LPARAM context) {
    reinterpret_cast<std::vector<pagewin::Handle>*>(context)->push_back(object);
    return FALSE;
}

// The shift that puts [low, high] at the reference's low end, centre or high end.
std::int32_t Shift(int placement, std::int32_t low, std::int32_t high, std::int32_t refLow,
                   std::int32_t refHigh) {
    switch (placement) {
    case kLow:
        return refLow - low;
    case kCentre:
        // An object at [10, 30] against a reference of [0, 100] shifts by 50 - 20 = 30. Each
        // centre is halved as an integer by itself, rounding toward zero.
        return (refLow + refHigh) / 2 - (low + high) / 2;
    case kHigh:
        return refHigh - high;
    default:
        return 0;
    }
}

} // namespace

// TRUE only when at least one object has moved; a cancelled dialog, an empty selection and choices
// that change nothing all give FALSE.
BOOL AlignObjects(HWND pageWindow) {
    auto get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    auto set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    if (!get || !set || !IsWindow(pageWindow))
        return FALSE;
    const auto page = static_cast<pagewin::Handle>(SendMessage(pageWindow, pagewin::message::kPage, 0, 0));
    if (!page)
        return FALSE;
    std::vector<pagewin::Handle> selected;
    // The context has to be set first, because the enumeration passes it to Collect.
    if (set(page, pagewin::kEnumContext, reinterpret_cast<LPARAM>(&selected)) != pagewin::kResultOk ||
        set(page, pagewin::kPageEnumSelection, pagewin::CallbackValue(&Collect)) != pagewin::kResultOk)
        return FALSE;
    std::vector<Placed> objects;
    for (pagewin::Handle object : selected) {
        Placed placed{object, {}};
        // The call's failure is told by the last error, not by its return value, so an error left
        // from earlier must be cleared or it would drop a good object. Objects whose rectangle
        // cannot be read are left out.
        SetLastError(pagewin::kResultOk);
        get(object, pagewin::kRectangle, reinterpret_cast<LPARAM>(&placed.place));
        if (GetLastError() == pagewin::kResultOk)
            objects.push_back(placed);
    }
    if (objects.empty())
        return FALSE;

    // Several objects line up on the rectangle around them all; one on the page (origin at
    // its centre, y upwards).
    pagewin::Rectangle reference = objects.front().place;
    // The top takes the maximum and the bottom the minimum because y grows upwards.
    if (objects.size() > 1) {
        for (const Placed& o : objects) {
            reference.left = std::min(reference.left, o.place.left);
            reference.right = std::max(reference.right, o.place.right);
            reference.top = std::max(reference.top, o.place.top);
            reference.bottom = std::min(reference.bottom, o.place.bottom);
        }
    } else {
        const auto width = static_cast<std::int32_t>(get(page, pagewin::kPageWidth, 0));
        const auto height = static_cast<std::int32_t>(get(page, pagewin::kPageHeight, 0));
        // Subtracting the half keeps the full size when it is odd: a width of 7 runs from -3 to 4.
        reference = {-width / 2, height / 2, width - width / 2, -(height - height / 2)};
    }

    AlignDialog dialog(CWnd::FromHandle(pageWindow));
    if (dialog.DoModal() != IDOK)
        return FALSE;
    std::vector<Placed> moved;
    for (const Placed& o : objects) {
        // Negating y makes the top the low end, so kLow aligns tops. With an object from 20 down
        // to 10 and a reference top of 50, Shift gives -50 + 20 = -30, and dy is 30.
        const std::int32_t dx =
            Shift(dialog.horizontal, o.place.left, o.place.right, reference.left, reference.right);
        // Low and high along y: the bottom lies below the top.
        const std::int32_t dy =
            -Shift(dialog.vertical, -o.place.top, -o.place.bottom, -reference.top, -reference.bottom);
        if (dx == 0 && dy == 0)
            continue;
        pagewin::Rectangle place{o.place.left + dx, o.place.top + dy, o.place.right + dx,
                                 o.place.bottom + dy};
        // All objects move or none: when one refuses its new place, those moved before it are set
        // back to the rectangles they had.
        if (set(o.object, pagewin::kRectangle, reinterpret_cast<LPARAM>(&place)) != pagewin::kResultOk) {
            for (Placed& back : moved)
                set(back.object, pagewin::kRectangle, reinterpret_cast<LPARAM>(&back.place));
            return FALSE;
        }
        // Keeps the old place, not the new one, and only after the move has succeeded, so the list
        // holds just what would have to be undone.
        moved.push_back(o);
    }
    return !moved.empty();
}

} // namespace grafprop
