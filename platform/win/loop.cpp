// Loop frames, quitting and idle time.
//
// Idle: when the thread's event dispatcher is about to wait and something was dispatched
// since the last idle time (the loop is busy), one idle event is posted at low priority. The
// idle event does what the innermost loop frame asks for; work that wants more time posts
// the next idle event, after which pending input and posts run first. Nothing busy: the loop
// waits, no busy-waiting.
#include "platform/win/loop.h"
#include "platform/win/session.h"
#include "platform/win/window.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QThread>

namespace win {
namespace {

ModalLoop* innermost = nullptr;
IdleHook idleHook = nullptr;
bool busy = false;
bool idlePosted = false;
// Idle counting outside every frame (a test pumping by hand).
long framelessIdleCount = 0;

} // namespace

struct LoopAccess {
    static void Idle(ModalLoop& frame, bool& more) {
        switch (frame.kind_) {
        case LoopKind::Main:
            more = idleHook && idleHook(frame.idleCount_++);
            break;
        case LoopKind::Dialog:
            if (!frame.enteredIdle_) {
                frame.enteredIdle_ = true;
                if (frame.owner_)
                    SendMessage(frame.owner_, WM_ENTERIDLE, MSGF_DIALOGBOX,
                                reinterpret_cast<LPARAM>(frame.dialog_));
            }
            if (!frame.ended_ && IsWindow(frame.dialog_))
                more = SendMessage(frame.dialog_, WM_KICKIDLE, MSGF_DIALOGBOX, frame.idleCount_++) != 0;
            break;
        case LoopKind::Box:
        case LoopKind::Menu:
            if (!frame.enteredIdle_) {
                frame.enteredIdle_ = true;
                if (frame.owner_)
                    SendMessage(frame.owner_, WM_ENTERIDLE,
                                frame.kind_ == LoopKind::Menu ? MSGF_MENU : MSGF_DIALOGBOX, 0);
            }
            break;
        }
        if (frame.firstIdle_ && !frame.ended_) {
            std::function<void()> action = std::move(frame.firstIdle_);
            frame.firstIdle_ = nullptr;
            action();
        }
    }
    static void Busy(ModalLoop& frame) {
        frame.idleCount_ = 0;
        frame.enteredIdle_ = false;
    }
    static bool Current(const ModalLoop& frame) {
        return frame.running_ && !frame.ended_ && frame.level_ == QThread::currentThread()->loopLevel();
    }
    static void Quit(ModalLoop& frame, int code) {
        frame.quit_ = true;
        frame.quitCode_ = code;
        frame.End(frame.kind_ == LoopKind::Main ? code : -1);
    }
    static ModalLoop* Outer(const ModalLoop& frame) { return frame.outer_; }
};

void MarkBusy() {
    busy = true;
    if (innermost)
        LoopAccess::Busy(*innermost);
    else
        framelessIdleCount = 0;
}

bool QuitInnermostLoop(int code) {
    if (!innermost)
        return false;
    LoopAccess::Quit(*innermost, code);
    return true;
}

void MarkLoopBusy() {
    MarkBusy();
}

bool LoopRunning() {
    return innermost != nullptr;
}

bool ReportIdle() {
    if (busy && !idlePosted) {
        busy = false;
        idlePosted = true;
        PostIdleEvent();
    }
    return idlePosted;
}

void RunIdle() {
    if (!idlePosted)
        return;
    idlePosted = false;
    bool more = false;
    if (innermost) {
        // A loop without a frame (Qt's own) reports nothing.
        if (!LoopAccess::Current(*innermost))
            return;
        LoopAccess::Idle(*innermost, more);
    } else if (QThread::currentThread()->loopLevel() == 0) {
        more = idleHook && idleHook(framelessIdleCount++);
    }
    if (more && !busy) {
        idlePosted = true;
        PostIdleEvent();
    }
}

void SetIdleHook(IdleHook hook) {
    idleHook = hook;
}

int OpenLoopCount() {
    int count = 0;
    for (ModalLoop* frame = innermost; frame; frame = LoopAccess::Outer(*frame))
        ++count;
    return count;
}

ModalLoop::ModalLoop(LoopKind kind, HWND owner, HWND dialog) : kind_(kind), owner_(owner), dialog_(dialog) {}

ModalLoop::~ModalLoop() = default;

int ModalLoop::Run() {
    if (ended_ || running_)
        return result_;
    QEventLoop loop;
    loop_ = &loop;
    outer_ = innermost;
    innermost = this;
    running_ = true;
    level_ = QThread::currentThread()->loopLevel() + 1;
    if (HWND capture = GetCapture())
        SendMessage(capture, WM_CANCELMODE, 0, 0);
    // The loop reports idle once it has started.
    MarkBusy();
    EnsureWake();
    // Run from inside a posted event, the new loop would not see the events still queued
    // behind it until something new is posted: wake the dispatcher.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
    if (!ended_)
        loop.exec();
    running_ = false;
    innermost = outer_;
    outer_ = nullptr;
    loop_ = nullptr;
    if (quit_ && kind_ != LoopKind::Main)
        PostQuitMessage(quitCode_);
    return result_;
}

void ModalLoop::AtFirstIdle(std::function<void()> action) {
    firstIdle_ = std::move(action);
}

void ModalLoop::End(int result) {
    if (ended_)
        return;
    ended_ = true;
    result_ = result;
    if (loop_)
        loop_->exit(0);
}

int RunMainLoop() {
    ModalLoop main(LoopKind::Main, nullptr);
    return main.Run();
}

} // namespace win
