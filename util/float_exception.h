#pragma once
// Floating-point faults as class-library exceptions.
//
// Floating-point exceptions stay masked, so a division by zero gives an infinity and a
// sticky status flag instead of a signal. Where a computation is wrapped in a catch frame of
// class-library exceptions (curve fits, transforms, statistics), the status is cleared
// before it and checked after it; a fault then becomes an OFloatException thrown in normal
// flow, caught as a CException* and deleted by the handler:
//
//     ResetFloatPackage();
//     try {
//         RunTheFit(data);
//         CheckFloatStatus();
//     } catch (CException* e) {
//         e->Delete();
//         ...
//     }
//
// The SIGFPE handler throws nothing: a C++ exception cannot leave a signal handler. An
// integer fault (division by zero) is reported on the standard error stream and ends the
// program, since returning would run the faulting instruction again.

#include "platform/classlib/exception.h"

// The sub-codes of a floating-point fault, as the C run-time library numbered them.
constexpr int _FPE_INVALID = 0x81;
constexpr int _FPE_DENORMAL = 0x82;
constexpr int _FPE_ZERODIVIDE = 0x83;
constexpr int _FPE_OVERFLOW = 0x84;
constexpr int _FPE_UNDERFLOW = 0x85;
constexpr int _FPE_INEXACT = 0x86;
constexpr int _FPE_UNEMULATED = 0x87;
constexpr int _FPE_SQRTNEG = 0x88;
constexpr int _FPE_STACKOVERFLOW = 0x8A;
constexpr int _FPE_STACKUNDERFLOW = 0x8B;
constexpr int _FPE_EXPLICITGEN = 0x8C;

class OFloatException : public CException {
    DECLARE_DYNAMIC(OFloatException)
public:
    // Auto-deleting, as every exception made with new.
    explicit OFloatException(int code);

    int m_code; // the sub-code (_FPE_*)
};

// Makes a new OFloatException with the sub-code and throws it as a pointer.
[[noreturn]] void ThrowFloatException(int code);

// Resets the floating-point package: default rounding, every exception masked, no status
// flag set.
void ResetFloatPackage();

// Throws an OFloatException when an invalid operation, a division by zero or an overflow was
// flagged since the status was last cleared (the first of them, in that order of priority),
// after clearing every flag. Underflow and inexact results are ordinary results: they are
// cleared without a throw.
void CheckFloatStatus();

// Installs the handler of SIGFPE (start-up does it once) and answers whether that
// succeeded. The handler stays installed. An integer fault ends the program with
// kArithmeticFaultExitCode after a line on the standard error stream. A floating-point fault
// can only come once some code unmasked an exception: on x86-64 the handler masks them again
// in the interrupted context, so the faulting instruction gives its masked result and leaves
// its flag for CheckFloatStatus; elsewhere it ends the program like an integer fault.
bool InstallFloatSignalHandler();

constexpr int kArithmeticFaultExitCode = 70;
