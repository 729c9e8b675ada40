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

// Message boxes of the class library (ReportError and its callers) go through one handler,
// which the application installs at start-up so that every question reaches the platform's
// message-box service. nType is the MessageBox style; the result is the button chosen.
// Without a handler nothing can be shown: the text goes to the standard error stream and
// the result is 0, the answer of a message box that could not be created.
using AfxMessageBoxHandler = int (*)(const char* lpszText, UINT nType, UINT nIDHelp);
// Installs a handler (null removes it) and answers the previous one.
AfxMessageBoxHandler AfxSetMessageBoxHandler(AfxMessageBoxHandler handler);

int AfxMessageBox(const char* lpszText, UINT nType = 0, UINT nIDHelp = 0);
// The prompt is a string of the resource module; its id is the help context unless one is
// given.
int AfxMessageBox(UINT nIDPrompt, UINT nType = 0, UINT nIDHelp = static_cast<UINT>(-1));
