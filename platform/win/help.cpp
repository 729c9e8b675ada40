/*
 * Keeps a process-wide log of help calls behind one mutex: WinHelp appends to it, and readers get
 * a copy of the whole log.
 */
#include "platform/win/help.h"

#include <mutex>

namespace win {
namespace {

std::mutex& HelpMutex() {
    static std::mutex m;
    return m;
}

std::vector<HelpRequest>& Log() {
    static std::vector<HelpRequest> log;
    return log;
}

} // namespace

std::vector<HelpRequest> HelpRequests() {
    std::lock_guard lock(HelpMutex());
    return Log();
}

void ClearHelpRequests() {
    std::lock_guard lock(HelpMutex());
    Log().clear();
}

} // namespace win

BOOL WinHelp(HWND window, LPCSTR file, UINT command, ULONG_PTR data) {
    win::HelpRequest request;
    request.window = window;
    request.file = file != nullptr ? file : "";
    request.command = command;
    request.data = data;
    if (command == HELP_KEY && data != 0) {
        // Copied now, as the caller's text need not outlive the call; zero data leaves the keyword
        // empty.
        request.keyword = reinterpret_cast<const char*>(data);
    }
    std::lock_guard lock(win::HelpMutex());
    win::Log().push_back(std::move(request));
    return TRUE;
}
