#pragma once
// The help service. No help files ship: a request is recorded (window, file, command, data)
// so that tests can see what the program asked for, and answered as served.

#include "platform/win/wintypes.h"

#include <cstdint>
#include <string>
#include <vector>

using ULONG_PTR = std::uintptr_t;

constexpr UINT HELP_CONTEXT = 0x0001;    // data: a context number
constexpr UINT HELP_QUIT = 0x0002;       // close the help window
constexpr UINT HELP_INDEX = 0x0003;      // the index (contents) page
constexpr UINT HELP_HELPONHELP = 0x0004; // how to use help
constexpr UINT HELP_CONTENTS = 0x0003;
constexpr UINT HELP_CONTEXTPOPUP = 0x0008; // data: a context number, shown in a pop-up
constexpr UINT HELP_FINDER = 0x000B;       // the help finder
constexpr UINT HELP_KEY = 0x0101;          // data: a keyword text

// Records the request; returns TRUE.
BOOL WinHelp(HWND window, LPCSTR file, UINT command, ULONG_PTR data);
inline BOOL WinHelpA(HWND window, LPCSTR file, UINT command, ULONG_PTR data) {
    return WinHelp(window, file, command, data);
}

namespace win {

struct HelpRequest {
    HWND window = nullptr;
    std::string file; // as given; empty for a null file
    UINT command = 0;
    ULONG_PTR data = 0;  // the data as passed (for HELP_KEY a pointer, valid only during the call)
    std::string keyword; // for HELP_KEY, the keyword text
};

// The requests made so far, oldest first.
std::vector<HelpRequest> HelpRequests();
void ClearHelpRequests();

} // namespace win
