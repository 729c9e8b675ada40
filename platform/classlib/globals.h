#pragma once
// Program-wide state of the class library: the application's name, the program's module and
// the module whose resources texts are loaded from, and the message-box route.

#include "platform/win/wintypes.h"

// "Corvida" until the entry routine sets it.
const char* AfxGetAppName();
void AfxSetAppName(const char* lpszAppName);

// The program's module (the module table's "CVD32").
HINSTANCE AfxGetInstanceHandle();
// The module whose string table CString::LoadString and the exceptions' texts read; the
// program's module until changed.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hInstResource);

// Message boxes of the class library (ReportError and its callers). By default they go to
// the platform's MessageBox, captioned with the application's name and owned by the active
// window. The application may install a handler that takes them over (its DoMessageBox);
// nType is the MessageBox style, the result the button chosen.
using AfxMessageBoxHandler = int (*)(const char* lpszText, UINT nType, UINT nIDHelp);
// Installs a handler (null: the default route) and answers the previous one.
AfxMessageBoxHandler AfxSetMessageBoxHandler(AfxMessageBoxHandler handler);

int AfxMessageBox(const char* lpszText, UINT nType = 0, UINT nIDHelp = 0);
// The prompt is a string of the resource module; its id is the help context unless one is
// given.
int AfxMessageBox(UINT nIDPrompt, UINT nType = 0, UINT nIDHelp = static_cast<UINT>(-1));
