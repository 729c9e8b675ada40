#pragma once
// The main loop, modal loops and idle time. Qt-free.
//
// Posted messages and input go through the pre-translate hook before their window's
// procedure. When a loop has dispatched something and is about to wait, it reports idle once:
// the main loop calls the idle hook, a dialog's loop sends WM_ENTERIDLE to the owner and
// WM_KICKIDLE to the dialog, a box or menu loop sends WM_ENTERIDLE to the owner.

#include "platform/win/winapi.h"

#include <functional>

class QEventLoop;

namespace win {

// Sees every posted and input message before it is dispatched; TRUE keeps it from its window.
using PreTranslateHook = BOOL (*)(MSG* msg);
void SetPreTranslateHook(PreTranslateHook hook);

// Idle work of the main loop, called with 0, 1, 2... while it answers true.
using IdleHook = bool (*)(long count);
void SetIdleHook(IdleHook hook);

// Told when the focus has moved to a window (after its WM_SETFOCUS), not when code only sends
// a focus message.
using FocusHook = void (*)(HWND hWndFocus);
void SetFocusHook(FocusHook hook);

enum class LoopKind {
    Main,   // RunMainLoop
    Dialog, // a dialog's modal loop: WM_ENTERIDLE (MSGF_DIALOGBOX, dialog) and WM_KICKIDLE
    Box,    // a message box or common dialog shown by platform/ui: WM_ENTERIDLE (MSGF_DIALOGBOX, 0)
    Menu,   // a tracked pop-up menu: WM_ENTERIDLE (MSGF_MENU, 0)
};

// One loop frame: Run() pushes it, runs a Qt event loop until End() or WM_QUIT, pops it.
// Frames nest; the innermost one decides what idle time does.
class ModalLoop {
public:
    ModalLoop(LoopKind kind, HWND owner, HWND dialog = nullptr);
    ~ModalLoop();
    ModalLoop(const ModalLoop&) = delete;
    ModalLoop& operator=(const ModalLoop&) = delete;

    // Runs the loop and answers the value given to End(). Starting it sends WM_CANCELMODE to
    // the window holding the mouse capture. A loop ended by WM_QUIT answers -1 and posts the
    // quit again for the loop outside it (the main loop answers the quit code).
    int Run();
    // Ends the loop once control returns to it; before Run(), Run() returns at once.
    void End(int result);
    // End() was called, or WM_QUIT ended the loop.
    bool Ended() const { return ended_; }
    bool EndedByQuit() const { return quit_; }
    // Runs `action` once, at the loop's first idle time, after the idle report of that time
    // (WM_ENTERIDLE to the owner, and for a dialog WM_KICKIDLE). A modal dialog announces
    // itself to platform/ui from here, and the test provider answers its questions here, so
    // idle reports, posted messages and re-entrancy happen as they do for a user.
    void AtFirstIdle(std::function<void()> action);

    LoopKind Kind() const { return kind_; }
    HWND Owner() const { return owner_; }
    HWND Dialog() const { return dialog_; }

private:
    friend struct LoopAccess;
    LoopKind kind_;
    HWND owner_;
    HWND dialog_;
    QEventLoop* loop_ = nullptr;
    ModalLoop* outer_ = nullptr;
    int level_ = 0;
    int result_ = 0;
    int quitCode_ = 0;
    bool ended_ = false;
    bool quit_ = false;
    bool running_ = false;
    bool enteredIdle_ = false;
    long idleCount_ = 0;
    std::function<void()> firstIdle_;
};

// Runs the main loop until WM_QUIT and answers its code.
int RunMainLoop();

// True while the message being handled was taken from the queue (a post, a timer) or came
// from input; false for a sent message.
bool CurrentMessagePosted();

} // namespace win
