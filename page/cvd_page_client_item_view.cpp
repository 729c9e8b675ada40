#include "page/cvd_page_client_item_view.h"

#include "app/notifier.h"
#include "app/private_messages.h"
#include "notebook/graph_commands.h"
#include "worksheet/worksheet_view_ids.h"

#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/ids.h"

IMPLEMENT_DYNCREATE(OCVDPageClientItemView, OPageClientItemView)

BEGIN_MESSAGE_MAP(OCVDPageClientItemView, OPageClientItemView)
    ON_COMMAND(ID_ZOOM_FIT, OnZoomFit)
    ON_COMMAND(ID_ZOOM_50, OnZoom50)
    ON_COMMAND(ID_ZOOM_100, OnZoom100)
    ON_COMMAND(ID_ZOOM_200, OnZoom200)
    ON_COMMAND(ID_ZOOM_400, OnZoom400)
    ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
    ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateEditRedo)
    ON_COMMAND(ID_VIEW_PAGE, OnViewPage)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrintDirect)
    ON_COMMAND(kFilePrintPromptCommand, OnFilePrint)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_COMMAND(ID_EDIT_CLEAR, OnEditClear)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateEditClear)
    ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
    ON_COMMAND(ID_GRAPH_WIZARD, OnGraphWizard)
    ON_COMMAND(ID_STATISTICS_REGRESSION_WIZARD, OnRegressionWizard)
    ON_MESSAGE(OVM_STARTFIT, OnStartFit)
    // Zoom dialog, Zoom Window and Full Screen (cvd_page_client_item_view_zoom.cpp); Page Setup.
    ON_COMMAND(ID_VIEW_ZOOM, OnViewZoom)
    ON_COMMAND(ID_ZOOM_WINDOW, OnZoomWindow)
    ON_COMMAND(ID_VIEW_FULL_SCREEN, OnViewFullScreen)
    ON_COMMAND(ID_FILE_PAGE_SETUP, OnFilePageSetup)
END_MESSAGE_MAP()

void OCVDPageClientItemView::OnGraphWizard() {
    PostActiveItemMessage(OVM_GRAPHSTYLE, kGraphStyleRequest, kGraphWizardStyle);
}
