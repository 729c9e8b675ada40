#pragma once
// Windows for the class-library window tests: a CWnd that logs what its procedure gets, and
// window classes whose hosts offer a menu bar.

#include "platform/classlib/wnd.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace classlib_test {

struct Logged {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool posted = false;
};

// Logs every message WindowProc gets; a handler may answer one instead of the map.
class LoggingWnd : public CWnd {
public:
    using Handler = std::function<std::optional<LRESULT>(UINT, WPARAM, LPARAM)>;

    // A visible top-level window of the class library's plain class, or of `className`.
    BOOL CreateTopLevel(LPCSTR className = nullptr, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                        HWND owner = nullptr);

    std::vector<Logged> log;
    Handler handler;

    std::size_t count(UINT message) const;
    std::vector<Logged> of(UINT message) const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A class whose host is a QMainWindow (its central widget the client area).
extern const char* const kMainWindowClass;
// A class whose host keeps a QMenuBar in its layout above the client area.
extern const char* const kBarLayoutClass;
void RegisterMenuHostClasses();

} // namespace classlib_test
