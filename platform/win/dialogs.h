#pragma once
// Dialog windows made from dialog templates, the dialog manager and its helpers. Qt-free.
//
// A dialog is a window of the dialog class ("#32770") whose controls are made from a
// template (win::DialogTemplate, see resources.h): each control a child window with its id,
// style, text and rectangle. Template coordinates are dialog units over fixed base units of
// 6 x 13 pixels: a horizontal unit is 6/4 pixel and a vertical one 13/8 pixel, computed in
// integer arithmetic (pixels = units * 6 / 4 and units * 13 / 8), so layouts are the same on
// every machine whatever font is installed.
//
// Dialog keys (Enter, Escape, Tab, arrows within a group, mnemonics) are handled by
// IsDialogMessage. Which code calls it:
//  - A dialog made by CreateDialogParam, DialogBoxParam and their indirect forms belongs to
//    the platform: its keys are handled after the pre-translate hook (win::SetPreTranslateHook)
//    has declined the message, in every loop, modal or not. So a window object above the
//    control still sees the key first (a combo box that takes Enter).
//  - A dialog made for an object (win::CreateDialogFor, win::DialogBoxFor) leaves its keys to
//    that object's pre-translation: the class library's dialog calls IsDialogMessage from its
//    PreTranslateMessage. The platform never handles them too.
// The dialog that counts is the outermost dialog at or above the window the key is for.
//
// IsDialogMessage answers TRUE only for a key it handled. Every other message it leaves to the
// caller, who dispatches it as usual (the input path needs that to hand the event to Qt).

#include "platform/win/resources.h"
#include "platform/win/wintypes.h"

#include <functional>

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// Command ids of the standard dialog buttons.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDCLOSE = 8;
constexpr int IDHELP = 9;

// Dialog styles (the low bits of a template's style).
constexpr DWORD DS_ABSALIGN = 0x0001;
constexpr DWORD DS_SYSMODAL = 0x0002;
constexpr DWORD DS_3DLOOK = 0x0004;
constexpr DWORD DS_FIXEDSYS = 0x0008;
constexpr DWORD DS_NOFAILCREATE = 0x0010;
constexpr DWORD DS_LOCALEDIT = 0x0020;
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_NOIDLEMSG = 0x0100;
constexpr DWORD DS_SETFOREGROUND = 0x0200;
constexpr DWORD DS_CONTROL = 0x0400;
constexpr DWORD DS_CENTER = 0x0800;
constexpr DWORD DS_CENTERMOUSE = 0x1000;
constexpr DWORD DS_CONTEXTHELP = 0x2000;

// A child window whose children take part in its dialog's tab order (DS_CONTROL dialogs).
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;

// Dialog-manager messages.
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_NEXTDLGCTL = 0x0028;
constexpr UINT DM_GETDEFID = 0x0400;
constexpr UINT DM_SETDEFID = 0x0401;
constexpr UINT DM_REPOSITION = 0x0402;
// DM_GETDEFID answers MAKELONG(id, DC_HASDEFID) when the dialog has a default button.
constexpr WORD DC_HASDEFID = 0x534B;

// What a control wants of the keyboard (WM_GETDLGCODE).
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;
constexpr LRESULT DLGC_BUTTON = 0x2000;

// The dialog class's extra window bytes: the procedure's message result, the procedure and
// a value for its own use (GetWindowLongPtr / SetWindowLongPtr).
constexpr int DWLP_MSGRESULT = 0;
constexpr int DWLP_DLGPROC = DWLP_MSGRESULT + static_cast<int>(sizeof(LRESULT));
constexpr int DWLP_USER = DWLP_DLGPROC + static_cast<int>(sizeof(DLGPROC));
constexpr int DLGWINDOWEXTRA = DWLP_USER + static_cast<int>(sizeof(LONG_PTR));

// The dialog class, as CreateWindowEx and RegisterClass name it.
constexpr const char* WC_DIALOG = "#32770";

namespace win {
class ModalLoop;
class ProcTarget;
} // namespace win

// Modeless dialogs. The window is made hidden, its controls are made, the procedure gets
// WM_INITDIALOG (wParam the first tab-stop control, lParam initParam; TRUE puts the focus on
// that control), and then the window is shown when the template has WS_VISIBLE. A template
// name is an id (MAKEINTRESOURCE) of the module's dialog table; a null module is the program.
// Null when the template is missing or a control cannot be made.
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc, LPARAM initParam);
HWND CreateDialogIndirectParam(HINSTANCE instance, const win::DialogTemplate* dialogTemplate, HWND parent,
                               DLGPROC proc, LPARAM initParam);
inline HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc) {
    return CreateDialogParam(instance, templateName, parent, proc, 0);
}

// Modal dialogs: the dialog is made as above with the owner's top-level window as its
// owner; the owner is disabled (its input dropped) while the dialog runs, the dialog is shown
// application-modal and a modal loop runs until EndDialog; then the owner is enabled again
// and reactivated, the dialog destroyed, and the EndDialog value answered. -1 when the
// dialog cannot be made, or when it is destroyed or the loop quits before EndDialog.
INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM initParam);
INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const win::DialogTemplate* dialogTemplate, HWND owner,
                               DLGPROC proc, LPARAM initParam);
inline INT_PTR DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
    return DialogBoxParam(instance, templateName, owner, proc, 0);
}

// Ends the modal loop of a dialog with a result; FALSE for a window that is not a dialog. A
// modeless dialog only keeps the result: it is destroyed with DestroyWindow.
BOOL EndDialog(HWND dialog, INT_PTR result);

// The dialog class's procedure: calls the dialog procedure first (its answer stands for
// WM_INITDIALOG and WM_COMPAREITEM, else the message result in DWLP_MSGRESULT), and does
// the default work when it answers FALSE: WM_CLOSE posts WM_COMMAND IDCANCEL, DM_GETDEFID,
// DM_SETDEFID, WM_NEXTDLGCTL, the focus kept across activation, WM_GETFONT and WM_SETFONT.
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Dialog units to pixels with the fixed base units.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
// MAKELONG(6, 13): the fixed base units.
LONG GetDialogBaseUnits();

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
// Copies at most size - 1 bytes (cut on a character boundary) and a terminator.
UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// The control's text read as a decimal number: blanks around it, a sign when signed ('+'
// also when unsigned); any other character, no digit or a value out of range fails with 0
// and *translated FALSE.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks one radio button of the ids first..last and clears the others.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
// The next (or previous) visible, enabled WS_TABSTOP control after `control`, wrapping
// around; a null control starts at the beginning (or the end). Children of a child window
// with WS_EX_CONTROLPARENT take part as if they were the dialog's own.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next (or previous) visible, enabled control of `control`'s group (from a WS_GROUP
// control to the control before the next one), wrapping within the group.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
BOOL IsDialogMessage(HWND dialog, LPMSG msg);

namespace win {

// A dialog made for an object: `target` is the window's procedure from before WM_NCCREATE,
// and the dialog class's procedure (DefDlgProc, which calls `proc` when given) is what it
// replaces. The object handles the dialog's keys (see above).
HWND CreateDialogFor(ProcTarget* target, HINSTANCE instance, const DialogTemplate* dialogTemplate,
                     HWND parent, DLGPROC proc, LPARAM initParam);
// Called with a modal dialog's loop before it runs, so its owner can ask for work at the
// loop's first idle time (ModalLoop::AtFirstIdle): the class library announces its modal
// dialogs to platform/ui this way.
using ModalLoopStart = std::function<void(ModalLoop& loop)>;

// DialogBoxIndirectParam for an object.
INT_PTR DialogBoxFor(ProcTarget* target, HINSTANCE instance, const DialogTemplate* dialogTemplate, HWND owner,
                     DLGPROC proc, LPARAM initParam, const ModalLoopStart& loopStart = {});
// The modal part of a dialog box, for a dialog made already: disables the owner, shows the
// dialog application-modal, runs a dialog loop (WM_ENTERIDLE to the owner unless the
// template has DS_NOIDLEMSG, WM_KICKIDLE to the dialog) until EndDialog, hides the dialog,
// enables and reactivates the owner and answers the result. The dialog is not destroyed. An
// owner that was disabled already stays disabled. -1 when the loop ends otherwise.
INT_PTR RunModalDialog(HWND dialog, const ModalLoopStart& loopStart = {});

// Dialog units to pixels and back with the fixed base units.
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);

// True for a window of the dialog class.
bool IsDialogWindow(HWND hWnd);

} // namespace win
