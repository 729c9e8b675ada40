/*
 * Keeps events and thread-end handles as numbered flags in one process-wide table and lets threads
 * block until those flags are set. Creating, setting, resetting and closing all take the table's
 * mutex, and a wait rechecks its handles under the same mutex whenever the shared condition is
 * notified. A thread handle is a manual-reset object that starts unsignalled, so thread ends and
 * events pass through the same wait.
 */
#include "platform/win/sync.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

namespace {

struct Object {
    bool manualReset = true;
    bool signalled = false;
};

// One lock and one condition for every object: waits are few and short-lived.
struct Objects {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::uintptr_t, Object> objects;
    std::uintptr_t next = 0x1000;
};

Objects& TheObjects() {
    static Objects objects;
    return objects;
}

std::uintptr_t NumberOf(HANDLE handle) {
    return reinterpret_cast<std::uintptr_t>(handle);
}

HANDLE NewObject(bool manualReset, bool signalled) {
    Objects& all = TheObjects();
    std::lock_guard lock(all.mutex);
    // Taken under the lock, so two threads creating objects at once cannot get the same number.
    const std::uintptr_t number = all.next++;
    all.objects.emplace(number, Object{manualReset, signalled});
    return reinterpret_cast<HANDLE>(number);
}

BOOL SetSignalled(HANDLE handle, bool signalled) {
    Objects& all = TheObjects();
    {
        std::lock_guard lock(all.mutex);
        auto it = all.objects.find(NumberOf(handle));
        if (it == all.objects.end())
            return FALSE;
        it->second.signalled = signalled;
    }
    // Clearing a flag cannot end a wait, so only setting one notifies. Every waiter is woken
    // because all objects share the condition: waking just one might pick a thread waiting for
    // something else.
    if (signalled)
        all.changed.notify_all();
    return TRUE;
}

} // namespace

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR) {
    return NewObject(manualReset != FALSE, initialState != FALSE);
}

BOOL SetEvent(HANDLE event) {
    return SetSignalled(event, true);
}

BOOL ResetEvent(HANDLE event) {
    return SetSignalled(event, false);
}

BOOL CloseHandle(HANDLE object) {
    Objects& all = TheObjects();
    std::lock_guard lock(all.mutex);
    return all.objects.erase(NumberOf(object)) ? TRUE : FALSE;
}

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds) {
    return MsgWaitForMultipleObjects(1, &object, FALSE, milliseconds, 0);
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds, DWORD) {
    Objects& all = TheObjects();
    std::unique_lock lock(all.mutex);
    DWORD result = WAIT_FAILED;
    const auto ready = [&] {
        std::vector<Object*> objects;
        for (DWORD i = 0; i < count; ++i) {
            auto it = all.objects.find(NumberOf(handles[i]));
            if (it == all.objects.end()) {
                // An unknown handle ends the wait at once: true stops the blocking, and the result
                // carries the failure.
                result = WAIT_FAILED;
                return true;
            }
            objects.push_back(&it->second);
        }
        for (DWORD i = 0; i < count; ++i) {
            if (waitAll && !objects[i]->signalled)
                return false;
            if (!waitAll && objects[i]->signalled) {
                // Reset while the lock is still held, so one set of an automatic event releases a
                // single waiter.
                if (!objects[i]->manualReset)
                    objects[i]->signalled = false;
                result = WAIT_OBJECT_0 + i;
                return true;
            }
        }
        if (!waitAll || count == 0)
            return false;
        // Automatic events are reset only here, once all handles are found signalled; a wait for
        // two events with one set leaves that one untouched.
        for (Object* object : objects) {
            if (!object->manualReset)
                object->signalled = false;
        }
        result = WAIT_OBJECT_0;
        return true;
    };
    if (milliseconds == INFINITE) {
        all.changed.wait(lock, ready);
        return result;
    }
    // With 0 milliseconds this tests the handles once and returns without blocking.
    if (!all.changed.wait_for(lock, std::chrono::milliseconds(milliseconds), ready))
        return WAIT_TIMEOUT;
    return result;
}

namespace win {

HANDLE CreateThreadHandle() {
    return NewObject(true, false);
}

void SignalThreadEnd(HANDLE thread) {
    SetSignalled(thread, true);
}

} // namespace win
