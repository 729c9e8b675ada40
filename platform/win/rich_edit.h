#pragma once
// The rich edit control: the window class "RICHEDIT" over QTextEdit, which the report
// editor's view hosts, and the module "RICHED32" that the editor loads before it makes one.
// The control keeps the option bits of EM_SETOPTIONS (the read-only bit acts on the widget);
// the text, its formats and its modified flag are reached through the QTextEdit itself,
// which RichEditWidget gives. A paste or a drop of a picture (clipboard image data, or an
// image file dropped on the control) puts the picture in at the caret as an image resource of
// the document named RichEditPictureName(n), the names the rich text reader gives its pictures.
// Copied rich text carries its pictures with it, so a paste into another control's document
// brings those pictures rather than that document's own of the same names.

#include "platform/win/winapi.h"

#include <QString>

class QTextEdit;

inline constexpr char RICHEDIT_CLASS[] = "RICHEDIT";

inline constexpr UINT EM_GETOPTIONS = WM_USER + 78;
inline constexpr UINT EM_SETOPTIONS = WM_USER + 77;

// The operations of EM_SETOPTIONS (wParam).
inline constexpr WPARAM ECOOP_SET = 1;
inline constexpr WPARAM ECOOP_OR = 2;
inline constexpr WPARAM ECOOP_AND = 3;
inline constexpr WPARAM ECOOP_XOR = 4;

// The option bits (lParam).
inline constexpr LPARAM ECO_AUTOWORDSELECTION = 0x00000001;
inline constexpr LPARAM ECO_READONLY = 0x00000800;

namespace win {

// The widget of a live rich edit control; null for any other window.
QTextEdit* RichEditWidget(HWND hWnd);

// Whether Paste would put something into the control: false for a read-only control or any
// other window. The clipboard is looked at once after each of its changes.
bool RichEditCanPaste(HWND hWnd);

// The name of a document's n-th picture (from 1).
inline QString RichEditPictureName(int n) {
    return QStringLiteral("rtf-image:%1").arg(n);
}

} // namespace win
