#include "platform/classlib/thread.h"

#include <condition_variable>
#include <mutex>
#include <thread>

// Whether a thread made suspended may run: it waits here until it is resumed or its object is
// deleted first. Shared by the object and the thread, so either may go first.
struct CWinThread::StartGate {
    enum class State { Waiting, Run, Cancelled };
    std::mutex mutex;
    std::condition_variable changed;
    State state = State::Waiting;

    void Set(State next) {
        {
            std::lock_guard lock(mutex);
            if (state != State::Waiting)
                return;
            state = next;
        }
        changed.notify_all();
    }
    bool WaitToRun() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return state != State::Waiting; });
        return state == State::Run;
    }
};

CWinThread::CWinThread() : m_hThread(win::CreateThreadHandle()), gate_(std::make_shared<StartGate>()) {}

CWinThread::~CWinThread() {
    // A thread deleted before it was resumed never runs.
    gate_->Set(StartGate::State::Cancelled);
    CloseHandle(m_hThread);
}

DWORD CWinThread::ResumeThread() {
    if (!suspended_)
        return 0;
    suspended_ = false;
    gate_->Set(StartGate::State::Run);
    return 1;
}

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int, UINT, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES) {
    auto* thread = new CWinThread;
    thread->suspended_ = (dwCreateFlags & CREATE_SUSPENDED) != 0;
    if (!thread->suspended_)
        thread->gate_->Set(CWinThread::StartGate::State::Run);
    std::thread([thread, gate = thread->gate_, pfnThreadProc, pParam] {
        if (!gate->WaitToRun())
            return;
        pfnThreadProc(pParam);
        // Once the handle is signalled the owner may delete the object: nothing of it is
        // touched after that.
        const bool autoDelete = thread->m_bAutoDelete != FALSE;
        win::SignalThreadEnd(thread->m_hThread);
        if (autoDelete)
            delete thread;
    }).detach();
    return thread;
}
