#pragma once
// The one service through which every modal question is asked: message boxes, files,
// colours, fonts, printing, pop-up menus, and the class library's modal dialogs, which
// announce themselves here. Qt-free.
//
// The program's provider shows Qt dialogs, each inside a win::ModalLoop frame, so the owner
// gets WM_ENTERIDLE while the question waits (wParam MSGF_DIALOGBOX, or MSGF_MENU for a
// menu). A test installs a provider of its own that answers from a script inside the same
// kind of loop. The public functions of message_box.h, common_dialogs.h and popup_menu.h
// apply what every provider shares (the default caption, the owner disabled for the
// question's time, the default extension) and call the provider installed.

#include "platform/ui/common_dialogs.h"
#include "platform/ui/message_box.h"
#include "platform/ui/popup_menu.h"
#include "platform/win/winapi.h"

#include <optional>

namespace win {
class ModalLoop;
struct DialogTemplate;
} // namespace win

namespace ui {

// A class-library modal dialog (or property sheet) that is up and waiting for the user: at
// its loop's first idle time DoModal announces it with the id of its template. Its loop ends
// when the dialog ends.
struct DialogAnnouncement {
    UINT templateId = 0;
    HWND dialog = nullptr;
    HWND owner = nullptr;
    win::ModalLoop* loop = nullptr;
};

class Provider {
public:
    virtual ~Provider() = default;

    // The button chosen.
    virtual int MessageBox(const MessageBoxRequest& request) = 0;
    virtual FileAnswer AskFile(const FileRequest& request) = 0;
    virtual ColorAnswer AskColor(const ColorRequest& request) = 0;
    virtual FontAnswer AskFont(const FontRequest& request) = 0;
    virtual PrintAnswer AskPrint(const PrintRequest& request) = 0;
    // The id chosen, 0 for none.
    virtual UINT ChooseMenuItem(const MenuRequest& request) = 0;
    // The dialog is the user's now: the program's provider leaves it to the user; the test
    // provider runs the test's script on it.
    virtual void DialogShown(const DialogAnnouncement& announcement) = 0;
};

// The provider that shows Qt dialogs to the user.
Provider& ProgramProvider();
// Installs a provider (null: the program's) and answers the one installed before.
Provider* SetProvider(Provider* provider);
Provider& CurrentProvider();

// Called by a modal dialog's DoModal at its loop's first idle time (win::ModalLoop::AtFirstIdle).
void AnnounceDialog(UINT templateId, HWND dialog, win::ModalLoop& loop);

// A modal dialog of a template its module builds itself, run as DoModal runs the program's:
// made over the owner (the procedure gets WM_INITDIALOG with initParam), announced with the
// template's id, shown until EndDialog, then destroyed. Answers the EndDialog value, -1 when
// its loop ends otherwise, and nothing when the dialog cannot be made.
std::optional<INT_PTR> RunTemplateDialog(const win::DialogTemplate& dialogTemplate, HWND owner, DLGPROC proc,
                                         LPARAM initParam);

// The user asked for help (F1) while a box or standard dialog was up; the owner is the
// question's owner. The application installs the handler that opens help (the help context
// of a message box is then published as a process property); without one F1 does nothing.
using HelpRequestHandler = void (*)(HWND owner);
HelpRequestHandler SetHelpRequestHandler(HelpRequestHandler handler);
HelpRequestHandler CurrentHelpRequestHandler();

} // namespace ui
