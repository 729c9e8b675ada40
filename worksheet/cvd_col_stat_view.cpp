#include "worksheet/cvd_col_stat_view.h"

#include "platform/classlib/ids.h"

IMPLEMENT_DYNCREATE(OCVDColStatView, OColStatView)

BEGIN_MESSAGE_MAP(OCVDColStatView, OColStatView)
    ON_COMMAND(ID_EDIT_COPY, CopyStatistics)
    ON_COMMAND(kFilePrintPromptCommand, OnFilePrint)
    // Ctrl+P and the tool bar's Print print at once, as in the worksheet.
    ON_COMMAND(ID_FILE_PRINT, OnFilePrintDirect)
END_MESSAGE_MAP()
