#pragma once
// The engine libraries' version check at start-up: each library answers its version through
// its "IdentifyDLLVersion" entry, and the program refuses to run with one older than it
// needs. Each failure is told in a message box of its own (no owner) as it is found.

#include "platform/win/wintypes.h"

// Texts of the version boxes: a library whose minor number is too low, and one whose major
// number is too low.
constexpr UINT IDS_DLL_MINOR_VERSION_INCORRECT = 2100; // "The DLL minor version number is incorrect."
constexpr UINT IDS_DLL_RELEASE_VERSION_INVALID = 2101; // "The release version of the DLL is invalid."

// The size of the buffer "IdentifyDLLVersion" writes its description into.
constexpr int kDLLDescriptionSize = 256;

// True when the module's version is at least major.minor: a higher major number passes
// whatever the minor one. While it looks, the open-file error box of the system is
// suppressed. A module that cannot be loaded or has no "IdentifyDLLVersion" entry fails with
// a stop box captioned "DLL Version Verification"; a lower major number fails with an
// exclamation box captioned "Product Development Warning", a lower minor number with one
// captioned "DLL Version Incorrect".
BOOL CheckDLLVersion(LPCSTR lpszName, int nMajor, int nMinor);

// Checks sheetgrid 4.02, pagewin 4.01, colmetrics 4.01 and graphobj 4.04, in this order, all
// of them even after a failure; true when none failed.
BOOL CheckEngineLibraryVersions();
