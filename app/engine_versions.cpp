/*
 * Loads each engine library named in a fixed table, asks it for its version and compares the
 * answer with the lowest one accepted. CheckEngineLibraryVersions hands each row to
 * CheckDLLVersion, which loads the module, calls its version entry, releases the module and only
 * then judges the numbers. A failure shows up twice: as a message box on the spot and as FALSE to
 * the caller.
 */
#include "app/engine_versions.h"

#include "engines/colmetrics/colmetrics_api.h"
#include "engines/graphobj/graphobj_api.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/sheetgrid/sheetgrid_api.h"
#include "platform/classlib/string.h"
#include "platform/ui/message_box.h"
#include "platform/win/modules.h"

namespace {

constexpr const char* kVerificationCaption = "DLL Version Verification";
constexpr const char* kMajorFailureCaption = "Product Development Warning";
constexpr const char* kMinorFailureCaption = "DLL Version Incorrect";
constexpr const char* kLoadFailedFormat =
    "Unable to obtain DLL version for %s: LoadLibrary failed, error #%u";
constexpr const char* kEntryMissingFormat = "Unable to obtain DLL version for %s: GetProcAddress failed";
constexpr const char* kVersionEntryName = "IdentifyDLLVersion";
// The version boxes' text: the reason, what was expected, what was found, whom to ask.
constexpr const char* kVersionFailureFormat =
    "%s\nExpecting %s version %d.%02d\nFound %s\nPlease contact Corvida Technical Support.";

// The lowest version accepted of one module. The numbers are compared as integers, so minor 2 is
// the version shown as 4.02, not 4.20.
struct EngineRequirement {
    const char* name;
    int major;
    int minor;
};

constexpr EngineRequirement kEngineRequirements[] = {
    {sheetgrid::kModuleName, 4, 2},
    {pagewin::kModuleName, 4, 1},
    {colmetrics::kModuleName, 4, 1},
    {graphobj::kModuleName, 4, 4},
};

// The system's open-file error box stays suppressed while the check looks for a module.
class ErrorModeScope {
public:
    // SetErrorMode answers the mode it replaces, which the destructor puts back on every return
    // path of the check.
    ErrorModeScope() : previous_(SetErrorMode(SEM_NOOPENFILEERRORBOX)) {}
    ~ErrorModeScope() { SetErrorMode(previous_); }
    ErrorModeScope(const ErrorModeScope&) = delete;
    ErrorModeScope& operator=(const ErrorModeScope&) = delete;

private:
    UINT previous_;
};

void ShowVersionFailure(UINT nIDReason, LPCSTR lpszCaption, LPCSTR lpszName, int nMajor, int nMinor,
                        LPCSTR lpszFound) {
    CString reason;
    reason.LoadString(nIDReason);
    CString text;
    text.Format(kVersionFailureFormat, reason.GetString(), lpszName, nMajor, nMinor, lpszFound);
    MessageBox(nullptr, text, lpszCaption, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

BOOL CheckDLLVersion(LPCSTR lpszName, int nMajor, int nMinor) {
    const ErrorModeScope errorMode;
    HMODULE hModule = LoadLibrary(lpszName);
    if (!hModule) {
        // The load answers no code of its own (a failed load is null), so the box shows the
        // system's error code of the failure, which tells a missing module from a damaged one.
        const auto error = static_cast<unsigned>(GetLastError());
        CString text;
        text.Format(kLoadFailedFormat, lpszName, error);
        MessageBox(nullptr, text, kVerificationCaption, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    const auto identify =
        reinterpret_cast<win::IdentifyDLLVersionProc>(GetProcAddress(hModule, kVersionEntryName));
    if (!identify) {
        FreeLibrary(hModule);
        CString text;
        text.Format(kEntryMissingFormat, lpszName);
        MessageBox(nullptr, text, kVerificationCaption, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    // Zeroed before the call and ended by force after it, so the text stops inside the buffer
    // whether the entry fills it or leaves it untouched. Being a local copy, it can still be shown
    // after FreeLibrary.
    char description[kDLLDescriptionSize] = {};
    const DWORD version = identify(description, 0);
    FreeLibrary(hModule);
    description[kDLLDescriptionSize - 1] = '\0';

    // The high word is the major number, the low word the minor: 0x00040002 is 4.02. Against a
    // need of 4.04 the majors are equal and 2 < 4 fails, while 5.00 passes before its minor is
    // looked at.
    const int major = HIWORD(version);
    const int minor = LOWORD(version);
    if (major > nMajor)
        return TRUE;
    if (major < nMajor) {
        ShowVersionFailure(IDS_DLL_RELEASE_VERSION_INVALID, kMajorFailureCaption, lpszName, nMajor, nMinor,
                           description);
        return FALSE;
    }
    if (minor < nMinor) {
        ShowVersionFailure(IDS_DLL_MINOR_VERSION_INCORRECT, kMinorFailureCaption, lpszName, nMajor, nMinor,
                           description);
        return FALSE;
    }
    return TRUE;
}

BOOL CheckEngineLibraryVersions() {
    // A failure clears the flag without ending the loop, so one start-up reports each library that
    // fails.
    BOOL allPassed = TRUE;
    for (const EngineRequirement& requirement : kEngineRequirements)
        if (!CheckDLLVersion(requirement.name, requirement.major, requirement.minor))
            allPassed = FALSE;
    return allPassed;
}
