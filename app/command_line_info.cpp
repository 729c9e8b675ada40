/*
 * Picks out two switches and leaves all other parameters to the base class.
 */
#include "app/command_line_info.h"

void OCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) {
    if (bFlag) {
        const CString param = pszParam;
        if (param.CompareNoCase("REGSERVER") == 0) {
            m_bShowSplash = FALSE;
            m_bRegServer = TRUE;
            return;
        }
        if (param.CompareNoCase("UNREGSERVER") == 0) {
            m_bShowSplash = FALSE;
            m_bUnregServer = TRUE;
            return;
        }
    }
    // A parameter without a switch character lands here too, so a file called regserver is still a
    // file name.
    CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
}
