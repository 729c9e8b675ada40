/*
 * Holds the application name, the resource module and the message-box handler for the whole
 * process. A mutex guards the name, while the other two are atomics and need no lock. A message
 * box goes to the installed handler, or else to MessageBox with the name as caption; the overload
 * taking a string id loads its text first and then joins the same path.
 */
#include "platform/classlib/globals.h"

#include "platform/classlib/string.h"
#include "platform/ui/message_box.h"
#include "platform/win/modules.h"

#include <atomic>
#include <mutex>
#include <string>

namespace {

std::mutex nameMutex;
std::string& AppName() {
    static std::string name = "Corvida";
    return name;
}

std::atomic<HINSTANCE> resourceHandle{nullptr};
std::atomic<AfxMessageBoxHandler> messageBoxHandler{nullptr};

} // namespace

const char* AfxGetAppName() {
    std::lock_guard lock(nameMutex);
    return AppName().c_str();
}

void AfxSetAppName(const char* lpszAppName) {
    std::lock_guard lock(nameMutex);
    AppName() = lpszAppName ? lpszAppName : "";
}

HINSTANCE AfxGetInstanceHandle() {
    return win::ProgramModule();
}

HINSTANCE AfxGetResourceHandle() {
    // Loaded once, so the test and the result use the same value even if another thread stores a
    // new one.
    HINSTANCE handle = resourceHandle.load();
    return handle ? handle : win::ProgramModule();
}

void AfxSetResourceHandle(HINSTANCE hInstResource) {
    resourceHandle.store(hInstResource);
}

AfxMessageBoxHandler AfxSetMessageBoxHandler(AfxMessageBoxHandler handler) {
    return messageBoxHandler.exchange(handler);
}

int AfxMessageBox(const char* lpszText, UINT nType, UINT nIDHelp) {
    if (AfxMessageBoxHandler handler = messageBoxHandler.load())
        return handler(lpszText ? lpszText : "", nType, nIDHelp);
    const std::string caption = AfxGetAppName();
    return MessageBox(GetActiveWindow(), lpszText ? lpszText : "", caption.c_str(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    CString text;
    text.LoadString(nIDPrompt);
    // The default of -1 makes the prompt's id the help context; an explicit 0 stays 0.
    return AfxMessageBox(text, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}
