#pragma once
// The system window classes over Qt widgets. Each control's procedure implements its
// messages on its widget and notifies its parent as the system's controls do: user actions
// notify, settings made by code do not (except EN_CHANGE after WM_SETTEXT).
// Internal to platform/win.

#include "platform/win/controls/common_controls.h"
#include "platform/win/controls/messages.h"
#include "platform/win/dialogs.h"
#include "platform/win/host.h"
#include "platform/win/window.h"

#include <QFont>
#include <QString>

#include <string>
#include <utility>

namespace win {

// The "EDIT" class: QLineEdit, or QPlainTextEdit with ES_MULTILINE.
WindowClass EditClass();
// The "BUTTON" class: push buttons, check boxes, radio buttons, group boxes, owner-drawn buttons.
WindowClass ButtonClass();
// The "STATIC" class: QLabel.
WindowClass StaticClass();
// The "LISTBOX" class: QListWidget.
WindowClass ListBoxClass();
// The "COMBOBOX" class: QComboBox.
WindowClass ComboBoxClass();
// TRACKBAR_CLASS: QSlider.
WindowClass TrackBarClass();
// PROGRESS_CLASS: QProgressBar.
WindowClass ProgressClass();
// UPDOWN_CLASS: two arrows drawn by the style.
WindowClass UpDownClass();
// WC_TREEVIEW: QTreeWidget.
WindowClass TreeViewClass();
// WC_TABCONTROL: QTabBar.
WindowClass TabControlClass();
// WC_DIALOG (dialogs.cpp).
WindowClass DialogClass();

// RICHEDIT_CLASS: QTextEdit (rich_edit.cpp).
WindowClass RichEditClass();

// A control's window class: its name, class style, procedure and host factory, and the
// cursor shown over it.
inline WindowClass ControlClass(std::string name, UINT style, WNDPROC proc, HostFactory factory,
                                LPCSTR cursor = IDC_ARROW) {
    WindowClass cls;
    cls.name = std::move(name);
    cls.style = style;
    cls.proc = proc;
    cls.cursor = LoadCursor(nullptr, cursor);
    cls.factory = factory;
    return cls;
}

// WM_COMMAND with a notification code to the control's parent.
void NotifyParent(HWND control, WORD code);
// WM_NOTIFY to the control's parent: fills the header (the control, its id, the code) and
// answers the parent's answer.
LRESULT SendNotify(HWND control, UINT code, NMHDR* header);

// What every control's procedure does with what it does not handle itself: WM_SETFONT keeps
// the font handle and shows the font, WM_GETFONT answers it; the rest goes to DefWindowProc.
LRESULT ControlDefProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// One row of a control's message table: a message and what the control does with it.
template <typename Control>
struct MessageRow {
    UINT message;
    LRESULT (*handle)(Control* control, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
};
// The row of a message in a table; null when the table has none.
template <typename Control, std::size_t N>
const MessageRow<Control>* FindMessageRow(const MessageRow<Control> (&table)[N], UINT message) {
    for (const MessageRow<Control>& row : table)
        if (row.message == message)
            return &row;
    return nullptr;
}
// Hands a message to the handler of its row in the table, or to ControlDefProc when the
// table has none.
template <typename Control, std::size_t N>
LRESULT DispatchMessageRow(const MessageRow<Control> (&table)[N], Control* control, HWND hWnd, UINT message,
                           WPARAM wParam, LPARAM lParam) {
    if (const MessageRow<Control>* row = FindMessageRow(table, message))
        return row->handle(control, hWnd, message, wParam, lParam);
    return ControlDefProc(hWnd, message, wParam, lParam);
}

// The procedure of a control whose host is a Control: its messages go through the table.
template <typename Control, const auto& Table>
LRESULT HostProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* control = dynamic_cast<Control*>(WindowHost(hWnd));
    if (!control)
        return ControlDefProc(hWnd, message, wParam, lParam);
    return DispatchMessageRow(Table, control, hWnd, message, wParam, lParam);
}

// The Qt font a font handle stands for on the screen; false for a handle that is no font.
bool QtFontOf(HFONT handle, QFont* font);

// The mnemonic character of a text, lower-cased; 0 when it has none.
char32_t MnemonicOf(const std::string& text);

// Case-blind comparison of list texts, as the lists sort and find.
int CompareNoCase(const QString& a, const QString& b);
bool StartsWithNoCase(const QString& text, const QString& prefix);

// A control's host made by its class's factory: shown as a window of its own when it has no
// parent widget.
inline void ApplyTopLevelFlags(HostBase* host, QWidget* parent, Qt::WindowFlags flags) {
    if (!parent)
        host->Widget()->setWindowFlags(flags);
}

// The group of a control: its siblings from the nearest WS_GROUP control at or before it to
// the control before the next WS_GROUP control.
std::vector<HWND> GroupOf(HWND control);

} // namespace win
