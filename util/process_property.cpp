/*
 * Keeps DWORD values as properties of the desktop window by casting them to and from handles, and
 * publishes the help context that way. GetPropA answers null for a missing property, so nothing
 * published and a published 0 both read as 0.
 */
#include "util/process_property.h"

#include "platform/win/text_encoding.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// Room for the process id, the full stop, a short key and the terminator.
constexpr std::size_t kNameSize = 64;

HANDLE AsHandle(DWORD value) {
    return reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(value));
}

DWORD AsValue(HANDLE handle) {
    return static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(handle));
}

} // namespace

HWND MakeProcessPropertyName(LPSTR buffer, std::size_t size, LPCSTR key) {
    char id[16];
    std::snprintf(id, sizeof id, "%08x.", static_cast<unsigned>(GetCurrentProcessId()));
    // Process id 1234 with key "t" gives "000004d2.t"; a null key counts as empty.
    const std::string name = std::string(id) + (key ? key : "");
    if (buffer)
        win::CopyTextCut(name, buffer, size);
    return GetDesktopWindow();
}

BOOL SetProcessProperty(HWND hWnd, LPCSTR name, HANDLE value) {
    return SetPropA(hWnd, name, value);
}

HANDLE GetProcessProperty(HWND hWnd, LPCSTR name) {
    return GetPropA(hWnd, name);
}

DWORD GetHelpContextProperty() {
    char name[kNameSize];
    const HWND desktop = MakeProcessPropertyName(name, sizeof name, kHelpContextKey);
    return AsValue(GetProcessProperty(desktop, name));
}

DWORD SetHelpContextProperty(DWORD value) {
    char name[kNameSize];
    const HWND desktop = MakeProcessPropertyName(name, sizeof name, kHelpContextKey);
    // Read before the write, since SetPropA replaces the value under the same name.
    const DWORD previous = AsValue(GetProcessProperty(desktop, name));
    SetProcessProperty(desktop, name, AsHandle(value));
    return previous;
}

DWORD SwapHelpContextProperty(DWORD value) {
    // Both branches answer the value from before the call; this one writes nothing.
    if (value == kHelpContextUnchanged)
        return GetHelpContextProperty();
    return SetHelpContextProperty(value);
}
