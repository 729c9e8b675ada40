#pragma once
// Message boxes. Qt-free.
//
// MessageBox shows a modal box with a text, a caption, buttons and an icon, and answers the
// id of the button the user chose. Like every modal question it goes through the provider of
// platform/ui (provider.h): the program's shows a Qt message box, the tests' answers from a
// script. The owner's top-level window is disabled while the box is up.

#include "platform/win/winapi.h"

#include <string>
#include <vector>

// Buttons: the low four bits of the style.
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_RETRYCANCEL = 0x00000005;
constexpr UINT MB_TYPEMASK = 0x0000000F;

// The icons (MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION, MB_ICONASTERISK and their other
// names) are in winapi.h, since MessageBeep takes them too.

// The button that starts as the default one.
constexpr UINT MB_DEFBUTTON1 = 0x00000000;
constexpr UINT MB_DEFBUTTON2 = 0x00000100;
constexpr UINT MB_DEFBUTTON3 = 0x00000200;
constexpr UINT MB_DEFMASK = 0x00000F00;

// What the box keeps from the user's reach: its owner (application-modal), the whole program
// (task- and system-modal). With one process and no other task, all three block the program.
constexpr UINT MB_APPLMODAL = 0x00000000;
constexpr UINT MB_SYSTEMMODAL = 0x00001000;
constexpr UINT MB_TASKMODAL = 0x00002000;
constexpr UINT MB_MODEMASK = 0x00003000;

// What MessageBox answers are the dialog button ids (IDOK...) of platform/win/dialogs.h.

// Shows the box and answers the button chosen. A null caption shows the system's default
// caption "Error"; a null text shows an empty text. Answers 0 when the box cannot be shown.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
inline int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    return MessageBox(owner, text, caption, style);
}

namespace ui {

// The caption of a box shown without one.
inline constexpr const char* kDefaultCaption = "Error";

// A message box as the provider gets it: the caption is filled in.
struct MessageBoxRequest {
    HWND owner = nullptr;
    std::string text;
    std::string caption;
    UINT style = 0;
};

// The buttons of a style, in the order they are shown (OK alone for an unknown button set).
std::vector<int> MessageBoxButtons(UINT style);
// The answer of a box that is closed without a choice (Escape, the close box, the end of the
// program): Cancel where there is one, OK for a box with OK alone, else the choice that
// does nothing further (No, Abort).
int MessageBoxCancelAnswer(UINT style);

} // namespace ui
