// The commands around a graph page in the running program: View Data from a page shows its
// worksheet, or makes one for a page without data where the user chooses; File/Templates lays
// the current page out from a page of the page-template notebook; the zoom box and the
// Drawing, Properties and Arranging tool bars work on the active page view and not on a
// worksheet.
#include "app/cvd_notebook_app.h"
#include "app/main_frame.h"
#include "app/zoom_box.h"
#include "app_started.h"
#include "engines/grafprop/grafprop_dialog_ids.h"
#include "engines/pagewin/attributes_api.h"
#include "engines/pagewin/messages_api.h"
#include "engines/pagewin/model/page_engine.h"
#include "engines/pagewin/pagewin_api.h"
#include "engines/pagewin/typed_attributes_api.h"
#include "notebook/cvd_notebook_doc.h"
#include "notebook/nbk_browser.h"
#include "notebook/notebook_doc.h"
#include "notebook/notebook_entry.h"
#include "notebook/notebook_ids.h"
#include "notebook/templates_dlg.h"
#include "notebook/view_page_worksheet_dialog.h"
#include "page/cvd_page_client_item_view.h"
#include "page/page_client_item.h"
#include "page/page_view_tools.h"
#include "platform/classlib/frame.h"
#include "platform/classlib/ids.h"
#include "platform/classlib/testing/app_session.h"
#include "platform/classlib/testing/commands.h"
#include "platform/win/controls/messages.h"
#include "save_as.h"
#include "worksheet/dw_doc_item.h"
#include "worksheet_scenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace message = pagewin::message;

// Runs menu and tool bar commands against graph pages in the started program and checks the
// outcome in the notebook's items and entries, in the frames and titles, and in the values
// reported by the page window and its engine. The helpers lead from a page item to its view, frame
// and page window, and messages to that window read or set page state directly. Dialogs and
// message boxes are answered by expectations that must be queued before the command that raises
// them. Pumping lets pending window work finish before states are read. Each test body ends by
// queueing No for the save question.
class PageCommands : public testing::AppStarted<testing::WorksheetScenario> {
protected:
    static OPageClientItemView* ViewOf(OPageClientItem* page) { return page ? page->GetPageView() : nullptr; }
    // A null page, or a page without a view, gives a null window instead of a crash in the helper.
    static HWND PageWindowOf(OPageClientItem* page) {
        OPageClientItemView* view = ViewOf(page);
        return view ? view->GetPageWindow() : nullptr;
    }
    static LRESULT SendPage(OPageClientItem* page, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        return ::SendMessage(PageWindowOf(page), msg, wParam, lParam);
    }
    static CFrameWnd* FrameOf(ONotebookItem* item) {
        OItemView* view = item ? item->GetView() : nullptr;
        return view ? view->GetParentFrame() : nullptr;
    }
    // The cast gives null when the main window is not an MDI frame, so a comparison with an
    // expected frame then fails instead of crashing.
    static CWnd* ActiveChild(CWnd* mainWindow) {
        auto* frame = dynamic_cast<CMDIFrameWnd*>(mainWindow);
        return frame ? frame->MDIGetActive() : nullptr;
    }
    // A page with no data: the notebook's worksheet goes before the page is made.
    static OPageClientItem* PageWithoutData(ONotebookDoc* notebook) {
        // As the Delete button does: the entry goes to the browser's undo list, which owns it.
        ONBKBrowser* browser = BrowserOf(notebook);
        // The entry is looked up once and handed first to the undo list and then to DeleteEntry,
        // so it already has its new owner when it leaves the notebook.
        ONotebookEntry* sheetEntry = notebook->FindEntry("Data 1");
        browser->GetUndoList()->Collect(kUndoDelete, sheetEntry);
        browser->DeleteEntry(sheetEntry);
        testing::pump();
        // The same call with the same null arguments gives a linked page while the notebook has a
        // worksheet. The missing link therefore comes entirely from the deletion above, which has
        // to be finished first.
        OPageClientItem* page = notebook->NewGraphPage(nullptr, nullptr);
        testing::pump();
        return page;
    }
    // SendMessage returns after the button's handler has run, so a click on a choice has already
    // taken effect when OK is clicked on the next line.
    static void Click(HWND dialog, int id) { ::SendMessage(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
    // The changed notebook is not saved when the program ends.
    void DiscardOnClose() { ui.expectMessageBox(::testing::HasSubstr("Save changes"), IDNO); }
};

// The new page must first be the active child window; otherwise finding the worksheet's frame
// active afterwards would not show that the command brought it forward.
TEST_F(PageCommands, ViewDataFromALinkedPageBringsItsWorksheetForward) {
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    ODWDocItem* sheet = FirstWorksheet(notebook);
    ASSERT_NE(sheet, nullptr);
    OPageClientItem* page = notebook->NewGraphPage(nullptr, nullptr);
    ASSERT_NE(page, nullptr);
    testing::pump();
    ASSERT_EQ(ActiveChild(app_->mainWindow()), FrameOf(page));
    EXPECT_EQ(page->GetDataSourceItem(), sheet);

    EXPECT_TRUE(testing::runCommand(app_->mainWindow(), kViewDataCommand));
    testing::pump();
    EXPECT_EQ(ActiveChild(app_->mainWindow()), FrameOf(sheet)) << "no question: the page has its worksheet";
    EXPECT_EQ(FirstWorksheet(notebook), sheet);
    DiscardOnClose();
}

// One row of the parameterized test: name becomes the test's suffix, button is the dialog control
// to click, and newSection selects which outcome is expected.
struct Choice {
    const char* name;
    int button;
    bool newSection;
};

// Adds the parameter to the shared fixture, so the helpers above serve both choices.
class PageWithoutWorksheet : public PageCommands, public ::testing::WithParamInterface<Choice> {};

TEST_P(PageWithoutWorksheet, ViewDataAsksWhereAndTiesANewWorksheetToThePage) {
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    OPageClientItem* page = PageWithoutData(notebook);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetDataSourceItem(), nullptr);
    ASSERT_EQ(FirstWorksheet(notebook), nullptr);
    ONotebookEntry* section = notebook->FindEntry(page->GetName())->GetOwner();
    // The section and a copy of the name are taken before the command runs, because with a new
    // section the page is closed and its pointer must not be used afterwards.
    const CString name = page->GetName();

    // The handler runs while the command is still inside the dialog. It makes the choice before
    // clicking OK, since OK is disabled until then.
    ui.expectDialog(IDD_VIEW_PAGE_WORKSHEET, [&](HWND hDlg) {
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hDlg, IDOK))) << "OK waits for a choice";
        Click(hDlg, GetParam().button);
        Click(hDlg, IDOK);
    });
    EXPECT_TRUE(testing::runCommand(app_->mainWindow(), kViewDataCommand));
    testing::pump();

    ODWDocItem* sheet = FirstWorksheet(notebook);
    ASSERT_NE(sheet, nullptr) << "a worksheet was made for the page";
    OPageClientItem* tied = nullptr;
    if (!GetParam().newSection) {
        // In the current section the page keeps its name, so it is looked up again by that name
        // instead of through the earlier pointer.
        ASSERT_TRUE(notebook->FindPageItemByName(name, &tied));
    } else {
        // The copy in the new section stands for the page, which was closed.
        for (POSITION pos = notebook->GetStartPosition(); pos;)
            if (auto* each = dynamic_cast<OPageClientItem*>(notebook->GetNextNotebookItem(pos)))
                tied = each;
        ASSERT_NE(tied, nullptr);
        EXPECT_NE(tied->GetName(), name);
        EXPECT_NE(notebook->FindEntry(name), nullptr) << "the first page's entry stays";
    }
    // The tie is checked in three places that could disagree: the item's worksheet, the frame
    // title, and the link record inside the page engine.
    EXPECT_EQ(tied->GetDataWorksheet(), sheet);
    EXPECT_EQ(TitleOf(tied), std::string(tied->GetName()) + " - " + std::string(sheet->GetName()));
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    // The lookup has two steps: the window gives the handle of its page, and that page's data link
    // is itself an object with a handle. Reading kLinkSheet from that record must give the
    // worksheet's own handle.
    const auto record = static_cast<pagewin::Handle>(
        get(static_cast<pagewin::Handle>(SendPage(tied, message::kPage)), pagewin::kPageDataLink, 0));
    EXPECT_EQ(get(record, pagewin::kLinkSheet, 0), sheet->GetWorksheetHandle());
    ONotebookEntry* sheetEntry = notebook->FindEntry(sheet->GetName());
    ASSERT_NE(sheetEntry, nullptr);
    // Whether the worksheet lies in the original section must be the opposite of newSection. For
    // CurrentSection the flag is false, so the owners must match; for NewSection it is true, so
    // they must differ.
    EXPECT_EQ(sheetEntry->GetOwner() == section, !GetParam().newSection);
    // Under either choice the page and its worksheet end up in the same section.
    EXPECT_EQ(notebook->FindEntry(tied->GetName())->GetOwner(), sheetEntry->GetOwner());
    DiscardOnClose();
}

INSTANTIATE_TEST_SUITE_P(Choices, PageWithoutWorksheet,
                         ::testing::Values(Choice{"CurrentSection", IDC_VIEW_IN_CURRENT_SECTION, false},
                                           Choice{"NewSection", IDC_VIEW_IN_NEW_SECTION, true}),
                         [](const ::testing::TestParamInfo<Choice>& info) {
                             // Without this function the two cases would be named by their index,
                             // 0 and 1. The names must be unique and made of characters that
                             // GoogleTest accepts.
                             return std::string(info.param.name);
                         });

TEST_F(PageCommands, ViewDataCancelledLeavesThePageWithoutData) {
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    OPageClientItem* page = PageWithoutData(notebook);
    ASSERT_NE(page, nullptr);
    // Counted after the worksheet was deleted and the page was made, so an equal count later means
    // that the cancelled command added neither a worksheet entry nor a section entry.
    const int entries = notebook->GetEntryList()->GetCount();
    ui.expectDialog(IDD_VIEW_PAGE_WORKSHEET, [&](HWND hDlg) { Click(hDlg, IDCANCEL); });
    EXPECT_TRUE(testing::runCommand(app_->mainWindow(), kViewDataCommand));
    testing::pump();
    EXPECT_EQ(FirstWorksheet(notebook), nullptr);
    EXPECT_EQ(page->GetDataSourceItem(), nullptr);
    EXPECT_EQ(notebook->GetEntryList()->GetCount(), entries);
    EXPECT_EQ(TitleOf(page), std::string(page->GetName()));
    DiscardOnClose();
}

// Works in two halves: the first saves a notebook whose page serves as the template, the second
// lays out a page of a fresh notebook from it. The file path and the copied page name are what
// passes between them.
TEST_F(PageCommands, FileTemplatesLaysTheCurrentPageOutFromTheChosenTemplatePage) {
    ONotebookApp* application = GetNotebookApp();
    ONotebookDoc* notebook = application->GetActiveNotebook();
    EXPECT_FALSE(testing::commandState(app_->mainWindow(), kFileTemplatesCommand).enabled)
        << "no page is current";

    // The template notebook: a page on a 11 x 8.5 inch page with a graph.
    OPageClientItem* model = notebook->NewGraphPage(nullptr, nullptr);
    ASSERT_NE(model, nullptr);
    const CString wide = model->GetName();
    // Page sizes are in thousandths of an inch: 11000 is 11 inches and 8500 is 8.5 inches.
    ASSERT_EQ(SendPage(model, message::kSetPageAttribute, pagewin::kPageWidth, 11000), pagewin::kResultOk);
    ASSERT_EQ(SendPage(model, message::kSetPageAttribute, pagewin::kPageHeight, 8500), pagewin::kResultOk);
    // This graph accounts for the count of 1 expected on the other page once the template has been
    // applied.
    ASSERT_EQ(SendPage(model, message::kSetPageAttribute, pagewin::kPageCreateGraph, 1 << 16 | 1),
              pagewin::kResultOk);
    model->SetModified(TRUE);
    const std::string path = (folder_ / "Pages.ONT").string();
    testing::SaveAsFile(app_->mainWindow(), path);
    ASSERT_TRUE(std::filesystem::exists(path));
    // Whether the saved notebook still asks before it closes is not what this test is about.
    DiscardOnClose();
    CloseNotebook(app_->mainWindow(), notebook);
    // If the close raised no question, the queued answer is still there. It is dropped so that it
    // cannot be taken for a question raised later in the test.
    if (ui.pending())
        ui.reset();
    ASSERT_EQ(application->GetOpenDocumentCount(), 0);
    // The entry names the file just saved as the template notebook, so it has to be written before
    // the Templates command runs.
    application->WriteProfileString("Application", "PageTemplateFile", path.c_str());

    application->NewNotebook();
    testing::pump();
    // The old pointer belonged to the closed document, so it is replaced before anything uses it
    // again.
    notebook = application->GetActiveNotebook();
    ASSERT_NE(notebook, nullptr);
    OPageClientItem* page = notebook->NewGraphPage(nullptr, nullptr);
    ASSERT_NE(page, nullptr);
    testing::pump();
    // The new page must start with no graph and a different width; otherwise the checks after the
    // dialog could pass without any template having been applied.
    ASSERT_EQ(SendPage(page, message::kGetPageAttribute, pagewin::kPageGraphCount), 0);
    const LRESULT width = SendPage(page, message::kGetPageAttribute, pagewin::kPageWidth);
    ASSERT_NE(width, 11000);
    // Cleared so that the modified state seen after the command must come from the command.
    page->SetModified(FALSE);
    EXPECT_TRUE(testing::commandState(app_->mainWindow(), kFileTemplatesCommand).enabled);

    ui.expectDialog(IDD_TEMPLATES, [&](HWND hDlg) {
        // A start index of -1 searches the list from its top for the whole name. A missing name
        // gives LB_ERR, which is negative and is caught by the assertion below.
        const auto index =
            ::SendDlgItemMessage(hDlg, IDC_TEMPLATES_LIST, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                 reinterpret_cast<LPARAM>(wide.GetString()));
        ASSERT_GE(index, 0);
        ::SendDlgItemMessage(hDlg, IDC_TEMPLATES_LIST, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        Click(hDlg, IDOK);
    });
    EXPECT_TRUE(testing::runCommand(app_->mainWindow(), kFileTemplatesCommand));
    testing::pump();
    EXPECT_EQ(SendPage(page, message::kGetPageAttribute, pagewin::kPageWidth), 11000);
    EXPECT_EQ(SendPage(page, message::kGetPageAttribute, pagewin::kPageHeight), 8500);
    EXPECT_EQ(SendPage(page, message::kGetPageAttribute, pagewin::kPageGraphCount), 1);
    EXPECT_EQ(page->GetDataSourceItem(), FirstWorksheet(notebook)) << "the page keeps its worksheet";
    auto* get = pagewin::Entry<pagewin::Ordinal::GetAttribute>();
    const auto record = static_cast<pagewin::Handle>(
        get(static_cast<pagewin::Handle>(SendPage(page, message::kPage)), pagewin::kPageDataLink, 0));
    // The template page brought its own layout, so the engine's link is read as well: it must
    // point to this notebook's worksheet and not just leave the item's record intact.
    EXPECT_EQ(get(record, pagewin::kLinkSheet, 0), FirstWorksheet(notebook)->GetWorksheetHandle());
    EXPECT_TRUE(page->IsModified());

    // "<none>" keeps the page as it is, and still marks it modified.
    page->SetModified(FALSE);
    ui.expectDialog(IDD_TEMPLATES, [&](HWND hDlg) {
        const auto index =
            ::SendDlgItemMessage(hDlg, IDC_TEMPLATES_LIST, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                 reinterpret_cast<LPARAM>(kNoTemplateName));
        ::SendDlgItemMessage(hDlg, IDC_TEMPLATES_LIST, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        Click(hDlg, IDOK);
    });
    EXPECT_TRUE(testing::runCommand(app_->mainWindow(), kFileTemplatesCommand));
    EXPECT_EQ(SendPage(page, message::kGetPageAttribute, pagewin::kPageGraphCount), 1);
    EXPECT_TRUE(page->IsModified());
    DiscardOnClose();
}

// The steps build on one another. The 150 % set halfway must outlast both refused entries and the
// switch to the worksheet and back, which is what the final check of the box depends on.
TEST_F(PageCommands, TheZoomBoxAndThePageToolBarsWorkOnThePageViewOnly) {
    auto* frame = dynamic_cast<OMainFrame*>(app_->mainWindow());
    ASSERT_NE(frame, nullptr);
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    ODWDocItem* sheet = FirstWorksheet(notebook);
    ASSERT_NE(sheet, nullptr);
    ZoomComboBox& box = frame->GetMainToolBar()->m_wndZoom;
    // These eight commands need no more than an active page view, so one list serves all three
    // rounds: worksheet, page, worksheet. ID_FORMAT_GROUP is checked apart because it also needs a
    // selection.
    const UINT barCommands[] = {ID_TOOL_SELECT, ID_TOOL_TEXT,  ID_TOOL_BOX,    ID_TOOL_ELLIPSE,
                                ID_TOOL_LINE,   ID_TOOL_ARROW, ID_FORMAT_LINE, ID_FORMAT_FILL};
    testing::pump();
    EXPECT_FALSE(box.IsWindowEnabled()) << "a worksheet is active";
    for (UINT id : barCommands)
        EXPECT_FALSE(testing::commandState(frame, id).enabled) << id;

    OPageClientItem* page = notebook->NewGraphPage(nullptr, nullptr);
    ASSERT_NE(page, nullptr);
    testing::pump();
    OPageClientItemView* view = ViewOf(page);
    EXPECT_TRUE(box.IsWindowEnabled());
    EXPECT_EQ(box.GetCurSel(), kZoomEntry50) << "a new page view shows 50 %";
    for (UINT id : barCommands)
        EXPECT_TRUE(testing::commandState(frame, id).enabled) << id;
    EXPECT_FALSE(testing::commandState(frame, ID_FORMAT_GROUP).enabled) << "nothing is selected";

    // Choosing 200 % in the box zooms the page view.
    box.SendMessage(CB_SETCURSEL, kZoomEntry200, 0);
    // Setting a combo box's selection by message sends no CBN_SELCHANGE, so the notification is
    // sent by hand in its usual form: control id in the low word, code in the high word, and the
    // control's window as the last parameter.
    frame->GetMainToolBar()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ZOOM_CONTROL, CBN_SELCHANGE),
                                         reinterpret_cast<LPARAM>(box.GetSafeHwnd()));
    EXPECT_EQ(view->GetZoomIndex(), kZoom200);
    // The window counts in steps of 10 %, so 200 % is reported as 20.
    EXPECT_EQ(SendPage(page, message::kGetZoom), 20);
    // A typed 150 % applies when the box loses the focus; the box shows it as its own entry.
    box.SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // The list selection was cleared first, so the typed text stands alone and cannot be mistaken
    // for the 200 % entry chosen before.
    box.SetWindowText("150");
    frame->GetMainToolBar()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ZOOM_CONTROL, CBN_KILLFOCUS),
                                         reinterpret_cast<LPARAM>(box.GetSafeHwnd()));
    EXPECT_EQ(view->GetZoomIndex(), kZoomCustom);
    // 150 divided by 10 gives 15. The view has no fixed index for this level and reports
    // kZoomCustom, while the box grows by one entry to show it.
    EXPECT_EQ(SendPage(page, message::kGetZoom), 15);
    EXPECT_EQ(box.GetCount(), kZoomFixedEntries + 1);
    EXPECT_EQ(box.GetCurSel(), kZoomEntryCustom);
    // A level outside 10 to 2500 %, a negative one too, is refused with a message and keeps
    // the zoom.
    for (const char* refused : {"5000", "-100"}) {
        // 5000 lies above the upper limit of 2500 and -100 below the lower limit of 10, so each
        // limit is tried once.
        box.SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        box.SetWindowText(refused);
        ui.expectMessageBox("Custom zoom percentage has to be between 10 and 2500.", IDOK);
        frame->GetMainToolBar()->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ZOOM_CONTROL, CBN_KILLFOCUS),
                                             reinterpret_cast<LPARAM>(box.GetSafeHwnd()));
        // Checked inside the loop, so each refused text must raise a message of its own before the
        // next one is queued.
        ui.verifyAllUsed();
        EXPECT_EQ(SendPage(page, message::kGetZoom), 15) << refused;
    }

    // The drawing tools choose the page window's tool, and show which one is chosen.
    EXPECT_TRUE(testing::runCommand(frame, ID_TOOL_BOX));
    EXPECT_EQ(SendPage(page, message::kGetTool), static_cast<LRESULT>(pagewin::Tool::Box));
    EXPECT_EQ(testing::commandState(frame, ID_TOOL_BOX).check, 1);
    EXPECT_EQ(testing::commandState(frame, ID_TOOL_SELECT).check, 0);
    EXPECT_TRUE(testing::runCommand(frame, ID_TOOL_ARROW));
    // Arrow and Line are the same engine tool and differ in the line's end. The tool alone
    // therefore cannot tell which button is pressed, and the end is read too.
    EXPECT_EQ(SendPage(page, message::kGetTool), static_cast<LRESULT>(pagewin::Tool::Line));
    EXPECT_EQ(SendPage(page, message::kGetLineToolEnd, pagewin::kLineEnd),
              static_cast<LRESULT>(pagewin::LineEnd::Arrow));
    EXPECT_EQ(testing::commandState(frame, ID_TOOL_ARROW).check, 1);
    // The engine's tool is Line at this point, yet the Line button must stay unpressed because the
    // end is an arrow.
    EXPECT_EQ(testing::commandState(frame, ID_TOOL_LINE).check, 0);
    EXPECT_TRUE(testing::runCommand(frame, ID_TOOL_LINE));
    // Choosing Line must set the end back to plain, or the arrow of the previous command would
    // remain.
    EXPECT_EQ(SendPage(page, message::kGetLineToolEnd, pagewin::kLineEnd),
              static_cast<LRESULT>(pagewin::LineEnd::Plain));
    EXPECT_EQ(testing::commandState(frame, ID_TOOL_LINE).check, 1);

    // Back on the worksheet the box and the bars' commands are off again.
    sheet->ActivateFrame();
    testing::pump();
    EXPECT_FALSE(box.IsWindowEnabled());
    for (UINT id : barCommands)
        EXPECT_FALSE(testing::commandState(frame, id).enabled) << id;
    // And the page view's zoom is shown when it is active again.
    page->ActivateFrame();
    testing::pump();
    EXPECT_TRUE(box.IsWindowEnabled());
    // The custom entry has to be shown again without being typed a second time, so the box takes
    // its level from the view that became active.
    EXPECT_EQ(box.GetCurSel(), kZoomEntryCustom);
    DiscardOnClose();
}

// The texts are made through the engine's own entry points and start out unselected, which gives
// the disabled state to compare with before everything is selected.
TEST_F(PageCommands, TheArrangingCommandsWorkOnTheSelectedObjects) {
    CWnd* frame = app_->mainWindow();
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    OPageClientItem* page = notebook->NewGraphPage(nullptr, nullptr);
    ASSERT_NE(page, nullptr);
    testing::pump();
    const auto handle = static_cast<pagewin::Handle>(SendPage(page, message::kPage));
    auto* create = pagewin::Entry<pagewin::Ordinal::CreateObject>();
    auto* set = pagewin::Entry<pagewin::Ordinal::SetAttribute>();
    // The boxes span -2000 to -500 and 500 to 2000, which keeps the two texts apart.
    const pagewin::Rectangle boxes[] = {{-2000, 1000, -500, 500}, {500, 1000, 2000, 500}};
    for (const pagewin::Rectangle& box : boxes) {
        const pagewin::Handle text = create(handle, static_cast<int>(pagewin::Kind::Text));
        ASSERT_EQ(set(text, pagewin::kRectangle, reinterpret_cast<LPARAM>(&box)), pagewin::kResultOk);
        ASSERT_EQ(set(text, pagewin::kTextString, reinterpret_cast<LPARAM>("Note")), pagewin::kResultOk);
    }
    for (UINT id : {ID_FORMAT_GROUP, ID_FORMAT_UNGROUP, ID_FORMAT_FRONT, ID_FORMAT_BACK, ID_FORMAT_ALIGN})
        EXPECT_FALSE(testing::commandState(frame, id).enabled) << id << " without a selection";

    ASSERT_EQ(SendPage(page, message::kSetPageAttribute, pagewin::kPageSelectAll, 0), pagewin::kResultOk);
    // Ungroup is missing from this list because two plain texts hold no group; it is checked once
    // Group has made one.
    for (UINT id : {ID_FORMAT_GROUP, ID_FORMAT_FRONT, ID_FORMAT_BACK, ID_FORMAT_ALIGN})
        EXPECT_TRUE(testing::commandState(frame, id).enabled) << id << " with the texts selected";
    const pagewin::ObjectStore& store = pagewin::PageEngine::Instance().Store();
    // Counts the groups in the engine's whole store and not on this page alone, so the checks
    // compare with the count taken before instead of a fixed number. The store is read afresh at
    // each call.
    const auto groups = [&] { return store.ObjectsOf(pagewin::Kind::Group).size(); };
    const std::size_t before = groups();
    EXPECT_TRUE(testing::runCommand(frame, ID_FORMAT_GROUP));
    EXPECT_EQ(groups(), before + 1);
    // Nothing is selected between the two commands, so Group must leave its result selected for
    // Ungroup to be enabled.
    EXPECT_TRUE(testing::commandState(frame, ID_FORMAT_UNGROUP).enabled);
    EXPECT_TRUE(testing::runCommand(frame, ID_FORMAT_UNGROUP));
    EXPECT_EQ(groups(), before);
    DiscardOnClose();
}

TEST_F(PageCommands, ThePropertiesBarOpensThePagesOfTheCurrentGraph) {
    CWnd* frame = app_->mainWindow();
    ONotebookDoc* notebook = GetNotebookApp()->GetActiveNotebook();
    OPageClientItem* page = notebook->NewGraphPage(nullptr, nullptr);
    ASSERT_NE(page, nullptr);
    testing::pump();
    // The property commands act on the page's current graph, so one has to exist before their
    // state is read.
    ASSERT_EQ(SendPage(page, message::kSetPageAttribute, pagewin::kPageCreateGraph, 1 << 16 | 1),
              pagewin::kResultOk);
    EXPECT_TRUE(testing::commandState(frame, ID_GRAPH_SYMBOL).enabled);
    EXPECT_TRUE(testing::commandState(frame, ID_GRAPH_AXIS_SCALE).enabled);
    EXPECT_TRUE(testing::commandState(frame, ID_GRAPH_BAR_WIDTH).enabled);

    // The symbol page, cancelled, still leaves its undo step.
    ui.expectCancel(testing::QuestionKind::Dialog);
    EXPECT_TRUE(testing::runCommand(frame, ID_GRAPH_SYMBOL));
    // Zero pending expectations shows that the dialog really opened and used up the queued cancel.
    EXPECT_EQ(ui.pending(), 0u);
    char label[128] = {};
    // The first parameter gives the buffer's size and the second its address; a nonzero result
    // means there is a step to undo.
    EXPECT_NE(SendPage(page, message::kUndoLabel, sizeof label, reinterpret_cast<LPARAM>(label)), 0);
    EXPECT_STREQ(label, "Graph Properties");

    // The Bar Width tool opens the sheet at its page; the width typed is drawn, and is one step
    // Undo takes back.
    const auto pageHandle = static_cast<pagewin::Handle>(SendPage(page, message::kPage, 0, 0));
    // Goes from the page to its current graph and from there to that graph's current plot. The
    // path is followed anew at each call, so the result fits the state after the sheet and after
    // Undo.
    const auto plotOf = [pageHandle] {
        LPARAM graph = 0;
        pagewin::GetRaw(pageHandle, pagewin::kPageCurrentObject, pagewin::kCurrentGraphIndex, graph);
        return static_cast<pagewin::Handle>(
            pagewin::IntegerOr(static_cast<pagewin::Handle>(graph), pagewin::kGraphCurrentPlot, 0));
    };
    // The fallback of -1 cannot pass for a width, so a failed read shows up as such. 600 is the
    // starting value that Undo must bring back.
    ASSERT_EQ(pagewin::IntegerOr(plotOf(), pagewin::kPlotBarWidth, -1), 600);
    ui.expectDialog(grafprop::kSheetGraphPage, [](HWND sheet) {
        HWND width = nullptr;
        // GetDlgItem looks among direct children, and the width field sits one level deeper,
        // inside a page of the sheet. Each child is tried in turn until one of them has the field.
        for (HWND child = GetWindow(sheet, GW_CHILD); child && !width; child = GetWindow(child, GW_HWNDNEXT))
            width = GetDlgItem(child, grafprop::kSheetBarWidth);
        ASSERT_NE(width, nullptr) << "the sheet opens at the bar width's page";
        SetWindowText(width, "250");
        SendMessage(sheet, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(testing::runCommand(frame, ID_GRAPH_BAR_WIDTH));
    // The width goes from 600 to 250 and, after a single Undo, back to 600, so the whole visit to
    // the sheet counts as one step.
    EXPECT_EQ(pagewin::IntegerOr(plotOf(), pagewin::kPlotBarWidth, -1), 250);
    EXPECT_TRUE(testing::runCommand(frame, ID_EDIT_UNDO));
    EXPECT_EQ(pagewin::IntegerOr(plotOf(), pagewin::kPlotBarWidth, -1), 600);
    DiscardOnClose();
}

} // namespace
