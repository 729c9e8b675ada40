/*
 * Shows the two lists of the option dialog and carries their choices to and from the setup block.
 * RunOptionDialog checks the block first, then runs the template with the block's handle as the
 * parameter; OptionProc keeps that handle with the window, fills the lists from the block and
 * writes the choices back on OK. A Cancel leaves the dialog without a write, and RunOptionDialog
 * then records it in the block.
 */
#include "filters/grafexp/option_dialog.h"

#include "filters/grafexp/setup_block.h"
#include "platform/ui/provider.h"
#include "platform/win/controls/messages.h"
#include "platform/win/dialogs.h"
#include "platform/win/resources.h"
#include "platform/win/winapi.h"

#include <iterator>
#include <optional>

namespace grafexp {
namespace {

using namespace graphicexport;

struct Choice {
    const char* text;
    DWORD value;
};
constexpr Choice kResolutions[] = {{"72", 72}, {"100", 100}, {"150", 150}, {"300", 300}, {"600", 600}};
constexpr Choice kColours[] = {
    {"Monochrome", kColourMonochrome}, {"Gray Scale", kColourGrayScale},     {"16 Color", kColour16},
    {"256 Color", kColour256},         {"HiColor (16-bit)", kColourHiColor}, {"24-bit", kColourTrue}};

constexpr DWORD kDialogStyle = 0x80C80880; // popup, caption, system menu, modal frame, centred
constexpr DWORD kListStyle = 0x50210003;   // child, visible, tab stop, vertical scroll, drop-down list
constexpr DWORD kLabelStyle = 0x50000000;
constexpr DWORD kDefaultButtonStyle = 0x50010001;
constexpr DWORD kButtonStyle = 0x50010000;

win::DialogTemplate OptionTemplate() {
    win::DialogTemplate t;
    t.id = kOptionDialogId;
    t.extended = true;
    t.cx = 200;
    t.cy = 70;
    t.style = kDialogStyle;
    t.caption = "Graphic Export Options";
    t.fontSize = 8;
    t.fontName = "MS Sans Serif";
    // The order matters: a label's mnemonic moves the focus to the control after it, so each label
    // stands right before its list. The height of a drop-down list, 80 here, includes the part
    // that drops down.
    t.controls = {
        {"&Resolution (DPI):", -1, "STATIC", kLabelStyle, 0, 7, 9, 70, 8},
        {"", kResolutionList, "COMBOBOX", kListStyle, 0, 80, 7, 60, 80},
        {"&Colors:", -1, "STATIC", kLabelStyle, 0, 7, 27, 70, 8},
        {"", kColourList, "COMBOBOX", kListStyle, 0, 80, 25, 60, 80},
        {"OK", IDOK, "BUTTON", kDefaultButtonStyle, 0, 143, 7, 50, 14},
        {"Cancel", IDCANCEL, "BUTTON", kButtonStyle, 0, 143, 24, 50, 14},
    };
    return t;
}

// Each value is attached to its row as item data, at the index the list returned for the text, so
// Chosen can read the value back without knowing the table. When no choice equals the current
// value, such as 200 dots per inch, nothing is selected.
template <std::size_t N>
void Fill(HWND dialog, int id, const Choice (&choices)[N], DWORD current) {
    for (const Choice& c : choices) {
        const LRESULT at = SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.text));
        SendDlgItemMessage(dialog, id, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(c.value));
        if (c.value == current)
            SendDlgItemMessage(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    }
}

bool Chosen(HWND dialog, int id, DWORD& value) {
    const LRESULT at = SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0);
    // A negative index means that no row is selected; the value is then left untouched.
    if (at < 0)
        return false;
    value = static_cast<DWORD>(SendDlgItemMessage(dialog, id, CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
    return true;
}

INT_PTR OptionProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // The handle arrives only with this message, so it is stored in the window for the OK that
        // comes later.
        SetWindowLongPtr(dialog, DWLP_USER, lParam);
        ExportSetup setup;
        ReadSetupBlock(reinterpret_cast<HGLOBAL>(lParam), setup);
        Fill(dialog, kResolutionList, kResolutions, setup.dotsPerInchX);
        Fill(dialog, kColourList, kColours, setup.colour);
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    if (LOWORD(wParam) != IDOK)
        return FALSE;
    const auto block = reinterpret_cast<HGLOBAL>(GetWindowLongPtr(dialog, DWLP_USER));
    ExportSetup setup;
    DWORD resolution = 0, colour = 0;
    if (ReadSetupBlock(block, setup) && Chosen(dialog, kResolutionList, resolution) &&
        Chosen(dialog, kColourList, colour)) {
        // One list serves both directions: it shows the horizontal resolution, and confirming sets
        // the two alike.
        setup.dotsPerInchX = setup.dotsPerInchY = resolution;
        setup.colour = colour;
        WriteSetupBlock(block, setup);
    }
    EndDialog(dialog, IDOK);
    return TRUE;
}

} // namespace

BOOL RunOptionDialog(HWND owner, HGLOBAL setup) {
    // The probe shows that the block belongs to this module, and it still matches the block after
    // a Cancel, so it can be written back with only the mark changed.
    ExportSetup probe;
    if (!ReadSetupBlock(setup, probe))
        return FALSE;
    static const win::DialogTemplate dialogTemplate = OptionTemplate();
    // Announced like every modal question, so a script can answer it.
    const std::optional<INT_PTR> result =
        ui::RunTemplateDialog(dialogTemplate, owner, &OptionProc, reinterpret_cast<LPARAM>(setup));
    if (!result)
        return FALSE;
    if (*result == IDOK)
        return TRUE;
    // The export that asked stops: the block remembers the Cancel.
    probe.cancelled = 1;
    WriteSetupBlock(setup, probe);
    return FALSE;
}

} // namespace grafexp
