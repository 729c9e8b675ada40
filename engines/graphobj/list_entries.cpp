// Lists and combo boxes filled with the engine's codes, each entry's item data its code.

#include "engines/graphobj/list_entries.h"

#include "engines/graphobj/format_table.h"
#include "engines/graphobj/style_table.h"
#include "platform/win/controls/messages.h"
#include "platform/win/winapi.h"

#include <span>
#include <vector>

namespace graphobj {
namespace {

// The messages of one kind of control.
struct ControlMessages {
    UINT add;
    UINT setData;
    UINT count;
    UINT getData;
    UINT select;
    UINT reset;
};
// The initializers are positional and all of type UINT, so two swapped messages would still
// compile; keep them in the order of the fields.
constexpr ControlMessages kList{LB_ADDSTRING,   LB_SETITEMDATA, LB_GETCOUNT,
                                LB_GETITEMDATA, LB_SETCURSEL,   LB_RESETCONTENT};
constexpr ControlMessages kCombo{CB_ADDSTRING,   CB_SETITEMDATA, CB_GETCOUNT,
                                 CB_GETITEMDATA, CB_SETCURSEL,   CB_RESETCONTENT};

bool Append(const ControlMessages& m, HWND control, const char* text, LPARAM value) {
    // The control answers where it put the text, which in a sorted control need not be the end, so
    // the item data must go to this index.
    const LRESULT index = SendMessage(control, m.add, 0, reinterpret_cast<LPARAM>(text));
    // Both failure answers, the general error (-1) and lack of space (-2), are negative.
    if (index < 0)
        return false;
    SendMessage(control, m.setData, static_cast<WPARAM>(index), value);
    return true;
}

bool Select(const ControlMessages& m, HWND control, LPARAM value) {
    const LRESULT count = SendMessage(control, m.count, 0, 0);
    // The first entry with the value wins when several carry it. An error count of -1 skips the
    // loop, so nothing is selected.
    for (LRESULT i = 0; i < count; ++i) {
        if (SendMessage(control, m.getData, static_cast<WPARAM>(i), 0) == value) {
            SendMessage(control, m.select, static_cast<WPARAM>(i), 0);
            return true;
        }
    }
    return false;
}

// Replaces the list's entries by the codes, named by name, and selects the current one.
template <typename NameFn>
BOOL Refill(HWND list, std::span<const int> codes, NameFn name, int current) {
    // Checked before the reset, so a refused call leaves the old entries in place; a failure while
    // appending leaves the list partly filled.
    if (!IsWindow(list) || codes.empty())
        return FALSE;
    SendMessage(list, kList.reset, 0, 0);
    for (int code : codes)
        if (!Append(kList, list, name(code), code))
            return FALSE;
    // The result is ignored on purpose of the contract: a current code missing from the list
    // leaves no selection, yet the fill succeeded.
    Select(kList, list, current);
    return TRUE;
}

} // namespace

BOOL AddComboEntry(HWND combo, LPCSTR text, LPARAM value) {
    return IsWindow(combo) && text && Append(kCombo, combo, text, value);
}

BOOL SelectComboEntry(HWND combo, LPARAM value) {
    return IsWindow(combo) && Select(kCombo, combo, value);
}

BOOL AddListEntry(HWND list, int code) {
    const char* name = NameOf(code);
    return IsWindow(list) && name && Append(kList, list, name, code);
}

BOOL SelectListEntry(HWND list, LPARAM value) {
    return IsWindow(list) && Select(kList, list, value);
}

BOOL FillTypeList(HWND list, int type) {
    return Refill(list, ListedTypes(), NameOf, type);
}

BOOL FillStyleList(HWND list, int type, int style) {
    // Only a code that is its own type passes; a style such as 201, which belongs to 200, is
    // refused.
    if (TypeOf(type) != type)
        return FALSE;
    std::vector<int> styles;
    // Relies on a type's styles being numbered without gaps from type + 1: type 200 gathers 201 to
    // 212 and stops at 213. A type without styles gives an empty vector, which Refill refuses.
    for (int code = type + 1; TypeOf(code) == type; ++code)
        styles.push_back(code);
    return Refill(list, styles, NameOf, style);
}

BOOL FillFormatList(HWND list, int style, int errorSource) {
    // Data formats start at 0, so -1 matches no entry and the list is left without a selection.
    return Refill(list, FormatsOffered(style, errorSource), FormatName, -1);
}

} // namespace graphobj
