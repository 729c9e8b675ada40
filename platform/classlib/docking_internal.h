#pragma once
// What frames and control bars keep of their places in Qt: a docked bar's slot (a QToolBar of
// the frame's QMainWindow) or the floating frame holding it, and a frame's dock bars. Internal
// to the class library.

#include "platform/classlib/bars.h"
#include "platform/classlib/frame.h"

#include <QMainWindow>
#include <QPointer>
#include <QToolBar>
#include <QWidget>

#include <map>
#include <memory>

struct CControlBar::Slot {
    Slot() = default;
    ~Slot();
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    QPointer<QToolBar> toolBar;  // the slot in the frame's QMainWindow
    QPointer<QWidget> container; // inside the slot, holding the bar's widget
    HWND miniFrame = nullptr;    // the floating frame holding the bar
};

struct CFrameWnd::Docking {
    std::map<UINT, std::unique_ptr<CDockBar>> sides; // by AFX_IDW_DOCKBAR_ id
    std::unique_ptr<CDockBar> draggedOut;            // slots the user dragged out of the frame
};

// The helpers that keep bars and their places in step.
struct AfxDocking {
    // The bar follows its slot: side, orientation, size.
    static void SyncBar(HWND frameHandle, HWND barHandle);
    static QToolBar* EnsureSlot(CFrameWnd* frame, CControlBar* bar, QMainWindow* mainWindow);
    static void TakeOutOfSlot(CControlBar* bar, QMainWindow* mainWindow);
    static void SyncAfterRestore(CFrameWnd* frame);
    // The pointer left a bar: the prompt goes back to idle.
    static void PointerLeft(CControlBar* bar);
};
