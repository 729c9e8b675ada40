// Sending and posting: dispatch frames, the one posted-message queue, its wake event.
//
// Posts go to one FIFO. When none is pending, a post also posts one wake event to the loop
// agent; the wake dispatches the messages present when it began and wakes again for what
// arrived meanwhile. So posts reach their windows in posting order across all windows, and a
// handler that posts to itself cannot starve input, paint or timers.
#include "platform/win/input_messages.h"
#include "platform/win/loop.h"
#include "platform/win/session.h"
#include "platform/win/window.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <deque>
#include <mutex>

namespace win {
namespace {

// One window procedure call in progress. The frames form a stack, as procedures send further
// messages, and CurrentInput and CurrentMessagePosted read only its top.
struct DispatchFrame {
    HWND hwnd;
    UINT message;
    bool posted;
    InputDelivery* input;
};

std::vector<DispatchFrame>& Frames() {
    static std::vector<DispatchFrame> frames;
    return frames;
}

// The mutex guards both fields, since a post may come from another thread. wakePending is true
// from the decision to post a wake event until Drain begins, which keeps a burst of posts down to
// one event.
struct Queue {
    std::mutex mutex;
    std::deque<MSG> messages;
    bool wakePending = false;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

QEvent::Type WakeEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QEvent::Type IdleEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// Qt runs customEvent in the thread this object lives in, which carries posts from other threads
// over to the loop's thread.
class LoopAgent : public QObject {
protected:
    void customEvent(QEvent* event) override;
};

std::atomic<LoopAgent*> agent{nullptr};
PreTranslateHook preTranslateHook = nullptr;
// While PeekMessage lets Qt deliver events, a wake dispatches nothing; PeekMessage wakes again.
int drainSuppressed = 0;

void AssertUiThread() {
    assert(!QCoreApplication::instance() ||
           QThread::currentThread() == QCoreApplication::instance()->thread());
}

// Without an agent the message just stays queued, and the EnsureWake in CreateLoopAgent picks it
// up later. The wake event is posted after the lock is released.
bool Enqueue(const MSG& msg) {
    Queue& queue = TheQueue();
    LoopAgent* target = nullptr;
    {
        std::lock_guard lock(queue.mutex);
        queue.messages.push_back(msg);
        target = agent.load();
        if (!target || queue.wakePending)
            return true;
        queue.wakePending = true;
    }
    QCoreApplication::postEvent(target, new QEvent(WakeEvent()));
    return true;
}

// Works on its own copy because the queue may change while handlers run. A message whose window
// died while it was queued is dropped; one without a window still passes PreTranslate and may be a
// timer callback.
void DeliverPosted(MSG msg) {
    MarkBusy();
    SetLastMessageTime(msg.time);
    if (msg.hwnd && !LookUp(msg.hwnd))
        return;
    if (PreTranslate(&msg))
        return;
    DispatchMessage(&msg);
}

// The wake event: dispatch what was queued when it began.
void Drain() {
    Queue& queue = TheQueue();
    std::size_t count = 0;
    {
        std::lock_guard lock(queue.mutex);
        // Cleared before any dispatch so that a post from a handler can ask for the next wake.
        // With three messages queued, a fourth posted by the first handler is outside count and
        // waits for that wake.
        queue.wakePending = false;
        count = queue.messages.size();
    }
    if (drainSuppressed)
        return;
    for (std::size_t i = 0; i < count; ++i) {
        MSG msg;
        {
            // Locked for each message and released before delivery, as handlers may post, peek or
            // drop messages themselves. They may also leave fewer than count, hence the test for
            // empty.
            std::lock_guard lock(queue.mutex);
            if (queue.messages.empty())
                break;
            msg = queue.messages.front();
            // WM_QUIT waits for a loop to end; what follows it waits with it.
            if (msg.message == WM_QUIT && !LoopRunning())
                break;
            queue.messages.pop_front();
        }
        if (msg.message == WM_QUIT) {
            QuitInnermostLoop(static_cast<int>(msg.wParam));
            break;
        }
        DeliverPosted(msg);
    }
    // Covers messages left behind a WM_QUIT or beyond count; it does nothing if a handler's post
    // has already asked for a wake.
    EnsureWake();
}

void LoopAgent::customEvent(QEvent* event) {
    if (event->type() == WakeEvent())
        Drain();
    else if (event->type() == IdleEvent())
        RunIdle();
}

// A null window matches every message, and a filter of 0 to 0 means no filter. Otherwise both ends
// of the range are included.
bool Matches(const MSG& msg, HWND hWnd, UINT filterMin, UINT filterMax) {
    if (hWnd && msg.hwnd != hWnd)
        return false;
    if (filterMin == 0 && filterMax == 0)
        return true;
    return msg.message >= filterMin && msg.message <= filterMax;
}

} // namespace

// Time and cursor position are those of the post, not of the delivery; DeliverPosted and
// PeekMessage later report this time as the last message time.
MSG StampedMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg;
    msg.hwnd = hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetTickCount();
    msg.pt = LastCursorPoint();
    return msg;
}

// Runs the procedure with a frame on the stack, which Pop removes on every way out, exceptions
// included. A handle without a window gives 0.
LRESULT CallProcedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, bool posted,
                      InputDelivery* input) {
    const Window* window = LookUp(hWnd);
    if (!window)
        return 0;
    const WNDPROC proc = window->proc;
    Frames().push_back(DispatchFrame{hWnd, message, posted, input});
    struct Pop {
        ~Pop() { Frames().pop_back(); }
    } pop;
    // The procedure may destroy the window: nothing of the record is touched afterwards.
    return proc(hWnd, message, wParam, lParam);
}

// Answers the input delivery only to the procedure call that is handling it. A nested SendMessage
// pushes a frame without input and so hides it until that call returns; once qtRan is set the
// answer is null for good.
InputDelivery* CurrentInput(HWND hWnd, UINT message) {
    const auto& frames = Frames();
    if (frames.empty())
        return nullptr;
    const DispatchFrame& frame = frames.back();
    InputDelivery* input = frame.input;
    if (!input || frame.hwnd != hWnd || frame.message != message || input->qtMessage != message ||
        input->qtRan)
        return nullptr;
    return input;
}

// A message sent from inside a posted one's handler reads as not posted until that inner call
// returns.
bool CurrentMessagePosted() {
    return !Frames().empty() && Frames().back().posted;
}

void SetPreTranslateHook(PreTranslateHook hook) {
    preTranslateHook = hook;
}

// The hook comes first: when it answers nonzero the message is consumed and the dialog keys never
// see it.
bool PreTranslate(MSG* msg) {
    if (preTranslateHook && preTranslateHook(msg) != FALSE)
        return true;
    return TranslateDialogKeys(msg);
}

void DropQueuedMessagesFor(HWND hWnd) {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    std::erase_if(queue.messages, [hWnd](const MSG& msg) { return msg.hwnd == hWnd; });
}

// Keeps at most one WM_TIMER per window and id in the queue, so a slow handler does not face a
// pile of ticks; false means one is still waiting. The inner scope ends the lock because Enqueue
// takes the same mutex, which is not recursive.
bool QueueTimerMessage(HWND hWnd, UINT_PTR id, TIMERPROC proc) {
    {
        Queue& queue = TheQueue();
        std::lock_guard lock(queue.mutex);
        for (const MSG& msg : queue.messages)
            if (msg.message == WM_TIMER && msg.hwnd == hWnd && msg.wParam == id)
                return false;
    }
    return Enqueue(StampedMessage(hWnd, WM_TIMER, id, reinterpret_cast<LPARAM>(proc)));
}

void RemoveTimerMessages(HWND hWnd, UINT_PTR id) {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    std::erase_if(queue.messages, [&](const MSG& msg) {
        return msg.message == WM_TIMER && msg.hwnd == hWnd && msg.wParam == id;
    });
}

void CreateLoopAgent() {
    if (!agent.load())
        agent.store(new LoopAgent);
    // Messages queued before the agent existed had nobody to wake, so they get their wake here.
    EnsureWake();
}

void DestroyLoopAgent() {
    // Qt discards events still posted to a deleted object, a pending wake among them. Were
    // wakePending left true, no later post would wake a new agent. The messages themselves stay
    // queued.
    delete agent.exchange(nullptr);
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    queue.wakePending = false;
}

void EnsureWake() {
    Queue& queue = TheQueue();
    LoopAgent* target = nullptr;
    {
        std::lock_guard lock(queue.mutex);
        target = agent.load();
        if (!target || queue.wakePending || queue.messages.empty())
            return;
        // Drain would stop at this WM_QUIT and call EnsureWake again, so waking now would repeat
        // without end while no loop runs.
        if (queue.messages.front().message == WM_QUIT && !LoopRunning())
            return;
        queue.wakePending = true;
    }
    QCoreApplication::postEvent(target, new QEvent(WakeEvent()));
}

void PostIdleEvent() {
    // Low priority lets events of normal priority already posted, wakes included, go first.
    if (LoopAgent* target = agent.load())
        QCoreApplication::postEvent(target, new QEvent(IdleEvent()), Qt::LowEventPriority);
}

std::size_t QueuedMessageCount() {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    return queue.messages.size();
}

// The same test that EnsureWake applies: a WM_QUIT at the front blocks everything behind it until
// a loop runs.
bool MessagesDeliverable() {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    return !queue.messages.empty() && (queue.messages.front().message != WM_QUIT || LoopRunning());
}

void DropQueuedMessages() {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    queue.messages.clear();
}

} // namespace win

using namespace win;

// Calls the procedure at once, bypassing the queue, so a sent message overtakes those already
// posted.
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    AssertUiThread();
    return CallProcedure(hWnd, message, wParam, lParam, false);
}

// A null window is accepted. A live one may still be destroyed before delivery, so DeliverPosted
// checks again.
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hWnd && !IsLiveWindowNumber(HandleNumber(hWnd)))
        return FALSE;
    return Enqueue(StampedMessage(hWnd, message, wParam, lParam)) ? TRUE : FALSE;
}

// Takes its turn in the queue: messages posted earlier are dispatched before the loop is told to
// end.
void PostQuitMessage(int exitCode) {
    Enqueue(StampedMessage(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0));
}

BOOL PeekMessage(LPMSG msg, HWND hWnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    AssertUiThread();
    if (!msg)
        return FALSE;
    // Qt delivers what the window system has now; input is dispatched then, not held.
    if (QCoreApplication::instance()) {
        // Also the events queued before the posted event this may run inside.
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->wakeUp();
        // Any wake delivered by processEvents now leaves the queue alone; otherwise messages would
        // be dispatched before the caller could look at them. A counter, not a flag, because
        // handlers run here may peek too.
        ++drainSuppressed;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        --drainSuppressed;
    }
    bool found = false;
    {
        Queue& queue = TheQueue();
        std::lock_guard lock(queue.mutex);
        // Takes the first match, not just the front, so a filter can pull a message out ahead of
        // older ones.
        const auto it = std::find_if(queue.messages.begin(), queue.messages.end(), [&](const MSG& each) {
            return Matches(each, hWnd, filterMin, filterMax);
        });
        if (it != queue.messages.end()) {
            found = true;
            *msg = *it;
            if (removeFlags & PM_REMOVE)
                queue.messages.erase(it);
        }
    }
    if (found && (removeFlags & PM_REMOVE)) {
        MarkBusy();
        SetLastMessageTime(msg->time);
    }
    // Replaces a wake that was used up while draining was suppressed.
    EnsureWake();
    return found ? TRUE : FALSE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg)
        return 0;
    // A timer with a callback goes straight to it, not to the window procedure, and needs no
    // window; if it names one, that window must still exist.
    if (msg->message == WM_TIMER && msg->lParam) {
        if (msg->hwnd && !LookUp(msg->hwnd))
            return 0;
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    return CallProcedure(msg->hwnd, msg->message, msg->wParam, msg->lParam, true);
}

// Characters come with the key-down from the input path already.
BOOL TranslateMessage(const MSG*) {
    return FALSE;
}

// No message is ever sent from another thread.
BOOL InSendMessage() {
    return FALSE;
}
