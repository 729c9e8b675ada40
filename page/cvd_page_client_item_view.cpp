/*
 * Connects menu commands and two private messages to the page view's handlers, and passes the
 * Graph Wizard command on as a request to the active item. A command arrives by its id and the map
 * picks the handler; what the map does not list goes on to the base view's map. Update entries
 * name the handler that sets the state of a menu item, and related commands may share one. Range
 * entries hand the id to their handler, which is how one function can serve a whole submenu or
 * several entries of the right button's menu.
 */
#include "page/cvd_page_client_item_view.h"

#include "app/notifier.h"
#include "app/private_messages.h"
#include "notebook/graph_commands.h"
#include "worksheet/worksheet_view_ids.h"

#include "platform/classlib/cmdtarget.h"
#include "platform/classlib/ids.h"

// Creation by runtime class needs the default constructor. In the map below, the id ranges must
// not overlap. With kSubmenuEntries at 9, Delete Plot takes 34001 to 34009 and Select Graph 34011
// to 34019, while 34000 and 34010 themselves open the full lists. A tenth entry would carry the
// Delete Plot range into 34010, the id of More Graphs. Ranges whose two ends are the same id, such
// as ID_CONTEXT_ADD_AXIS, are there because OnContextAlias needs the id as its argument, which a
// plain ON_COMMAND handler does not get.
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
    ON_COMMAND(ID_EDIT_PASTE_SPECIAL, OnEditPasteSpecial)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE_SPECIAL, OnUpdateEditPaste)
    ON_COMMAND(ID_EDIT_CLEAR, OnEditClear)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateEditClear)
    ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
    ON_COMMAND(ID_GRAPH_WIZARD, OnGraphWizard)
    ON_COMMAND(ID_STATISTICS_REGRESSION_WIZARD, OnRegressionWizard)
    ON_MESSAGE(OVM_STARTFIT, OnStartFit)
    ON_MESSAGE(OVM_PREPAREPICKING, OnPreparePicking)
    // Zoom dialog, Zoom Window and Full Screen (cvd_page_client_item_view_zoom.cpp); Page Setup.
    ON_COMMAND(ID_VIEW_ZOOM, OnViewZoom)
    ON_COMMAND(ID_ZOOM_WINDOW, OnZoomWindow)
    ON_COMMAND(ID_VIEW_FULL_SCREEN, OnViewFullScreen)
    ON_COMMAND(ID_FILE_PAGE_SETUP, OnFilePageSetup)
    // The Graph menu, the property commands, File/Import and the right button's menu.
    ON_COMMAND(ID_GRAPH_CREATE, OnGraphCreate)
    ON_UPDATE_COMMAND_UI(ID_GRAPH_CREATE, OnUpdateGraphCreate)
    ON_COMMAND(ID_GRAPH_ADD_PLOT, OnGraphAddPlot)
    ON_UPDATE_COMMAND_UI(ID_GRAPH_ADD_PLOT, OnUpdateGraphAddPlot)
    ON_COMMAND_RANGE(ID_GRAPH_SELECT_MORE + 1, ID_GRAPH_SELECT_MORE + kSubmenuEntries, OnSelectGraph)
    ON_COMMAND_RANGE(ID_GRAPH_DELETE_PLOT_MORE + 1, ID_GRAPH_DELETE_PLOT_MORE + kSubmenuEntries, OnDeletePlot)
    // Add Axis, from the Graph menu and the right button's menu.
    ON_COMMAND(ID_GRAPH_ADD_AXIS, OnGraphAddAxis)
    ON_UPDATE_COMMAND_UI(ID_GRAPH_ADD_AXIS, OnUpdateGraphAddAxis)
    ON_COMMAND_RANGE(ID_CONTEXT_ADD_AXIS, ID_CONTEXT_ADD_AXIS, OnContextAlias)
    ON_UPDATE_COMMAND_UI_RANGE(ID_CONTEXT_ADD_AXIS, ID_CONTEXT_ADD_AXIS, OnUpdateContextAlias)
    ON_COMMAND(ID_GRAPH_SELECT_MORE, OnMoreGraphs)
    ON_COMMAND(ID_GRAPH_DELETE_PLOT_MORE, OnMorePlots)
    ON_COMMAND(ID_GRAPH_PROPERTIES, OnGraphProperties)
    ON_UPDATE_COMMAND_UI(ID_GRAPH_PROPERTIES, OnUpdateGraphProperties)
    ON_COMMAND(ID_FORMAT_TEXT, OnTextProperties)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_TEXT, OnUpdateTextProperties)
    ON_COMMAND(ID_FORMAT_SIZE, OnSizeAndPosition)
    ON_UPDATE_COMMAND_UI(ID_FORMAT_SIZE, OnUpdateSizeAndPosition)
    ON_COMMAND(ID_PAGE_IMPORT, OnFileImport)
    ON_COMMAND_RANGE(ID_CONTEXT_CUT, ID_CONTEXT_PASTE, OnContextAlias)
    ON_UPDATE_COMMAND_UI_RANGE(ID_CONTEXT_CUT, ID_CONTEXT_PASTE, OnUpdateContextAlias)
    ON_COMMAND_RANGE(ID_CONTEXT_FRONT, ID_CONTEXT_BACK, OnContextAlias)
    ON_UPDATE_COMMAND_UI_RANGE(ID_CONTEXT_FRONT, ID_CONTEXT_BACK, OnUpdateContextAlias)
    ON_COMMAND_RANGE(ID_CONTEXT_ADD_PLOT, ID_CONTEXT_ADD_PLOT, OnContextAlias)
    ON_UPDATE_COMMAND_UI_RANGE(ID_CONTEXT_ADD_PLOT, ID_CONTEXT_ADD_PLOT, OnUpdateContextAlias)
    ON_COMMAND_RANGE(ID_CONTEXT_FIT_CURVE, ID_CONTEXT_FIT_CURVE, OnContextAlias)
    ON_UPDATE_COMMAND_UI_RANGE(ID_CONTEXT_FIT_CURVE, ID_CONTEXT_FIT_CURVE, OnUpdateContextAlias)
    ON_COMMAND_RANGE(ID_CONTEXT_TEXT_PROPERTIES, ID_CONTEXT_GRAPH_WIZARD, OnContextAlias)
    ON_UPDATE_COMMAND_UI_RANGE(ID_CONTEXT_TEXT_PROPERTIES, ID_CONTEXT_GRAPH_WIZARD, OnUpdateContextAlias)
    ON_COMMAND(ID_CONTEXT_PROPERTIES, OnObjectProperties)
    ON_COMMAND(ID_CONTEXT_OBJECT_PROPERTIES, OnObjectProperties)
    ON_COMMAND(ID_CONTEXT_CLEAR, OnContextClear)
    ON_COMMAND(ID_CONTEXT_HIDE, OnContextHide)
    ON_COMMAND(ID_CONTEXT_AXIS_TEXT, OnAxisTextProperties)
    ON_COMMAND(ID_CONTEXT_EDIT, EditSelectedText)
    ON_COMMAND(ID_CONTEXT_GRAPH_PROPERTIES, OnContextGraphProperties)
    ON_COMMAND(ID_CONTEXT_AXIS_PROPERTIES, OnAxisGraphProperties)
END_MESSAGE_MAP()

void OCVDPageClientItemView::OnGraphWizard() {
    // The wizard is not started here: the page view only sends a graph style request, with
    // kGraphWizardStyle telling the receiver which style is wanted. No result is looked at, so the
    // command ends the same way whether or not a view acts on it.
    PostActiveItemMessage(OVM_GRAPHSTYLE, kGraphStyleRequest, kGraphWizardStyle);
}
