#pragma once
// The help of the Options sheet's pages: each page asks the application for its context.

#include "platform/win/winapi.h"

// The application's help-context indexes of the pages.
inline constexpr int kWorksheetPreferencesHelp = 8;
inline constexpr int kPagePreferencesHelp = 9;
inline constexpr int kSystemPreferencesHelp = 10;

// Opens the help at the context the application gives for the index; answers 1.
LRESULT ShowPreferencesHelp(int index);
