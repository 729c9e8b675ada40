#pragma once
// Window records and classes, and what the files of this folder share about them.
// Internal to platform/win.

#include "platform/win/companion.h"
#include "platform/win/proc_target.h"
#include "platform/win/winapi.h"

#include <QPointer>
#include <QRegion>
#include <QSize>
#include <QWidget>

#include <climits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QEvent;
class QObject;

namespace win {

class HostBase;

// Makes the host widget of a new window (hidden, not yet placed).
using HostFactory = HostBase* (*)(HWND hWnd, const CREATESTRUCT& cs, QWidget* parent, Qt::WindowFlags flags);

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int wndExtra = 0;
    HINSTANCE instance = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    HostFactory factory = nullptr; // null: a generic window
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<const WindowClass> cls;
    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR id = 0;
    std::string text;
    HWND parent = nullptr; // child windows only
    HWND owner = nullptr;  // top-level windows only
    WNDPROC proc = nullptr;
    ProcTarget* target = nullptr;
    WNDPROC superProc = nullptr; // what the target replaced
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    std::vector<unsigned char> extra;
    std::vector<std::pair<std::string, HANDLE>> props;
    QPointer<QWidget> widget;
    HostBase* host = nullptr;             // the same object as widget; valid while widget is
    std::unique_ptr<Companion> companion; // deleted with the record
    HFONT font = nullptr;                 // a control's WM_SETFONT

    bool destroying = false; // DestroyWindow has begun with it
    bool erasePending = true;
    QRegion pending;   // invalidated by code since the last paint
    QRegion validated; // dropped by ValidateRect since the last paint
    QSize lastSize{-1, -1};
    QPoint lastPos{INT_MIN, INT_MIN};
    WPARAM lastSizeKind = SIZE_RESTORED;
};

// --- handles.cpp: the table of window records.
Window* LookUp(HWND hWnd);
HWND AddWindow(std::unique_ptr<Window> window);
std::unique_ptr<Window> RemoveWindow(HWND hWnd);
std::vector<HWND> AllWindows(); // oldest first
std::vector<HWND> ChildrenOf(HWND hWnd);
bool IsLiveWindowNumber(DWORD number); // any thread

// --- window.cpp
std::shared_ptr<const WindowClass> FindClass(LPCSTR name);
// Registers a class that makes its own host widgets (the platform's hosts, test hosts);
// 0 when the name is taken.
ATOM AddWindowClass(WindowClass cls);
bool EqualNoCase(std::string_view a, std::string_view b);
HWND TopLevelOf(HWND hWnd);
bool IsDesktop(HWND hWnd);
// WM_SIZE and WM_MOVE when the window's size or position changed since they were last sent.
void SendSizeAndMove(HWND hWnd, bool force = false);
// WM_GETMINMAXINFO to a top-level or sizeable window; its tracking sizes become the widget's
// minimum and maximum.
void SendMinMaxInfo(HWND hWnd);

// An input event on its way to a window: Qt handles the event when the window's procedure
// gives `qtMessage` to DefWindowProc (WM_CHAR for a key with text, the message itself
// otherwise).
struct InputDelivery {
    QPointer<QObject> receiver;
    QEvent* event = nullptr;
    HWND hwnd = nullptr;
    UINT qtMessage = 0;
    bool qtRan = false;
    bool qtResult = false;
};

// --- queue.cpp: dispatching.
// One call of a window's procedure inside a dispatch frame.
LRESULT CallProcedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, bool posted,
                      InputDelivery* input = nullptr);
InputDelivery* CurrentInput(HWND hWnd, UINT message);
bool PreTranslate(MSG* msg);
void DropQueuedMessagesFor(HWND hWnd);
bool QueueTimerMessage(HWND hWnd, UINT_PTR id, TIMERPROC proc);
void RemoveTimerMessages(HWND hWnd, UINT_PTR id);
// The object that receives the queue's wake event and the idle event; made by Application.
void CreateLoopAgent();
void DestroyLoopAgent();
// Posts the wake event when messages wait and none is pending.
void EnsureWake();
void PostIdleEvent();

// --- loop.cpp
void MarkBusy();
// WM_QUIT taken from the queue: ends the innermost running loop. False when no loop runs.
bool QuitInnermostLoop(int code);
bool LoopRunning();
void RunIdle(); // the idle event

// --- timers.cpp
void KillTimersOf(HWND hWnd);
void DropAllTimers();
void SetLastMessageTime(DWORD time);

// --- input.cpp
// DefWindowProc met the input message being delivered: Qt's own handling of the event runs
// now. For WM_CHAR, `wParam` is the character as the procedures left it.
void RunQtHandling(InputDelivery* input, WPARAM wParam);
// The window whose input Qt is handling now, if any.
HWND QtHandlingTarget();
// The screen point of the last input event (stamped on posted messages; any thread).
POINT LastCursorPoint();

// --- focus.cpp
void ForgetWindowState(HWND hWnd); // focus, capture and activation of a window that dies
bool IsInputBlocked(HWND hWnd);
void FocusFromQt(HWND hWnd);

// --- host.cpp
// Makes the host widget of a new window from its class and style: hidden, parented, placed.
bool CreateHostWidget(HWND hWnd, const CREATESTRUCT& cs);
// The window's widget leaves its parent, hides and is deleted with deleteLater().
void ReleaseHostWidget(Window& window);

// --- menus.cpp
// The window is going: its menu bar is taken down and its menu destroyed.
void WindowMenuGone(HWND hWnd);

// --- dialogs.cpp
// The dialog manager's part of pre-translation, after the hook declined a message: dialog
// keys for the dialogs the platform owns. True when the message was handled.
bool TranslateDialogKeys(MSG* msg);

// --- atoms.cpp
// An atom registered for good (window messages, clipboard formats, window classes); 0 when
// the name is empty, too long or the table is full.
ATOM PermanentAtom(std::string_view name);
std::string AtomName(ATOM atom);

// --- cursors.cpp
void SetCursorWidget(QWidget* widget);

// --- frames.cpp: FRAMEWINDOW_CLASS, MDICLIENT_CLASS and STATUSCLASSNAME.
WindowClass FrameWindowClass();
WindowClass MdiClientClass();
WindowClass StatusBarClass();

// --- placement.cpp
// ShowWindow(SW_RESTORE) of a minimised window maximises it when its placement says so.
bool RestoresToMaximized(HWND hWnd);
void SetRestoresToMaximized(HWND hWnd, bool value);

// --- drop_files.cpp
// Drag-and-drop of files on a window that accepts them (DragAcceptFiles): true when the event
// was taken.
bool HandleFileDrop(HWND hWnd, QWidget* client, QEvent* event);

} // namespace win
