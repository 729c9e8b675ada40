// The Options sheet's page of the defaults of new graphs.

#include "engines/grafprop/preference_page.h"

#include "engines/grafprop/attribute_names.h"
#include "engines/grafprop/field_page.h"
#include "engines/grafprop/grafprop_dialog_ids.h"
#include "engines/grafprop/graph_defaults_api.h"
#include "platform/classlib/globals.h"
#include "platform/win/controls/messages.h"
#include "platform/win/dialogs.h"
#include "platform/win/profile.h"

#include <iterator>
#include <string>

namespace grafprop {
namespace {

namespace defaults = grafprop::defaults;

// A face name is kept in 32 bytes, as new graphs read it.
constexpr std::size_t kFaceBytes = 32;
// The bar width is shown in percent of the category width and kept in thousandths.
constexpr long kBarWidthPerPercent = 10;
// A graph is at least a tenth of an inch and at most 50 inches across.
constexpr long kSmallestGraph = 100;
constexpr long kLargestGraph = 50000;

// A number kept in [Graph Defaults], and its control.
struct NumberSetting {
    int id;
    const char* key;
    DWORD fallback;
    // The bounds are in the unit shown to the user and are tested before scaling.
    long low;
    long high;
    long scale; // the value kept is the number shown times this
};
// With a scale of 10, the built-in bar width of 600 is shown as 60, and an entry of 75 is kept as
// 750. The graph sizes have a scale of 1 and are kept as typed.
constexpr NumberSetting kNumbers[] = {
    {kPrefBarWidth, defaults::kBarWidthKey, defaults::kBarWidth, 0, 100, kBarWidthPerPercent},
    {kPrefGraphWidth, defaults::kGraphWidthKey, defaults::kGraphWidth, kSmallestGraph, kLargestGraph, 1},
    {kPrefGraphHeight, defaults::kGraphHeightKey, defaults::kGraphHeight, kSmallestGraph, kLargestGraph, 1},
};

// A choice of a list of the engine's types, kept as the type's value.
struct ChoiceSetting {
    int id;
    const char* key;
    DWORD fallback;
    // The row number is the value kept, so the names must stand in the order of the type's values,
    // starting at 0.
    std::span<const char* const> names;
};
constexpr ChoiceSetting kChoices[] = {
    {kPrefSymbolType, defaults::kSymbolTypeKey, defaults::kSymbolType, kSymbolNames},
    {kPrefLineType, defaults::kLineTypeKey, defaults::kLineType, kLineTypeNames},
};

// The control's id is also the key under which OnInitDialog stores the colour in colours_ and
// OnApply finds it again.
struct ColourSetting {
    int id;
    const char* key;
    DWORD fallback;
};
constexpr ColourSetting kColours[] = {
    {kPrefSymbolColour, defaults::kSymbolColourKey, defaults::kSymbolColour},
    {kPrefLineColour, defaults::kLineColourKey, defaults::kLineColour},
    {kPrefBarColour, defaults::kBarColourKey, defaults::kBarColour},
};

// The fallback serves only when the key is missing. A negative number in the profile comes back as
// a very large DWORD, which a test against an upper limit catches.
DWORD Kept(const char* key, DWORD fallback) {
    return GetPrivateProfileIntA(defaults::kSection, key, static_cast<INT>(fallback), defaults::kFile);
}

void Keep(const char* key, const std::string& value) {
    WritePrivateProfileStringA(defaults::kSection, key, value.c_str(), defaults::kFile);
}

// The focus moves after the message box has closed, since closing the box gives the focus back to
// the window that had it before.
void Refuse(HWND page, int id, const std::string& message) {
    AfxMessageBox(message.c_str(), MB_ICONEXCLAMATION);
    ::SetFocus(::GetDlgItem(page, id));
}

} // namespace

GraphPreferencePage::GraphPreferencePage() : CPropertyPage(kPreferencePage) {}

BOOL GraphPreferencePage::OnInitDialog() {
    // One byte more than the longest face leaves room for the terminating null. A key that is
    // present but empty yields an empty string, for which the built-in face is shown instead.
    char face[kFaceBytes + 1] = {};
    GetPrivateProfileStringA(defaults::kSection, defaults::kFontKey, defaults::kFont, face, sizeof face,
                             defaults::kFile);
    ::SetDlgItemText(m_hWnd, kPrefFont, face[0] ? face : defaults::kFont);
    for (const ChoiceSetting& choice : kChoices) {
        const HWND list = ::GetDlgItem(m_hWnd, choice.id);
        for (const char* name : choice.names)
            ::SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        // A value with no row in the list, such as -1 read as 4294967295, selects the fallback's
        // row.
        const DWORD value = Kept(choice.key, choice.fallback);
        ::SendMessage(list, CB_SETCURSEL,
                      static_cast<WPARAM>(value < choice.names.size() ? value : choice.fallback), 0);
    }
    for (const NumberSetting& number : kNumbers)
        ::SetDlgItemText(m_hWnd, number.id,
                         std::to_string(Kept(number.key, number.fallback) / number.scale).c_str());
    // Every entry of kColours gets its value here, before OnApply reads the map; an id left out
    // would read as 0, which is black.
    for (const ColourSetting& colour : kColours)
        colours_[colour.id] = Kept(colour.key, colour.fallback);
    return CPropertyPage::OnInitDialog();
}

BOOL GraphPreferencePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (TakeColourClick(*this, colours_, wParam))
        return TRUE;
    // Only the notification code is tested, so a change in whichever edit box or combo box of the
    // page marks it as modified.
    if (HIWORD(wParam) == EN_CHANGE || HIWORD(wParam) == CBN_SELCHANGE)
        SetModified();
    return CPropertyPage::OnCommand(wParam, lParam);
}

// Works in two passes: the face and the numbers are checked first, with the scaled numbers held in
// a local map, and only then are the settings written. Returning FALSE tells the sheet that the
// page refuses to be applied, and the profile is still untouched at that point.
BOOL GraphPreferencePage::OnApply() {
    // Every value is checked before any is kept.
    const std::string face = ControlText(m_hWnd, kPrefFont);
    // The length is counted in bytes: 32 are accepted, which with the null fill the buffer in
    // OnInitDialog, and 33 are refused.
    if (face.empty() || face.size() > kFaceBytes) {
        Refuse(m_hWnd, kPrefFont, "Enter the name of a font of at most 32 characters.");
        return FALSE;
    }
    std::map<int, long> numbers;
    for (const NumberSetting& number : kNumbers) {
        long value = 0;
        // ReadInteger comes first so that the range is tested only on a value that was really
        // read.
        if (!ReadInteger(m_hWnd, number.id, value) || value < number.low || value > number.high) {
            Refuse(m_hWnd, number.id,
                   "Enter a whole number from " + std::to_string(number.low) + " to " +
                       std::to_string(number.high) + ".");
            return FALSE;
        }
        numbers[number.id] = value * number.scale;
    }
    Keep(defaults::kFontKey, face);
    for (const ChoiceSetting& choice : kChoices) {
        const LRESULT index = ::SendDlgItemMessage(m_hWnd, choice.id, CB_GETCURSEL, 0, 0);
        // CB_ERR is negative and means no row is selected; the key then keeps what it had.
        if (index >= 0)
            Keep(choice.key, std::to_string(index));
    }
    for (const NumberSetting& number : kNumbers)
        Keep(number.key, std::to_string(numbers[number.id]));
    // Colours are kept as decimal numbers, so 0xC0C0C0 is written as 12632256, a form that Kept
    // can read back.
    for (const ColourSetting& colour : kColours)
        Keep(colour.key, std::to_string(colours_[colour.id]));
    SetModified(FALSE);
    return TRUE;
}

CPropertyPage* CreatePreferencePage(HWND) {
    return new GraphPreferencePage;
}

} // namespace grafprop
