// Handles and the table of window records.
#include "platform/win/handles.h"
#include "platform/win/window.h"

#include <map>
#include <mutex>
#include <unordered_set>

namespace win {
namespace {

struct Table {
    std::map<DWORD, std::unique_ptr<Window>> windows; // ordered by number: oldest first
    // The live window numbers, readable from the worker thread that posts messages.
    std::mutex liveMutex;
    // Holds the same numbers as the map above, whose own accesses take no lock, so another thread
    // must ask this set instead.
    std::unordered_set<DWORD> live;
};

Table& TheTable() {
    static Table table;
    return table;
}

} // namespace

DWORD NewHandleNumber() {
    static std::mutex mutex;
    static DWORD next = 0x10000;
    std::lock_guard lock(mutex);
    return next++;
}

// The table keeps ownership: the pointer is good only until RemoveWindow hands the record out, so
// look the handle up again after a call that may destroy the window.
Window* LookUp(HWND hWnd) {
    if (!hWnd)
        return nullptr;
    auto& windows = TheTable().windows;
    auto it = windows.find(HandleNumber(hWnd));
    return it == windows.end() ? nullptr : it->second.get();
}

HWND AddWindow(std::unique_ptr<Window> window) {
    Table& table = TheTable();
    const DWORD number = NewHandleNumber();
    window->handle = HandleFromNumber<HWND>(number);
    // Read before the move below, which leaves the local pointer empty.
    HWND handle = window->handle;
    table.windows.emplace(number, std::move(window));
    std::lock_guard lock(table.liveMutex);
    table.live.insert(number);
    return handle;
}

std::unique_ptr<Window> RemoveWindow(HWND hWnd) {
    Table& table = TheTable();
    auto it = table.windows.find(HandleNumber(hWnd));
    if (it == table.windows.end())
        return nullptr;
    // Taken out first, so the erase destroys an empty pointer and the caller decides when the
    // record dies.
    std::unique_ptr<Window> window = std::move(it->second);
    table.windows.erase(it);
    std::lock_guard lock(table.liveMutex);
    table.live.erase(HandleNumber(hWnd));
    return window;
}

// A snapshot, oldest first, so a caller may remove windows while walking it.
std::vector<HWND> AllWindows() {
    std::vector<HWND> all;
    for (const auto& [number, window] : TheTable().windows)
        all.push_back(window->handle);
    return all;
}

// Scans the whole table for direct children only; a null handle gives the windows without a
// parent.
std::vector<HWND> ChildrenOf(HWND hWnd) {
    std::vector<HWND> children;
    for (const auto& [number, window] : TheTable().windows)
        if (window->parent == hWnd)
            children.push_back(window->handle);
    return children;
}

// The answer can be outdated once the lock is released.
bool IsLiveWindowNumber(DWORD number) {
    Table& table = TheTable();
    std::lock_guard lock(table.liveMutex);
    return table.live.count(number) != 0;
}

} // namespace win
