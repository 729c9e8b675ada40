#pragma once
// Events and waits between the user-interface thread and the few worker threads (the report
// editor's text converters). An event or thread handle is a number, never reused, so a
// closed handle finds nothing. No message is ever sent from another thread (only posted), so
// a wait that also wakes for sent messages (QS_SENDMESSAGE) wakes only for its handles.

#include "platform/win/wintypes.h"

using HANDLE = void*;

struct SECURITY_ATTRIBUTES {
    DWORD nLength = sizeof(SECURITY_ATTRIBUTES);
    void* lpSecurityDescriptor = nullptr;
    BOOL bInheritHandle = FALSE;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD QS_SENDMESSAGE = 0x0040;

// A manual-reset event stays set until ResetEvent; an automatic one is reset by the wait it
// ends. Attributes and names are accepted and have no effect.
HANDLE CreateEvent(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
BOOL CloseHandle(HANDLE object);

// WAIT_OBJECT_0, WAIT_TIMEOUT, or WAIT_FAILED for a handle that is not open.
DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
// WAIT_OBJECT_0 + the index of a signalled handle (all of them when waitAll), WAIT_TIMEOUT,
// or WAIT_FAILED.
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                DWORD wakeMask);

namespace win {

// A handle that becomes signalled, for good, when SignalThreadEnd is called: what a thread's
// handle is to those who wait for the thread.
HANDLE CreateThreadHandle();
void SignalThreadEnd(HANDLE thread);

} // namespace win
