#pragma once
// OTransformRunner: the program's hold on the transform evaluator. The application keeps one
// for the whole run; the worksheet views run the evaluator's transform dialog through it. The
// evaluator is started when the first runner opens and stopped when the last open one goes.

#include "platform/win/wintypes.h"

// The answer of Run on a runner that is not open.
inline constexpr int kTransformRunnerClosed = 33832;
// The help context of the transform dialog.
inline constexpr DWORD kTransformHelpContext = 22240;

class OTransformRunner {
public:
    // Opens a handle on the evaluator for the window, starting the evaluator first when no
    // runner holds it. A failure is reported and leaves the runner closed.
    OTransformRunner(HINSTANCE instance, HWND window);
    // Closes the handle; the last open runner stops the evaluator.
    ~OTransformRunner();
    OTransformRunner(const OTransformRunner&) = delete;
    OTransformRunner& operator=(const OTransformRunner&) = delete;

    BOOL IsOpen() const { return m_nHandle != 0; }
    // The transform dialog over the worksheet window, as one batch of writes: the evaluator's
    // answer, or kTransformRunnerClosed after a report when the runner is not open.
    int Run(HWND firstWindow, HWND worksheetWindow, DWORD helpContext);

    // The open runners of the process.
    static int GetUseCount();

private:
    DWORD m_nHandle = 0;
    HINSTANCE m_hInstance = nullptr;
};
