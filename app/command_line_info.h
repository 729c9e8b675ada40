#pragma once
// The program's command line: the class library's switches and file name, and the one-shot
// switches "/REGSERVER" and "/UNREGSERVER" (either switch character, any letter case) that
// install or remove the program's registry entries and end the program without a window.

#include "platform/classlib/winapp.h"

class OCommandLineInfo : public CCommandLineInfo {
public:
    OCommandLineInfo() = default;

    // A "REGSERVER" or "UNREGSERVER" switch sets its member and turns the logo off; every
    // other parameter, switch or not, is the class library's.
    void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override;

    BOOL m_bRegServer = FALSE;
    BOOL m_bUnregServer = FALSE;
};
