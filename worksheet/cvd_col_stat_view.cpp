#include "worksheet/cvd_col_stat_view.h"

#include "platform/classlib/ids.h"

IMPLEMENT_DYNCREATE(OCVDColStatView, OColStatView)

BEGIN_MESSAGE_MAP(OCVDColStatView, OColStatView)
    ON_COMMAND(ID_EDIT_COPY, CopyStatistics)
    ON_COMMAND(kFilePrintPromptCommand, OnFilePrint)
END_MESSAGE_MAP()
