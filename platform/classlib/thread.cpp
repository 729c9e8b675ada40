#include "platform/classlib/thread.h"

#include <thread>

CWinThread::CWinThread()
    : m_hThread(win::CreateThreadHandle()), start_(CreateEvent(nullptr, TRUE, FALSE, nullptr)) {}

CWinThread::~CWinThread() {
    CloseHandle(start_);
    CloseHandle(m_hThread);
}

DWORD CWinThread::ResumeThread() {
    if (!suspended_)
        return 0;
    suspended_ = false;
    SetEvent(start_);
    return 1;
}

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int, UINT, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES) {
    auto* thread = new CWinThread;
    thread->suspended_ = (dwCreateFlags & CREATE_SUSPENDED) != 0;
    if (!thread->suspended_)
        SetEvent(thread->start_);
    const HANDLE start = thread->start_;
    std::thread([thread, start, pfnThreadProc, pParam] {
        // A thread deleted before it was resumed never runs.
        if (WaitForSingleObject(start, INFINITE) != WAIT_OBJECT_0)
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
