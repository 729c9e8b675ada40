#pragma once
// Worker threads of the class library: AfxBeginThread runs a procedure on a thread of its
// own. The thread's handle becomes signalled when the procedure has returned, so an owner
// that keeps the thread object (m_bAutoDelete FALSE, set while it is suspended) can wait for
// it before unloading the code it runs.

#include "platform/win/sync.h"
#include "platform/win/wintypes.h"

#include <memory>

using AFX_THREADPROC = UINT (*)(LPVOID);

constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr DWORD CREATE_SUSPENDED = 0x00000004;

class CWinThread {
public:
    CWinThread();
    ~CWinThread(); // closes the handle
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;

    // Starts a thread made with CREATE_SUSPENDED; answers the previous suspend count.
    DWORD ResumeThread();

    HANDLE m_hThread;
    BOOL m_bAutoDelete = TRUE; // the object deletes itself when the procedure returns

private:
    friend CWinThread* AfxBeginThread(AFX_THREADPROC, LPVOID, int, UINT, DWORD, LPSECURITY_ATTRIBUTES);
    struct StartGate;
    std::shared_ptr<StartGate> gate_; // opened when the thread may run, shut when it never will
    bool suspended_ = false;
};

// Priority and stack size are accepted and have no effect.
CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam,
                           int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                           DWORD dwCreateFlags = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
