/*
 * Turns the sticky floating-point status flags into thrown exceptions in normal program flow, and
 * handles SIGFPE separately. A computation runs between ResetFloatPackage, which drops old flags,
 * and CheckFloatStatus, which throws for what was raised meanwhile. The signal handler repairs the
 * interrupted register state or ends the process, and never throws.
 */
#include "util/float_exception.h"

#include <cfenv>
#include <csignal>
#include <ucontext.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(OFloatException, CException)

OFloatException::OFloatException(int code) : m_code(code) {}

void ThrowFloatException(int code) {
    throw new OFloatException(code);
}

void ResetFloatPackage() {
    std::fesetenv(FE_DFL_ENV);
    std::feclearexcept(FE_ALL_EXCEPT);
}

void CheckFloatStatus() {
    const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    // The flags were saved in raised and are cleared before any throw, so a caught fault is not
    // reported again by the next check. With both 0/0 and 1/0 flagged, the invalid operation wins.
    std::feclearexcept(FE_ALL_EXCEPT);
    if (raised & FE_INVALID)
        ThrowFloatException(_FPE_INVALID);
    if (raised & FE_DIVBYZERO)
        ThrowFloatException(_FPE_ZERODIVIDE);
    if (raised & FE_OVERFLOW)
        ThrowFloatException(_FPE_OVERFLOW);
}

namespace {

bool IsFloatingPointFault(int code) {
    switch (code) {
    case FPE_FLTDIV:
    case FPE_FLTOVF:
    case FPE_FLTUND:
    case FPE_FLTRES:
    case FPE_FLTINV:
    case FPE_FLTSUB:
        return true;
    default:
        return false;
    }
}

// Only async-signal-safe calls from here on.
void FloatSignalHandler(int, siginfo_t* info, void* context) {
#if defined(__x86_64__)
    // Integer faults carry other codes and fall through to the exit below.
    if (info && IsFloatingPointFault(info->si_code)) {
        auto* interrupted = static_cast<ucontext_t*>(context);
        if (interrupted && interrupted->uc_mcontext.fpregs) {
            // Mask every exception again (the SSE masks, bits 7-12, and the x87 masks, bits
            // 0-5, dropping the x87's pending-fault summary); the flags stay set.
            interrupted->uc_mcontext.fpregs->mxcsr |= 0x1F80u;
            // The kernel reloads the registers from this saved context on return, so the masks
            // must be changed here; changing the live registers would be undone.
            interrupted->uc_mcontext.fpregs->cwd |= 0x003Fu;
            interrupted->uc_mcontext.fpregs->swd &= static_cast<unsigned short>(~0x8080u);
            return;
        }
    }
#else
    (void)info;
    (void)context;
#endif
    static const char message[] = "Corvida: arithmetic fault (an integer division by zero or overflow); "
                                  "the program ends.\n";
    const ssize_t ignored = write(STDERR_FILENO, message, sizeof message - 1);
    (void)ignored;
    // Unlike exit, _exit runs no exit handlers and flushes no streams, which would be unsafe
    // inside a signal handler.
    _exit(kArithmeticFaultExitCode);
}

} // namespace

bool InstallFloatSignalHandler() {
    struct sigaction action {};
    action.sa_sigaction = FloatSignalHandler;
    // SA_SIGINFO selects the three-argument handler, which needs the fault code and the context.
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGFPE, &action, nullptr) == 0;
}
